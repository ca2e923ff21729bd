// The program's start in the page, before main: the save folder back from the browser's storage
// (IndexedDB) and the two faces in place; the music follows once the game has started. And each
// file the game writes in the save folder sent to the storage at once.
// The paths are the ones the program uses (browser/font_files.cpp, page/page_game.cpp).

var koromuSaves = '/koromu/saves';
var koromuStorage = true;  // false once the browser refused it: the game plays on without saving
var koromuKeeping = {};    // the files on their way to the storage; 'again' when written meanwhile

// One file of the save folder goes to the storage as it is now, alone: a whole-folder sync would
// also put back this tab's older copies of files another tab of the game has written since. A
// save of the game's (merged) is made again over the file as the storage holds it, in the same
// transaction: the storage runs one tab's read-write transactions on its files after another's,
// so no other tab's save comes between that read and this write.
Module['koromuKeep'] = function (path, merged) {
  if (!koromuStorage) {
    if (merged) ccall('koromu_merge_stored', 'number', ['string'], [path]);  // in memory alone
    return;
  }
  if (koromuKeeping[path]) {
    koromuKeeping[path] = 'again';
    return;
  }
  koromuKeeping[path] = true;
  function done(error) {
    if (error) err('koromu: cannot keep ' + path + ' in the browser\'s storage: ' + error);
    var again = koromuKeeping[path] === 'again';
    delete koromuKeeping[path];
    if (again) Module['koromuKeep'](path, merged);
  }
  IDBFS.getDB(koromuSaves, function (error, db) {
    if (error) return done(error);
    var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    // A request that fails aborts the transaction, which says why.
    var failure = null;
    transaction.oncomplete = function () { done(null); };
    transaction.onabort = function () { done(failure || transaction.error); };
    function put() {
      IDBFS.loadLocalEntry(path, function (error, entry) {
        if (error) {
          failure = error;
          return transaction.abort();
        }
        store.put(entry, path);
      });
    }
    if (!merged) return put();
    store.get(path).onsuccess = function (event) {
      var stored = event.target.result;
      if (stored) FS.writeFile(path, stored.contents);
      else if (FS.analyzePath(path).exists) FS.unlink(path);
      if (ccall('koromu_merge_stored', 'number', ['string'], [path])) put();
    };
  });
};

function koromuStorageRefused(why) {
  koromuStorage = false;
  err('koromu: the browser keeps no storage for this page (' + why + '); playing on without saving');
}

function koromuLoadSaves() {
  addRunDependency('koromu-saves');
  FS.mkdirTree(koromuSaves);
  try {
    if (typeof indexedDB === 'undefined') throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, koromuSaves);
  } catch (error) {
    koromuStorageRefused(error.message || error);
    removeRunDependency('koromu-saves');
    return;
  }
  FS.syncfs(true, function (error) {
    if (error) koromuStorageRefused(error.message || error);
    removeRunDependency('koromu-saves');
  });
}

// The page names the font files (index.html); each is fetched to the place the program opens.
function koromuLoadFonts() {
  var fonts = Module['koromuFonts'] || {};
  FS.mkdirTree('/koromu/fonts');
  Object.keys(fonts).forEach(function (face) {
    var dependency = 'koromu-font-' + face;
    addRunDependency(dependency);
    fetch(fonts[face])
      .then(function (response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        FS.writeFile('/koromu/fonts/' + face + '.ttf', new Uint8Array(bytes));
      })
      .catch(function (error) {
        err('koromu: cannot load the font ' + fonts[face] + ': ' + error);
      })
      .finally(function () {
        removeRunDependency(dependency);
      });
  });
}

// Each track's recording goes beside its MIDI file, the title's first; the music device starts
// a track it was asked for as soon as its file is there.
function koromuLoadMusic() {
  var tracks = [0, 1, 2, 3, 4, 5, 6, 7];
  function next() {
    if (!tracks.length) return;
    var name = 'Mofu' + tracks.shift() + '.ogg';
    fetch('music/' + name)
      .then(function (response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        FS.writeFile('/koromu/Dat/' + name, new Uint8Array(bytes));
        Module['_koromu_music_arrived']();
      })
      .catch(function (error) {
        err('koromu: cannot load the music ' + name + ': ' + error);
      })
      .finally(next);
  }
  next();
}

Module['preRun'] = [].concat(Module['preRun'] || [], [koromuLoadSaves, koromuLoadFonts]);
Module['postRun'] = [].concat(Module['postRun'] || [], [koromuLoadMusic]);

// The program's start in the page, before main: the save folder back from the browser's storage
// (IndexedDB) and the two faces in place; the music follows once the game has started. And each
// file the game writes in the save folder sent to the storage at once.
// The paths are the ones the program uses (browser/font_files.cpp, page/page_game.cpp).

var koromuSaves = '/koromu/saves';
var koromuStorage = true;  // false once the browser refused it: the game plays on without saving
var koromuKeeping = {};    // the files on their way to the storage; 'again' when written meanwhile

// One file of the save folder goes to the storage as it is now, alone: a whole-folder sync would
// also put back this tab's older copies of files another tab of the game has written since.
Module['koromuKeep'] = function (path) {
  if (!koromuStorage) return;
  if (koromuKeeping[path]) {
    koromuKeeping[path] = 'again';
    return;
  }
  koromuKeeping[path] = true;
  function done(error) {
    if (error) err('koromu: cannot keep ' + path + ' in the browser\'s storage: ' + error);
    var again = koromuKeeping[path] === 'again';
    delete koromuKeeping[path];
    if (again) Module['koromuKeep'](path);
  }
  IDBFS.getDB(koromuSaves, function (error, db) {
    if (error) return done(error);
    IDBFS.loadLocalEntry(path, function (error, entry) {
      if (error) return done(error);
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      transaction.oncomplete = function () { done(null); };
      transaction.onerror = function (event) {
        event.preventDefault();
        done(transaction.error);
      };
      IDBFS.storeRemoteEntry(transaction.objectStore(IDBFS.DB_STORE_NAME), path, entry, function () {});
    });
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

// The program's start in the page, before main: the save folder back from the browser's storage
// (IndexedDB) and the two faces in place. The music follows once the game has started.
// The paths are the ones the program uses (browser/font_files.cpp, page/page_game.cpp).

var koromuSaves = '/koromu/saves';
var koromuStorage = true;  // false once the browser refused it: the game plays on without saving
var koromuSaving = false;
var koromuSaveAgain = false;

// What changed in the save folder goes to the storage; a change made meanwhile goes after it.
Module['koromuKeepSaves'] = function () {
  if (!koromuStorage) return;
  if (koromuSaving) {
    koromuSaveAgain = true;
    return;
  }
  koromuSaving = true;
  FS.syncfs(false, function (error) {
    koromuSaving = false;
    if (error) err('koromu: cannot keep the progress in the browser\'s storage: ' + error);
    if (koromuSaveAgain) {
      koromuSaveAgain = false;
      Module['koromuKeepSaves']();
    }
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

// A tab that is hidden may be closed next: whatever the game wrote last goes to the storage.
addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && runtimeInitialized) Module['koromuKeepSaves']();
});

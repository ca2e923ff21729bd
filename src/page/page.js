// The page around the game: the address as its command line, what the game says and what it is
// doing, and the files it offers for download. The page's other scripts (audio.js, keys.js,
// layout.js, touch.js, offline.js) share what they need through koromuPage.
var koromuPage = (function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var message = document.getElementById('message');
  var downloads = document.getElementById('downloads');
  var loading = document.getElementById('loading');
  var page = {
    canvas: canvas,
    playing: false,  // a game under way: not the title, the option menu, or a game that ended
    zoom: 1,
    ended: false,    // the game ended itself and waits for a click or a key to start again
  };
  var watchers = [];
  // fn() runs whenever playing, zoom or ended changes.
  page.watch = function (fn) { watchers.push(fn); };
  function changed() { watchers.forEach(function (fn) { fn(); }); }

  Module.canvas = canvas;
  Module.arguments = [location.search];
  Module.print = function (text) { console.log(text); };
  // What the game writes on standard error is said to the player, as in a terminal; a failure of
  // the page itself is an exception, which the browser reports as an error.
  Module.printErr = function (text) { console.warn(text); };

  // The loading sign shows the packed data's progress, and goes once the program has run.
  var progress = loading.querySelector('progress');
  Module.setStatus = function (text) {
    var parts = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (parts) {
      progress.max = Number(parts[2]);
      progress.value = Number(parts[1]);
    }
  };
  Module.postRun = [function () { loading.hidden = true; }];

  function cannotStart(why) {
    loading.hidden = true;
    say('ゲームを始められません / The game cannot start: ' + why);
  }
  Module.onAbort = cannotStart;
  // The program's code, fetched by the page so that a failure (no network at a first visit, a
  // file missing) names the file: emscripten's own fetch would only say that it failed.
  Module.instantiateWasm = function (imports, receive) {
    var file = 'koromu.wasm';
    fetch(file).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      var streamed = WebAssembly.instantiateStreaming && /^application\/wasm/.test(response.headers.get('Content-Type'));
      return streamed ? WebAssembly.instantiateStreaming(response, imports)
        : response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (made) {
      receive(made.instance, made.module);
    }).catch(function (error) {
      cannotStart(file + ': ' + (error.message || error));
    });
    return {};
  };

  // The help stays as the player left it, shown or hidden.
  var help = document.getElementById('help');
  try {
    if (localStorage.getItem('koromu-help') === 'hidden') help.open = false;
  } catch (error) { /* no storage: shown */ }
  help.addEventListener('toggle', function () {
    try {
      localStorage.setItem('koromu-help', help.open ? 'shown' : 'hidden');
    } catch (error) { /* no storage: forgotten */ }
  });

  function say(text) {
    message.textContent = text;
    message.hidden = !text;
  }

  // After the game ended itself, a click, a touch or a key starts it again.
  function waitToPlayAgain() {
    function again(event) {
      if (event.repeat || (event.target.closest && event.target.closest('a, #side, #side-button'))) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      removeEventListener('keydown', again, true);
      removeEventListener('pointerdown', again, true);
      say('');
      // SDL 2.26 hands an audio event still on its way to the device it was meant for, also once a
      // new device has replaced that one, whose memory is then freed: the old game's sound is cut
      // off from SDL before the new game opens its own.
      var sound = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
      if (sound) sound.onaudioprocess = null;
      // Once this event is over, so that the new game's window does not hear it too.
      setTimeout(function () {
        page.ended = false;
        changed();
        Module._koromu_play_again();
      });
    }
    addEventListener('keydown', again, true);
    addEventListener('pointerdown', again, true);
  }

  Module.koromuSay = function (kind, text) {
    loading.hidden = true;
    if (kind === 'ended') {
      say('おしまい。クリックするかキーを押すと、もう一度始まります。\n' +
          'The game has ended: click or press a key to play again.');
      page.ended = true;
      changed();
      waitToPlayAgain();
    } else {
      say(text);
    }
  };

  Module.koromuState = function (playing, zoom) {
    page.playing = playing;
    page.zoom = zoom;
    changed();
  };

  var offered = {};
  Module.koromuOffer = function (label, path) {
    if (offered[label]) return;
    var link = document.createElement('a');
    link.href = '#';
    link.textContent = label;
    link.addEventListener('click', function (event) {
      event.preventDefault();
      var file = URL.createObjectURL(new Blob([Module.FS.readFile(path)], { type: 'text/plain' }));
      var save = document.createElement('a');
      save.href = file;
      save.download = path.split('/').pop();
      save.click();
      setTimeout(function () { URL.revokeObjectURL(file); }, 10000);
    });
    offered[label] = link;
    downloads.appendChild(link);
  };

  return page;
})();

// The page around the game: the address as its command line, which keys stay the browser's,
// fullscreen, what the game says, and the files it offers for download.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var stage = document.getElementById('stage');
  var message = document.getElementById('message');
  var downloads = document.getElementById('downloads');

  Module.canvas = canvas;
  Module.arguments = [location.search];
  Module.print = function (text) { console.log(text); };
  // What the game writes on standard error is said to the player, as in a terminal; a failure of
  // the page itself is an exception, which the browser reports as an error.
  Module.printErr = function (text) { console.warn(text); };

  function say(text) {
    message.textContent = text;
    message.hidden = !text;
  }

  // The browser keeps the keys with Ctrl, Alt or Meta, and F1, F5 to F10 and F12 (reload, its
  // tools). F11 is the page's way into fullscreen. Every other key is the game's, which takes F2,
  // F3, F4 and Space from their browser meanings.
  function browsersKey(event) {
    return event.ctrlKey || event.altKey || event.metaKey || /^F(1|[5-9]|10|12)$/.test(event.key);
  }
  function keepFromGame(event) {
    if (event.key === 'F11') {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (event.type === 'keydown' && !event.repeat) toggleFullscreen();
    } else if (browsersKey(event)) {
      event.stopImmediatePropagation();
    }
  }
  addEventListener('keydown', keepFromGame, true);
  addEventListener('keyup', keepFromGame, true);

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    stage.requestFullscreen().then(function () {
      // Chromium lets the page keep Esc in fullscreen; held down, it still leaves.
      if (navigator.keyboard && navigator.keyboard.lock) return navigator.keyboard.lock(['Escape']);
    }).catch(function (error) {
      console.warn('koromu: no fullscreen: ' + error);
    });
  }

  // In fullscreen, also the browser's own, the image fills the screen by the largest whole
  // factor on black, as F11 does in the window.
  function fit() {
    var full = !!document.fullscreenElement || (innerWidth >= screen.width && innerHeight >= screen.height);
    var ratio = devicePixelRatio || 1;
    var factor = Math.floor(Math.min(innerWidth * ratio / canvas.width, innerHeight * ratio / canvas.height));
    if (full && factor >= 1) {
      canvas.style.width = canvas.width * factor / ratio + 'px';
      canvas.style.height = canvas.height * factor / ratio + 'px';
    } else {
      canvas.style.width = canvas.style.height = '';
    }
  }
  addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  new MutationObserver(fit).observe(canvas, { attributes: true, attributeFilter: ['width', 'height'] });

  // After the game ended itself, a click or a key starts it again.
  function waitToPlayAgain() {
    function again(event) {
      if (event.repeat || (event.target.closest && event.target.closest('a'))) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      removeEventListener('keydown', again, true);
      removeEventListener('mousedown', again, true);
      say('');
      // SDL 2.26 hands an audio event still on its way to the device it was meant for, also once a
      // new device has replaced that one, whose memory is then freed: the old game's sound is cut
      // off from SDL before the new game opens its own.
      var sound = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
      if (sound) sound.onaudioprocess = null;
      // Once this event is over, so that the new game's window does not hear it too.
      setTimeout(function () { Module._koromu_play_again(); });
    }
    addEventListener('keydown', again, true);
    addEventListener('mousedown', again, true);
  }

  Module.koromuSay = function (kind, text) {
    if (kind === 'ended') {
      say('おしまい。クリックするかキーを押すと、もう一度始まります。\n' +
          'The game has ended: click or press a key to play again.');
      waitToPlayAgain();
    } else {
      say(text);
    }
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
})();

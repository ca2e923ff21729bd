// The keyboard in the page: the game gets its own keys (and the page's F2, F3 and F4, which it
// takes from their browser meanings); every other key stays the browser's, Tab to reach the
// page's links among them. F11 is the page's fullscreen, and Esc there leaves it, as the browser
// says it does. Touch controls press the same keys (koromuPage.press).
(function (page) {
  'use strict';
  var game = document.getElementById('game');

  // The game's keys as the browser names them: [code, key, keyCode]. The keyCode is the game's
  // own key code too (the Windows virtual-key code), by which a tap's keys come from the game.
  var kGameKeys = [
    ['ArrowLeft', 'ArrowLeft', 37], ['ArrowUp', 'ArrowUp', 38], ['ArrowRight', 'ArrowRight', 39],
    ['ArrowDown', 'ArrowDown', 40], ['Space', ' ', 32], ['KeyZ', 'z', 90], ['KeyX', 'x', 88],
    ['Enter', 'Enter', 13], ['ShiftLeft', 'Shift', 16], ['KeyN', 'n', 78], ['Escape', 'Escape', 27],
    ['F2', 'F2', 113], ['F3', 'F3', 114], ['F4', 'F4', 115],
  ];
  // The keypad's keys the game takes count by their place, whatever NumLock says.
  var kKeypad = ['Numpad0', 'Numpad1', 'Numpad2', 'Numpad3', 'Numpad4', 'Numpad5', 'Numpad6', 'Numpad8', 'NumpadEnter'];
  var byCode = {}, byKeyCode = {};
  kGameKeys.forEach(function (k) { byCode[k[0]] = byKeyCode[k[2]] = { code: k[0], key: k[1], keyCode: k[2] }; });

  // Letters count by the layout's letter, as the game takes them; the rest by the key's place.
  function gamesKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return false;
    if (/^Numpad/.test(event.code)) return kKeypad.indexOf(event.code) >= 0;
    return byKeyCode[event.keyCode] !== undefined;
  }

  // Enter and Space on a link or button the player reached by Tab are that link's or button's.
  function activatesFocused(event) {
    return (event.key === 'Enter' || event.key === ' ') && !!event.target.closest &&
      !!event.target.closest('a[href], button, summary');
  }

  // Last on the way to the game's own listener (SDL's, on the window), so the page's listeners
  // before it (a gesture that starts the sound, a key that starts a new game) hear every key.
  function leaveToBrowser(event) {
    if (!gamesKey(event) || activatesFocused(event)) event.stopPropagation();
  }
  document.addEventListener('keydown', leaveToBrowser);
  document.addEventListener('keyup', leaveToBrowser);

  function pageKeys(event) {
    if (event.key === 'F11') {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (event.type === 'keydown' && !event.repeat) page.toggleFullscreen();
    } else if (event.key === 'Escape' && event.isTrusted && document.fullscreenElement) {
      // A player who presses Esc in fullscreen means to leave it; the game's Esc is the next one.
      event.preventDefault();
      event.stopImmediatePropagation();
      if (event.type === 'keydown') document.exitFullscreen();
    }
  }
  addEventListener('keydown', pageKeys, true);
  addEventListener('keyup', pageKeys, true);

  page.toggleFullscreen = function () {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    game.requestFullscreen().catch(function (error) {
      console.warn('koromu: no fullscreen: ' + error);
    });
  };

  // A game key by its code or its key code, pressed (repeated while held) or let go, as the
  // keyboard sends it; the game hears it as it hears the keyboard.
  function send(type, which, repeat) {
    var k = byCode[which] || byKeyCode[which];
    var event = new KeyboardEvent(type, { key: k.key, code: k.code, repeat: !!repeat, bubbles: true, cancelable: true });
    // The key code is a legacy field a script cannot set otherwise.
    Object.defineProperty(event, 'keyCode', { value: k.keyCode });
    Object.defineProperty(event, 'which', { value: k.keyCode });
    page.canvas.dispatchEvent(event);
  }
  page.press = function (which, repeat) { send('keydown', which, repeat); };
  page.release = function (which) { send('keyup', which, false); };
})(koromuPage);

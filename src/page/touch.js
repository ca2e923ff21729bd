// The game by touch: buttons around the picture for moving, turning, dropping and the other keys,
// and taps on the picture for the menus (the game says which keys a tap stands for). Everything
// is sent as the game's own keys, so a game played by touch is recorded like one played by keys.
// The buttons show once the page is played by touch: a phone or tablet, or the first touch.
(function (page) {
  'use strict';
  var root = document.documentElement;
  var canvas = page.canvas;
  var side = document.getElementById('side');
  var kRepeatDelayMs = 250, kRepeatEveryMs = 60;

  function playedByTouch() { root.classList.add('touch'); }
  if (matchMedia('(pointer: coarse)').matches) playedByTouch();
  addEventListener('pointerdown', function (event) {
    if (event.pointerType === 'touch') playedByTouch();
  }, true);

  // A button holds its key down while touched; the moves repeat as a held key does.
  function holdKey(button) {
    var key = button.dataset.key;
    var repeat = 0;
    function letGo(event) {
      if (!button.classList.contains('held') || event.pointerId !== button.koromuPointer) return;
      button.classList.remove('held');
      clearTimeout(repeat);
      page.release(key);
    }
    button.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      if (button.classList.contains('held')) return;
      button.classList.add('held');
      button.koromuPointer = event.pointerId;
      button.setPointerCapture(event.pointerId);
      page.press(key, false);
      if (button.hasAttribute('data-repeat')) {
        var again = function () {
          page.press(key, true);
          repeat = setTimeout(again, kRepeatEveryMs);
        };
        repeat = setTimeout(again, kRepeatDelayMs);
      }
    });
    ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (type) { button.addEventListener(type, letGo); });
  }
  document.querySelectorAll('#pad button[data-key]').forEach(holdKey);

  var fullscreen = document.getElementById('fullscreen-button');
  // An iPhone has no fullscreen for a page's element; the page installed on the home screen is.
  fullscreen.hidden = !document.fullscreenEnabled;
  fullscreen.addEventListener('click', function () { page.toggleFullscreen(); });

  document.getElementById('side-button').addEventListener('click', function () { side.classList.toggle('open'); });
  side.addEventListener('click', function (event) {
    if (!event.target.closest('a, summary, button, details')) side.classList.remove('open');
  });

  // A tap on the picture: the keys it stands for in the game as it is now, each pressed and let go.
  var tapping = null;
  canvas.addEventListener('pointerdown', function (event) {
    tapping = page.ended || !Module.calledRun ? null : event.pointerId;
  });
  canvas.addEventListener('pointerup', function (event) {
    if (event.pointerId !== tapping) return;
    tapping = null;
    var box = canvas.getBoundingClientRect();
    var x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    var y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    var keys = UTF8ToString(Module._koromu_keys_for_tap(x, y));
    keys.split(' ').filter(Boolean).forEach(function (key) {
      page.press(Number(key), false);
      page.release(Number(key));
    });
  });
  canvas.addEventListener('pointercancel', function () { tapping = null; });

  // No menu on a long touch, no pinch on WebKit (which leaves touch-action to its own judgement
  // there), no double-tap zoom.
  var game = document.getElementById('game');
  game.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  document.addEventListener('gesturestart', function (event) { event.preventDefault(); });
  game.addEventListener('dblclick', function (event) { event.preventDefault(); });
})(koromuPage);

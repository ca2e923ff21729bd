// The game's sound in the browser: started by the player's first gesture, silent while the tab is
// hidden, and back when it shows again.
(function () {
  'use strict';
  function context() { return Module.SDL2 && Module.SDL2.audioContext; }

  // Emscripten starts SDL's audio context at the first keydown, mousedown or touchstart, once
  // each; but browsers count a touch as the player's gesture only when it ends, so on a phone
  // the first touch would start nothing, and nothing after it would try again. Every gesture
  // tries, which also brings back a context iOS has "interrupted" (a call, another app's sound).
  function resume() {
    var audio = context();
    if (audio && audio.state !== 'running' && !document.hidden) audio.resume().catch(function () {});
  }
  ['keydown', 'mousedown', 'pointerup', 'touchend'].forEach(function (type) {
    addEventListener(type, resume, true);
  });

  // A hidden tab's game stands still (page/page_wakes.cpp), and so does its music: the context
  // renders nothing, so the music's clock stops where it was, and it goes on from there.
  var silenced = false;
  document.addEventListener('visibilitychange', function () {
    var audio = context();
    if (!audio) return;
    if (document.hidden) {
      silenced = audio.state === 'running';
      if (silenced) audio.suspend();
    } else if (silenced) {
      silenced = false;
      audio.resume().catch(function () {});
    }
  });
})();

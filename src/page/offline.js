// The page as an app: on a secure origin (HTTPS, or localhost) its service worker (sw.js) keeps
// every file of the build, so the page opens with no network after its first visit. A new build
// installs beside the one in use and waits; the page offers it once no tab of the game is in
// the middle of a game, and reloads into it when the player says so. Tabs still on the old build
// go on with the old build's files (sw.js never mixes two). Elsewhere the page plays without it.
(function (page) {
  'use strict';
  if (!window.isSecureContext || !('serviceWorker' in navigator)) return;
  var offer = document.getElementById('update');
  var kPlaying = 'koromu-playing';
  var kUpdateCheckEveryMs = 60 * 1000;

  // Each tab holds this lock, shared, while a game is under way in it.
  var letGo = null;
  function holdWhilePlaying() {
    if (!navigator.locks) return;
    if (page.playing && !letGo) {
      navigator.locks.request(kPlaying, { mode: 'shared' }, function () {
        return new Promise(function (resolve) { letGo = resolve; });
      });
    } else if (!page.playing && letGo) {
      letGo();
      letGo = null;
    }
  }

  function anyTabPlaying() {
    if (page.playing) return Promise.resolve(true);
    if (!navigator.locks) return Promise.resolve(false);
    return navigator.locks.query().then(function (state) {
      return state.held.some(function (lock) { return lock.name === kPlaying; });
    });
  }

  var waiting = null;   // the new build's worker, installed and waiting
  var checking = 0;     // the timer that looks again whether another tab still plays
  function offerWhenNoTabPlays() {
    clearTimeout(checking);
    if (!waiting) return;
    anyTabPlaying().then(function (playing) {
      offer.hidden = playing;
      if (playing) checking = setTimeout(offerWhenNoTabPlays, 1000);
    });
  }

  var reloading = false;
  offer.querySelector('button').addEventListener('click', function () {
    if (!waiting) return;
    // Another tab's player took it already: this tab need only reload.
    if (waiting.state === 'activating' || waiting.state === 'activated') return location.reload();
    reloading = true;
    waiting.postMessage('koromu-take-over');
  });
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    if (reloading) location.reload();
  });

  function follow(worker) {
    if (!navigator.serviceWorker.controller) return;  // the first build there is: nothing to offer
    waiting = worker;
    offerWhenNoTabPlays();
  }

  var lastCheck = Date.now();
  navigator.serviceWorker.register('sw.js').then(function (registration) {
    if (registration.waiting) follow(registration.waiting);
    registration.addEventListener('updatefound', function () {
      var worker = registration.installing;
      worker.addEventListener('statechange', function () {
        if (worker.state === 'installed') follow(worker);
      });
    });
    // A tab open for long looks for a new build when a game is over.
    page.watch(function () {
      if (page.playing || Date.now() - lastCheck < kUpdateCheckEveryMs) return;
      lastCheck = Date.now();
      registration.update().catch(function () {});
    });
  }).catch(function (error) {
    console.warn('koromu: the page cannot be kept for playing offline: ' + error);
  });

  page.watch(function () {
    holdWhilePlaying();
    offerWhenNoTabPlays();
  });

  // Installed, the page asks that its progress be kept (an iPhone's Safari drops the storage of
  // a site not visited for seven days, but not an installed page's).
  if (navigator.storage && navigator.storage.persist &&
      matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches) {
    navigator.storage.persist().catch(function () {});
  }
})(koromuPage);

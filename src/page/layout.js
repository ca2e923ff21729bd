// How large the game's picture is shown and where: never cut off, whatever the screen. 1:1 where
// it fits, so F2 means on a desktop what it says; smaller than that, the largest whole number of
// device pixels per pixel of the picture, unless that loses more than a fifth of the room, and
// then a smooth fit, which keeps the text readable; in fullscreen, also the browser's own, the
// largest whole factor that fills the screen, on black, as F11 does in the window.
(function (page) {
  'use strict';
  var canvas = page.canvas;
  var stage = document.getElementById('stage');
  var zoomButton = document.getElementById('zoom-button');
  var kWholeFactorKeeps = 0.8;
  // The window's drawing area at zoom 2, as view/layout.cpp lays it out.
  var kZoomTwoArea = [644, 629];

  // CSS pixels per pixel of the picture in a box of width x height CSS pixels, and whether the
  // picture is smoothed (a fraction of a device pixel per pixel) or shown pixel for pixel.
  function scaleIn(width, height, full) {
    var ratio = devicePixelRatio || 1;
    var fit = Math.min(width / canvas.width, height / canvas.height);
    var whole = Math.floor(fit * ratio) / ratio;
    if (fit >= 1) return { scale: full ? Math.max(whole, 1) : 1, smooth: false };
    if (whole > 0 && whole >= fit * kWholeFactorKeeps) return { scale: whole, smooth: false };
    return { scale: fit, smooth: true };
  }
  page.scaleIn = scaleIn;

  function place() {
    var width = stage.clientWidth, height = stage.clientHeight;
    if (!width || !height) return;
    var full = !!document.fullscreenElement || (innerWidth >= screen.width && innerHeight >= screen.height);
    var shown = scaleIn(width, height, full);
    var ratio = devicePixelRatio || 1;
    var shownWidth = canvas.width * shown.scale, shownHeight = canvas.height * shown.scale;
    canvas.style.width = shownWidth + 'px';
    canvas.style.height = shownHeight + 'px';
    // Centred on whole device pixels, so a picture shown pixel for pixel stays sharp.
    canvas.style.left = Math.floor((width - shownWidth) / 2 * ratio) / ratio + 'px';
    canvas.style.top = Math.floor((height - shownHeight) / 2 * ratio) / ratio + 'px';
    canvas.classList.toggle('smooth', shown.smooth);
    // F2 by touch where the larger picture can be shown whole at 1:1 (not where the picture fills
    // the screen already), and always to come back.
    zoomButton.hidden = !(page.zoom === 2 || (!full && kZoomTwoArea[0] <= width && kZoomTwoArea[1] <= height));
  }

  new ResizeObserver(place).observe(stage);
  addEventListener('resize', place);
  document.addEventListener('fullscreenchange', place);
  new MutationObserver(place).observe(canvas, { attributes: true, attributeFilter: ['width', 'height'] });
  page.watch(place);
  place();
})(koromuPage);

// The web page on a phone and a tablet, and in windows of every size, in headless Chromium with
// puppeteer's emulation of their screens and touch. One check per run:
//   node touch_test.mjs CHECK     (touch, gestures, layout)
import { loudness, message, openTab, sleep, start } from './browser.mjs';
import { expect, expectRetraced, lastTraced, linesTraced, pageFile, runCheck, untilGame, until } from './harness.mjs';

// Screens, and the viewport a browser tab has on them: a phone's page takes its whole screen, a
// tablet's browser keeps a bar of its own.
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kPhoneOnItsSide = { ...kPhone, width: 844, height: 390, isLandscape: true };
const kTablet = { width: 1024, height: 700, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true,
                  screen: [1024, 768] };

// Shows the tab as on that screen (headless Chromium's own is 800x600 whatever the viewport), for
// the tab's life: the protocol's session that asks keeps it only while it is open.
async function emulate(tab, viewport) {
  await tab.page.setViewport(viewport);
  const [screenWidth, screenHeight] = viewport.screen || [Math.max(viewport.width, 1366), Math.max(viewport.height, 768)];
  const fullScreen = viewport.isMobile && !viewport.screen;
  const cdp = await tab.page.createCDPSession();
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width: viewport.width, height: viewport.height, deviceScaleFactor: viewport.deviceScaleFactor || 1, mobile: !!viewport.isMobile,
    screenWidth: fullScreen ? viewport.width : screenWidth, screenHeight: fullScreen ? viewport.height : screenHeight,
    screenOrientation: viewport.isLandscape ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 },
  });
}

// Where the page shows an element, or the canvas's pixel (x, y): the middle of it, in CSS pixels.
async function middleOf(tab, selector) {
  const box = await (await tab.page.$(selector)).boundingBox();
  expect(box && box.width > 0, `${selector} is not shown`);
  return [box.x + box.width / 2, box.y + box.height / 2];
}
async function onCanvas(tab, x, y) {
  return tab.page.evaluate((x, y) => {
    const box = canvas.getBoundingClientRect();
    return [box.left + (x + 0.5) * box.width / canvas.width, box.top + (y + 0.5) * box.height / canvas.height];
  }, x, y);
}

async function tap(tab, [x, y]) {
  await tab.page.touchscreen.tap(x, y);
  await sleep(60);
}

const checks = {
  // On a phone the whole game plays by touch: the first touch starts the music (at its end, as a
  // phone's browser allows), taps choose in the option menu and its lines, a tap on "ステージモード"
  // starts stage 1, a tap goes past its introduction, the buttons move, turn both
  // ways, drop and pause until the stage is cleared, and "もどる" goes back to the title and ends
  // the game there. The window program retraces the recording of it.
  async touch(browser, site) {
    const tab = await openTab(browser);
    await emulate(tab, kPhone);
    // A phone's browser lets sound start at the end of a touch, not at its start; headless
    // Chromium lets it start at either, so the page is held to the phone's rule.
    await tab.page.evaluateOnNewDocument(() => {
      const resume = AudioContext.prototype.resume;
      AudioContext.prototype.resume = function () {
        return window.event && window.event.type === 'touchstart' ? Promise.resolve() : resume.call(this);
      };
    });
    await start(tab, `${site}?seed=7&progress=0,1&record&trace`);
    expect(await tab.page.evaluate(() => document.documentElement.classList.contains('touch')), 'a phone gets no touch controls');
    expect(await tab.page.evaluate(() => window.koromuTaps.every((t) => t.context.state !== 'running')), 'sound before any touch');

    await tap(tab, await onCanvas(tab, 4 + 160, 82 + 70));  // the title's name, which takes no tap
    expect(await loudness(tab, 1500) > 0.02, 'the first touch did not start the music');
    // The option menu by touch: its line, row 11 of the title; the width line, row 8, chosen, then
    // its right half steps the width; "もどる" back to the title.
    await tap(tab, await onCanvas(tab, 4 + 160, 82 + 220));
    await untilGame(tab, (g) => g.State === 8, 'a tap on "オリジナルモード" did not open the option menu');
    await tap(tab, await onCanvas(tab, 4 + 160, 82 + 160));
    await untilGame(tab, (g) => g.OptionCursor === 4, 'a tap on the width line did not choose it');
    await tap(tab, await onCanvas(tab, 4 + 300, 82 + 160));
    await untilGame(tab, (g) => g.Options[4] === 5, 'a tap on the chosen line\'s right half did not step its value');
    await tap(tab, await middleOf(tab, '#pad-keys button[data-key="Escape"]'));
    await untilGame(tab, (g) => g.State === 0, '"もどる" did not go back from the option menu');
    await tap(tab, await onCanvas(tab, 4 + 160, 82 + 140));  // the title's first line, row 7
    const started = await untilGame(tab, (g) => g.State === 1, 'a tap on "ステージモード" did not start stage 1');
    expect(started.Stage === 1, 'not stage 1', started.Stage);
    // The introduction ends by itself too, so the tap's Space must reach it and end it at once.
    const tappedIntro = await linesTraced(tab);
    await tap(tab, await onCanvas(tab, 4 + 160, 82 + 200));
    const space = await untilGame(tab, (g) => g.ev === 'key 32', 'a tap on the introduction did not reach the game', tappedIntro);
    expect(space.State === 1, 'a tap on the introduction reached the game after it', space.State);
    const ended = await untilGame(tab, (g) => g.State !== 1, 'the introduction did not end', space.n + 1);
    expect(ended.n === space.n + 1, 'a tap did not end the introduction', { tap: space.n, ended: ended.n });
    await untilGame(tab, (g) => g.State === 2, 'no pair after the introduction', ended.n);

    const button = async (id) => tap(tab, await middleOf(tab, `#${id}-button`));
    const turn = async (id, to) => {
      await tap(tab, await middleOf(tab, `#pad-turn button[data-key="${id}"]`));
      await untilGame(tab, (g) => g.Rotation === to, `${id} did not turn the pair`);
    };
    await turn('KeyZ', 3);
    await turn('KeyX', 0);
    await tap(tab, await middleOf(tab, '#pad-keys button[data-key="F3"]'));
    await untilGame(tab, (g) => g.Paused, '"一時停止" did not pause');
    await tap(tab, await middleOf(tab, '#pad-keys button[data-key="F3"]'));
    await untilGame(tab, (g) => !g.Paused, '"一時停止" again did not go on');

    // Two colours, groups of four: a pair of one colour goes to that colour's wall, where a second
    // such pair makes four; the others stand in between.
    const between = [6, 8, 9];
    let pairs = 0;
    for (let now = await lastTraced(tab); now.State !== 6; ++pairs) {
      expect(pairs < 30 && now.State !== 5, 'the stage was not cleared', { pairs, State: now.State });
      const target = now.PivotColor !== now.ChildColor ? between[pairs % between.length]
        : now.PivotColor === 1 ? now.FieldLeft : now.FieldRight;
      for (let x = now.PivotX; x !== target; x += Math.sign(target - x)) await button(target < x ? 'left' : 'right');
      await untilGame(tab, (g) => g.PivotX === target, 'the buttons did not move the pair');
      const tapped = await linesTraced(tab);
      await button('drop');
      const pressed = await untilGame(tab, (g) => g.ev === 'key 40', 'the drop button did not reach the game', tapped);
      await untilGame(tab, (g) => g.State !== 2, 'the pair was not dropped', pressed.n + 1);
      now = await untilGame(tab, (g) => [2, 5, 6].includes(g.State), 'no next pair');
    }
    await tap(tab, await middleOf(tab, '#pad-keys button[data-key="Escape"]'));
    await untilGame(tab, (g) => g.State === 0, '"もどる" did not go back to the title');
    await tap(tab, await middleOf(tab, '#pad-keys button[data-key="Escape"]'));
    expect(await until(async () => (await message(tab)).includes('おしまい')), '"もどる" on the title did not end the game');

    expectRetraced(await pageFile(tab, '/koromu/saves/koromu-recording.txt'), await pageFile(tab, '/koromu/out/koromu-trace.jsonl'));
    expect(tab.errors.length === 0, 'console errors', tab.errors);
  },

  // Nothing a touch does scrolls, zooms or selects the page while playing: a swipe on the game
  // and on the buttons, a pinch, a long touch on a button's label.
  async gestures(browser, site) {
    const tab = await openTab(browser);
    await emulate(tab, kPhone);
    await start(tab, `${site}?seed=1`);
    const cdp = await tab.page.createCDPSession();
    const [cx, cy] = await onCanvas(tab, 164, 200);
    const [bx, by] = await middleOf(tab, '#pad-keys button[data-key="F3"]');
    await cdp.send('Input.synthesizeScrollGesture', { x: cx, y: cy, yDistance: -400, xDistance: -100, gestureSourceType: 'touch' });
    await cdp.send('Input.synthesizeScrollGesture', { x: bx, y: by, yDistance: -400, gestureSourceType: 'touch' });
    await cdp.send('Input.synthesizePinchGesture', { x: cx, y: cy, scaleFactor: 2.5, gestureSourceType: 'touch' });
    await cdp.send('Input.synthesizePinchGesture', { x: bx, y: by - 100, scaleFactor: 2.5, gestureSourceType: 'touch' });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: bx, y: by }] });
    await sleep(1200);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(300);
    const page = await tab.page.evaluate(() => ({
      scrolled: [scrollX, scrollY, document.scrollingElement.scrollTop], zoom: visualViewport.scale,
      selected: String(getSelection()), fits: document.documentElement.scrollHeight <= innerHeight,
    }));
    expect(JSON.stringify(page.scrolled) === '[0,0,0]', 'a touch scrolled the page', page);
    expect(page.zoom === 1, 'a pinch zoomed the page', page);
    expect(page.selected === '', 'a long touch selected the page\'s text', page);
    expect(page.fits, 'the page is longer than the phone\'s screen', page);
    expect(tab.errors.length === 0, 'console errors', tab.errors);
  },

  // The picture is never cut off: 1:1 where it fits; smaller than that, by a whole number of
  // device pixels where that keeps most of the room, else smoothly to the room there is. Touch
  // controls show on phones and tablets beside it, F2 among them where the larger picture fits.
  async layout(browser, site) {
    // What, the screen, the zoom, the picture's CSS size ([width, height], or the one side it
    // fills when smoothed), smoothed or not, and whether F2 is among the touch controls.
    const cases = [
      ["a 1366x768 laptop's browser", { width: 1366, height: 650 }, 2, [644, 629], false],
      ['a 560x600 window', { width: 560, height: 600 }, 1, [329, 369], false],
      ['a 560x600 window', { width: 560, height: 600 }, 2, { width: 560 }, true],
      ['a 500x480 window at 3 device pixels per pixel', { width: 500, height: 480, deviceScaleFactor: 3 }, 2,
       [644 * 2 / 3, 629 * 2 / 3], false],
      ['a phone', kPhone, 1, [329, 369], false, false],
      ['a phone', kPhone, 2, { width: 390 }, true, true],
      ['a phone on its side', kPhoneOnItsSide, 1, [329, 369], false, false],
      ['a phone on its side', kPhoneOnItsSide, 2, { height: 390 }, true, true],
      ['a tablet on its side', kTablet, 1, [329, 369], false, true],
      ['a tablet on its side', kTablet, 2, [644, 629], false, true],
    ];
    for (const [what, screen, zoom, size, smooth, zoomButton] of cases) {
      const where = `${what} at zoom ${zoom}`;
      const tab = await openTab(browser);
      await emulate(tab, screen);
      await start(tab, `${site}?seed=1&progress=0,${zoom}`);
      const measure = () => tab.page.evaluate(() => {
        const box = canvas.getBoundingClientRect();
        const buttons = [...document.querySelectorAll('#pad button')].map((b) => b.getBoundingClientRect())
          .filter((b) => b.width > 0);
        const overlaps = buttons.filter((b) => b.left < box.right && b.right > box.left && b.top < box.bottom && b.bottom > box.top);
        return {
          box: [box.left, box.top, box.right, box.bottom], width: box.width, height: box.height,
          smooth: getComputedStyle(canvas).imageRendering !== 'pixelated', viewport: [innerWidth, innerHeight],
          overlaps: overlaps.length, buttons: buttons.length, touch: document.documentElement.classList.contains('touch'),
          zoomButton: !document.getElementById('zoom-button').hidden,
          scrolls: document.documentElement.scrollWidth > innerWidth ||
            (document.documentElement.classList.contains('touch') && document.documentElement.scrollHeight > innerHeight),
        };
      });
      const near = (a, b) => Math.abs(a - b) < 0.01;
      const sizedAs = (shown) => (Array.isArray(size) ? near(shown.width, size[0]) && near(shown.height, size[1])
        : size.width ? near(shown.width, size.width) : near(shown.height, size.height));
      // The page lays the picture out as the viewport and the canvas settle.
      let shown;
      await until(async () => sizedAs(shown = await measure()), 5000);
      expect(shown.box[0] >= 0 && shown.box[1] >= 0 && shown.box[2] <= shown.viewport[0] + 0.01 && shown.box[3] <= shown.viewport[1] + 0.01,
             `${where}: the picture is cut off`, shown);
      expect(sizedAs(shown), `${where}: the picture is not ${JSON.stringify(size)}`, shown);
      expect(shown.smooth === smooth, `${where}: the picture is ${shown.smooth ? '' : 'not '}smoothed`, shown);
      expect(!shown.scrolls, `${where}: the page scrolls`, shown);
      expect(shown.touch === (zoomButton !== undefined), `${where}: touch controls are ${shown.touch ? '' : 'not '}shown`, shown);
      if (shown.touch) {
        expect(shown.buttons >= 10 && shown.overlaps === 0, `${where}: the touch controls are not all beside the picture`, shown);
        expect(shown.zoomButton === zoomButton, `${where}: F2 is ${shown.zoomButton ? '' : 'not '}offered by touch`, shown);
      }
      expect(tab.errors.length === 0, `${where}: console errors`, tab.errors);
      await tab.page.close();
    }
  },
};

await runCheck('touch_test.mjs', checks);

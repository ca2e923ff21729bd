// The web page as a player meets it at the keyboard, in Debian's headless Chromium and, for the
// title, the keys, a game retraced and progress over a reload, Firefox ESR. One check per run:
//   node page_test.mjs CHECK [chromium|firefox]
//     (title, keys, retrace, reload, copies, music, refusals, ended, pads, storage, loading, help, hidden)
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { canvasPixels, frames, loudness, message, openTab, serve, sleep, soundChanged, start, untilStarted } from './browser.mjs';
import {
  difference, expect, expectRetraced, lastTraced, nativeTitle, pageFile, pageFolder, runCheck, scratchFolder, traced, traceLines,
  until,
} from './harness.mjs';

async function size(tab) {
  return tab.page.evaluate(() => [canvas.width, canvas.height]);
}

// WebDriver BiDi names Space by its character.
const bidiName = (key) => (key === 'Space' ? ' ' : key);

async function press(tab, ...keys) {
  const bidi = tab.page.browser().protocol === 'webDriverBiDi';
  for (const key of keys) {
    if (typeof key === 'number') await sleep(key);
    else await tab.page.keyboard.press(bidi ? bidiName(key) : key);
  }
  await frames(tab, 3);
}

// The rectangle of the playfield's drawing area at zoom 1, as bytes of the canvas.
async function playfield(tab) {
  const { width, data } = await canvasPixels(tab);
  const rows = [];
  for (let y = 82; y < 82 + 260; ++y) rows.push(data.subarray((y * width + 4) * 4, (y * width + 4 + 320) * 4));
  return Buffer.concat(rows);
}

// Lets the tab save downloads into a folder (Chromium); waits for a download of that name there.
async function allowDownloads(tab) {
  const folder = mkdtempSync(join(scratchFolder(), 'downloads-'));
  const cdp = await tab.page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  return async (name) => {
    const file = join(folder, name);
    for (let waited = 0; !existsSync(file) && waited < 10000; waited += 100) await sleep(100);
    expect(existsSync(file), `no download ${name}`);
    await sleep(200);
    return readFileSync(file, 'utf8');
  };
}

// A file of the save folder as the browser's storage holds it: its bytes and when it was written,
// or null.
async function stored(tab, name) {
  return tab.page.evaluate((path) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/koromu/saves');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(path);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        open.result.close();
        const file = get.result;
        // What the program wrote may be kept as signed bytes.
        const bytes = file && new Uint8Array(file.contents.buffer, file.contents.byteOffset, file.contents.length);
        resolve(file ? { bytes: Array.from(bytes), written: file.timestamp.getTime() } : null);
      };
    };
  }), `/koromu/saves/${name}`);
}

// Waits until the storage holds another file of that name than `before`; its bytes.
async function storedAnew(tab, name, before, what) {
  for (let waited = 0; waited < 10000; waited += 50) {
    const now = await stored(tab, name);
    if (now && JSON.stringify(now) !== JSON.stringify(before)) return now.bytes;
    await sleep(50);
  }
  expect(false, `${what} did not reach the storage`);
}

async function clickLink(tab, label) {
  const [link] = await tab.page.$$(`xpath/.//a[text()='${label}']`);
  expect(link, `the page offers no "${label}"`);
  await link.click();
}

// The keys the game takes, as the browser names them, with the key code each reaches it as.
const kGameKeys = {
  ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Space: 32, KeyZ: 90, KeyX: 88, Enter: 13, NumpadEnter: 13,
  ShiftLeft: 16, ShiftRight: 16, KeyN: 78, Numpad0: 96, Numpad1: 97, Numpad2: 98, Numpad3: 99, Numpad4: 100,
  Numpad5: 101, Numpad6: 102, Numpad8: 104,
};
// Keys that are not the game's, which stay the browser's.
const kBrowsersKeys = ['Tab', 'Backspace', 'KeyA', 'KeyQ', 'Digit1', 'Numpad7', 'Numpad9', 'NumpadAdd', 'PageDown', 'Home',
                       'Slash', 'F1', 'F12'];

const checks = {
  // The page loads without a console error and shows the title, pixel for pixel the window's at
  // the same seed, at both zooms: the same FreeType draws the same faces from the page's subsets.
  // Which faces it draws in is information, not a warning.
  async title(browser, site) {
    for (const zoom of [1, 2]) {
      const tab = await openTab(browser);
      await start(tab, `${site}?seed=3&progress=0,${zoom}`);
      const shown = await canvasPixels(tab);
      const native = nativeTitle(3, zoom);
      expect(shown.width === (zoom === 1 ? 329 : 644) && shown.height === (zoom === 1 ? 369 : 629),
             `the canvas at zoom ${zoom} is not the window's drawing area`, [shown.width, shown.height]);
      expect(native.length === shown.data.length, 'the native title has another size');
      const diff = difference(shown.data, native, shown.width);
      expect(diff.differing === 0, `the page's title at zoom ${zoom} differs from the window's`, diff);
      expect(tab.errors.length === 0, 'console errors', tab.errors);
      expect(await message(tab) === '', 'the page shows a message', await message(tab));
      const fonts = tab.lines.filter((l) => l.includes('koromu: fonts:'));
      expect(fonts.length === 1 && fonts[0].startsWith('info: '), 'the line about the fonts is not one of information', tab.lines);
      await tab.page.close();
    }
  },

  // F2 lays the canvas out as the window at zoom 2 and back; F4 shows the symbols and back; F11
  // is the page's fullscreen, not a key of the game, and Esc there leaves it without reaching the
  // game. The page keeps the game's keys and F2, F3, F4 from the browser; every other key stays
  // the browser's (Tab reaches the page's links) and never reaches the game.
  async keys(browser, site, kind) {
    const tab = await openTab(browser);
    await tab.page.evaluateOnNewDocument(() => {
      window.koromuKeyEvents = [];
      addEventListener('keydown', (event) => window.koromuKeyEvents.push(event), true);
    });
    await start(tab, `${site}?seed=1&progress=0,1&trace`);
    expect(JSON.stringify(await size(tab)) === '[329,369]', 'the canvas does not start at 329x369', await size(tab));
    await press(tab, 'F2', 200);
    expect(JSON.stringify(await size(tab)) === '[644,629]', 'F2 did not make the canvas 644x629', await size(tab));
    await press(tab, 'F2', 200);
    expect(JSON.stringify(await size(tab)) === '[329,369]', 'F2 again did not bring the canvas back to 329x369', await size(tab));

    const plain = await playfield(tab);
    await press(tab, 'F4', 100);
    const symbols = await playfield(tab);
    const changed = difference(plain, symbols, 320).differing;
    expect(changed > 2000, 'F4 did not change the playfield', changed);
    await press(tab, 'F4', 100);
    expect(difference(plain, await playfield(tab), 320).differing === 0, 'F4 again did not bring the plain playfield back');

    // F11 puts the page in fullscreen, the image scaled by the largest whole factor that fits;
    // the picture fills the screen at the size it has there.
    await tab.page.setViewport({ width: 1400, height: 1000 });
    const shown = () => tab.page.evaluate(() => [!!document.fullscreenElement && document.fullscreenElement.contains(canvas),
                                                  canvas.style.width, canvas.style.height]);
    const fullscreen = (factor, [width, height]) => JSON.stringify([true, `${width * factor}px`, `${height * factor}px`]);
    await press(tab, 'F11');
    expect(await until(async () => (await shown())[0]), 'F11 did not put the game in fullscreen', await shown());
    const screen = await tab.page.evaluate(() => [innerWidth, innerHeight]);
    const factor = (w, h) => Math.floor(Math.min(screen[0] / w, screen[1] / h));
    expect(await until(async () => JSON.stringify(await shown()) === fullscreen(factor(329, 369), [329, 369])),
           'F11 did not show the image by the largest whole factor', { shown: await shown(), screen });
    await press(tab, 'F2', 300);
    expect(JSON.stringify(await shown()) === fullscreen(factor(644, 629), [644, 629]), 'F2 in fullscreen did not fit the image again',
           await shown());
    await press(tab, 'F11', 300, 'F2', 200);
    expect(!(await shown())[0], 'F11 again did not leave fullscreen', await shown());
    // Esc in fullscreen leaves it, and only the next one is the game's.
    await press(tab, 'F11');
    expect(await until(async () => (await shown())[0]), 'F11 did not put the game in fullscreen again');
    await press(tab, 'Escape', 300);
    expect(!(await shown())[0], 'Esc did not leave fullscreen', await shown());
    expect(await message(tab) === '', 'Esc in fullscreen reached the game', await message(tab));

    await press(tab, 'F3', 100, 'F3', 'Space', 100, 'F1', 'F12');
    const prevented = () => tab.page.evaluate(() => Object.fromEntries(
      window.koromuKeyEvents.map((event) => [event.code, event.defaultPrevented])));
    for (const key of ['F2', 'F3', 'F4', 'Space'])
      expect((await prevented())[key] === true, `${key} kept its browser meaning`, await prevented());
    for (const key of ['F1', 'F12']) expect((await prevented())[key] === false, `the page took ${key} from the browser`, await prevented());
    const gameKeys = async () => (await traced(tab)).map((l) => l.ev).filter((e) => e.startsWith('key '));
    expect(JSON.stringify(await gameKeys()) === JSON.stringify(['key 113', 'key 113', 'key 113', 'key 113', 'key 114', 'key 114', 'key 32']),
           'the game got other keys than F2 four times, F3 twice and Space', await gameKeys());

    // In a paused game, where keys change nothing, every key of the game reaches it as its own
    // code, and every other key goes to the browser as it is.
    expect(await until(async () => (await lastTraced(tab)).State === 2), 'no pair came to fall');
    await press(tab, 'F3');
    const before = (await gameKeys()).length;
    await tab.page.evaluate(() => { window.koromuKeyEvents = []; });
    // WebDriver has no key for the keypad's Enter.
    const games = Object.keys(kGameKeys).filter((key) => kind === 'chromium' || key !== 'NumpadEnter');
    for (const key of games) await press(tab, key);
    expect(JSON.stringify((await gameKeys()).slice(before)) === JSON.stringify(games.map((k) => `key ${kGameKeys[k]}`)),
           'the game did not get its keys as its own codes', (await gameKeys()).slice(before));
    const kept = async (asTheBrowsers) => (await tab.page.evaluate(() => window.koromuKeyEvents.map((e) => [e.code, e.defaultPrevented])))
      .filter(([, prevented]) => prevented === asTheBrowsers);
    expect((await kept(false)).length === 0, 'keys of the game kept their browser meaning', await kept(false));
    const taken = (await gameKeys()).length;
    // Enter on a link or button reached by Tab is its own, not the game's: here it folds the help.
    await tab.page.focus('#help summary');
    await press(tab, 'Enter');
    expect((await gameKeys()).length === taken, 'Enter on the help reached the game');
    expect(!(await tab.page.evaluate(() => document.getElementById('help').open)), 'Enter did not fold the help');
    await press(tab, 'Enter');
    await tab.page.evaluate(() => { window.koromuKeyEvents = []; document.activeElement.blur(); });
    for (const key of kBrowsersKeys) await press(tab, key);
    expect((await gameKeys()).length === taken, 'keys that are not the game\'s reached it', (await gameKeys()).slice(taken));
    expect((await kept(true)).length === 0, 'the page took keys from the browser', await kept(true));
    const focused = await tab.page.evaluate(() => document.activeElement.tagName);
    expect(['A', 'SUMMARY', 'BUTTON'].includes(focused), 'Tab did not reach the page\'s links', focused);
    expect(tab.errors.length === 0, 'console errors', tab.errors);
  },

  // A game played by keys in the page with ?record and ?trace: the window program's scripted run
  // of the recording the page offers, with its header's seed and progress, prints the trace the
  // page offers, line for line. (Firefox's test reads them from the page's memory: puppeteer takes
  // no downloads from it.)
  async retrace(browser, site, kind) {
    const tab = await openTab(browser);
    const downloaded = kind === 'chromium' ? await allowDownloads(tab) : null;
    await start(tab, `${site}?seed=5&progress=0,1&record&trace`);
    // A new game, the intro skipped, then moves, turns, drops, a pause and a zoom, with the pair
    // falling on its own in between; back to the title and out.
    await press(tab, 'Space', 100, 'Space', 500, 'ArrowLeft', 'ArrowLeft', 'KeyZ', 400, 'ArrowDown', 'ArrowDown',
                'ArrowDown', 600, 'ArrowRight', 'KeyX', 'KeyX', 300, 'F3', 300, 'ArrowLeft', 'F3', 500, 'F2', 500,
                'ArrowUp', 'ArrowRight', 'ArrowRight', 1500, 'Escape', 300, 'Escape', 300);
    expect((await message(tab)).includes('おしまい'), 'Esc on the title did not end the game', await message(tab));
    let trace, recording;
    if (downloaded) {
      await clickLink(tab, 'the trace so far');
      trace = await downloaded('koromu-trace.jsonl');
      await clickLink(tab, 'the recording so far');
      recording = await downloaded('koromu-recording.txt');
    } else {
      trace = await pageFile(tab, '/koromu/out/koromu-trace.jsonl');
      recording = await pageFile(tab, '/koromu/saves/koromu-recording.txt');
    }
    const wasTraced = (text) => traceLines(trace).some((l) => l.includes(text));
    expect(wasTraced('"ev":"key 37","State":2,'), 'no Left while a pair fell');
    expect(wasTraced('"Paused":true'), 'F3 never paused');
    expect(wasTraced('"Zoom":2'), 'F2 never zoomed');
    expectRetraced(recording, trace);
    expect(tab.errors.length === 0, 'console errors', tab.errors);
    if (!downloaded) return;

    // The recording so far, in the middle of a game, and kept when its tab is closed there.
    const playing = await openTab(browser);
    const soFar = await allowDownloads(playing);
    await start(playing, `${site}?seed=6&record`);
    await press(playing, 'Space', 100, 'Space', 500, 'ArrowLeft', 'ArrowLeft', 400);
    await clickLink(playing, 'the recording so far');
    const midway = await soFar('koromu-recording.txt');
    expect(/^key 37$/m.test(midway) && /^# seed 6$/m.test(midway), 'the recording so far lacks the game so far', midway);
    await playing.page.close();
    const later = await openTab(browser);
    const kept = await allowDownloads(later);
    await start(later, site);
    await clickLink(later, 'the last recording');
    const last = await kept('koromu-recording.txt');
    expect(last.startsWith(midway), 'the closed tab\'s recording was not kept', last);
  },

  // The zoom and the symbol view are kept in the browser's storage as they change: a reload right
  // after F2 and F4 opens at zoom 2 with the symbols, as does a new tab after the tab was closed
  // right after F2 again; Esc on the title saves as closing does.
  async reload(browser, site) {
    const tab = await openTab(browser);
    await start(tab, `${site}?seed=2`);
    await press(tab, 'F2', 'F4');
    const shown = await canvasPixels(tab);
    await start(tab, `${site}?seed=2`);
    expect(JSON.stringify(await size(tab)) === '[644,629]', 'the zoom was not kept over a reload', await size(tab));
    expect(difference(shown.data, (await canvasPixels(tab)).data, shown.width).differing === 0,
           'the title after the reload is not the one before it: the symbol view was not kept');
    await press(tab, 'F2', 100);
    await tab.page.close();
    const next = await openTab(browser);
    await start(next, `${site}?seed=2`);
    expect(JSON.stringify(await size(next)) === '[329,369]', 'the zoom of a closed tab was not kept', await size(next));
    await press(next, 'F2', 'Escape', 300);
    expect((await message(next)).includes('おしまい'), 'Esc on the title did not end the game');
    await start(next, `${site}?seed=2`);
    expect(JSON.stringify(await size(next)) === '[644,629]', 'Esc on the title did not keep the zoom', await size(next));
    expect(tab.errors.length + next.errors.length === 0, 'console errors', tab.errors.concat(next.errors));
  },

  // Two tabs of the game: one waits on its title while the other reaches a stage. The first one's
  // zoom and its end keep the stage the other reached, and the other's end keeps that zoom.
  async copies(browser, site) {
    const waiting = await openTab(browser);
    await start(waiting, `${site}?seed=1`);
    const playing = await openTab(browser);
    await start(playing, `${site}?seed=2`);
    await press(playing, 'Space');
    let saved = await storedAnew(playing, 'Mofu.dat', null, 'stage 1 reached');
    expect(JSON.stringify(saved) === '[1,1,248]', 'stage 1 reached is not what was stored', saved);
    const steps = [
      [waiting, ['F2'], 'the zoom of the tab on its title'],
      [playing, ['Escape', 100, 'Escape'], 'the end of the tab that played'],
      [waiting, ['Escape'], 'the end of the tab on its title'],
    ];
    for (const [tab, keys, what] of steps) {
      const before = await stored(tab, 'Mofu.dat');
      await tab.page.bringToFront();
      await press(tab, ...keys);
      saved = await storedAnew(tab, 'Mofu.dat', before, what);
      expect(JSON.stringify(saved) === '[1,2,248]', `${what} undid the other tab's save`, saved);
    }
    expect(waiting.errors.length + playing.errors.length === 0, 'console errors', waiting.errors.concat(playing.errors));
  },

  // No sound and no error before the first key, as browsers require, however long that takes
  // (longer than the window takes a silent device for lost); then the title's tune. A tune whose
  // recording comes late starts when it comes.
  async music(browser, site) {
    const tab = await openTab(browser);
    await start(tab, `${site}?seed=1`);
    await sleep(3700);
    const before = await loudness(tab, 300);
    const state = await tab.page.evaluate(() => window.koromuTaps.map((t) => t.context.state));
    expect(before === 0 && !state.includes('running'), 'sound before any key', { before, state });
    await press(tab, 'KeyA');  // a key the title does nothing with
    const heard = await loudness(tab, 1500);
    expect(heard > 0.02, 'the title tune is silent', heard);
    expect(!tab.lines.some((l) => l.includes('sound')), 'the page said something of its sound', tab.lines);
    expect(tab.errors.length === 0, 'console errors', tab.errors);
    await tab.page.close();

    const slow = await serve(pageFolder, { hold: (path) => (path.endsWith('Mofu0.ogg') ? 5000 : 0) });
    const late = await openTab(browser);
    await start(late, `${slow.url}?seed=1`);
    await press(late, 'KeyA');
    const waiting = await loudness(late, 800);
    await sleep(4500);
    const come = await loudness(late, 1000);
    expect(waiting === 0 && come > 0.02, 'the title tune did not start when its recording came', { waiting, come });
    await slow.close();
  },

  // An address the page does not take shows the command line's own refusal; a broken stage list
  // shows its message when the game reads it, and nothing is saved.
  async refusals(browser, site) {
    const refusals = {
      '?seed=abc': "--seed takes an unsigned 64-bit decimal number, not 'abc'",
      '?seed': '--seed needs a value',
      '?progress=1': "--progress takes C,Z with C 0..255 and Z a zoom, not '1'",
      '?record=game.txt': "?record takes no value, not 'game.txt'",
      '?data=/tmp': 'the page has no ?data',
    };
    for (const [address, refusal] of Object.entries(refusals)) {
      const tab = await openTab(browser);
      await start(tab, site + address);
      const said = await message(tab);
      expect(said.includes(refusal) && said.includes('?seed=N'), `${address} was not refused as the command line does`, said);
      expect(tab.errors.length === 0, `console errors for ${address}`, tab.errors);
      await tab.page.close();
    }

    const tab = await openTab(browser);
    await tab.page.evaluateOnNewDocument(() => {
      let module;
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (value) => {
          module = value;
          module.onRuntimeInitialized = () => module.FS.writeFile('/koromu/Dat/MofuStage.dat', '20,4,x,20,6,0,0\n');
        },
      });
    });
    await start(tab, `${site}?seed=1`);
    await press(tab, 'Space', 300);
    const said = await message(tab);
    expect(said.includes("stage list /koromu/Dat/MofuStage.dat: record 1 (line 1), field 3 LinkCount: 'x' is not a whole number"),
           'the broken stage list was not shown', said);
    const saved = await tab.page.evaluate(() => Module.FS.readdir('/koromu/saves').filter((f) => f[0] !== '.'));
    expect(saved.length === 0, 'something was saved', saved);
    await press(tab, 'F2', 200);
    expect(JSON.stringify(await size(tab)) === '[329,369]', 'the game went on after its fatal error');
    expect(tab.errors.length === 0, 'console errors', tab.errors);
  },

  // Esc on the title saves and ends the game; the page says so over its last picture, and a key
  // starts it again.
  async ended(browser, site) {
    const tab = await openTab(browser);
    await start(tab, `${site}?seed=4&progress=0,1`);
    const title = await canvasPixels(tab);
    await press(tab, 'Escape', 300);
    expect((await message(tab)).includes('click or press a key to play again'), 'no word that the game ended');
    expect(difference(title.data, (await canvasPixels(tab)).data, title.width).differing === 0,
           'the ended game does not stay as it was under the word');
    await press(tab, 'KeyA', 300);
    expect(await message(tab) === '', 'the message stayed after the game started again', await message(tab));
    expect(difference(title.data, (await canvasPixels(tab)).data, title.width).differing === 0,
           'the game started again does not show its title');
    await press(tab, 'F2', 200);
    expect(JSON.stringify(await size(tab)) === '[644,629]', 'the game started again does not take keys');
    expect(tab.errors.length === 0, 'console errors', tab.errors);
  },

  // A pad the browser shows only after one of its buttons was pressed, well after the game
  // started, steers it from then on: its D-pad moves the title's cursor, Start is F3 and Back is
  // Esc, as in the window.
  async pads(browser, site) {
    const tab = await openTab(browser);
    await tab.page.evaluateOnNewDocument(() => {
      const pad = { id: 'Koromu Test Pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
                    timestamp: 1, axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
      let shown = false;
      navigator.getGamepads = () => (shown ? [pad] : []);
      window.koromuPadButton = (button, down) => {
        pad.buttons[button] = { pressed: down, value: down ? 1 : 0 };
        pad.timestamp++;
        if (shown) return;
        shown = true;
        const event = new Event('gamepadconnected');
        event.gamepad = pad;
        dispatchEvent(event);
      };
    });
    await start(tab, `${site}?seed=1&progress=0,1&trace`);
    await sleep(500);
    const button = async (n) => {
      await tab.page.evaluate((n) => window.koromuPadButton(n, true), n);
      await sleep(150);
      await tab.page.evaluate((n) => window.koromuPadButton(n, false), n);
      await sleep(150);
    };
    await button(13);  // the press that shows the pad, on the D-pad's down
    await button(13);
    await button(9);   // Start
    await button(8);   // Back, on the title: the game ends
    const lines = await traced(tab);
    expect(lines.some((l) => l.TitleCursor === 2), 'the D-pad never moved the title\'s cursor');
    const keys = lines.map((l) => l.ev).filter((e) => e.startsWith('key '));
    expect(JSON.stringify(keys) === '["key 114","key 27"]', 'Start and Back were not F3 and Esc', keys);
    expect((await message(tab)).includes('おしまい'), 'Back on the title did not end the game');
    expect(tab.errors.length === 0, 'console errors', tab.errors);
  },

  // A browser that refuses the page its storage (a private window): one line on the console, and
  // the game plays on without saving.
  async storage(browser, site) {
    const tab = await openTab(browser);
    await tab.page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function () {
        const request = { error: new DOMException('The user denied permission to access the database.', 'SecurityError') };
        setTimeout(() => request.onerror && request.onerror({ preventDefault() {}, target: request }));
        return request;
      };
    });
    await start(tab, `${site}?seed=1`);
    const said = tab.lines.filter((l) => l.includes('storage'));
    expect(said.length === 1 && said[0].includes('playing on without saving'), 'not one line about the storage', tab.lines);
    await press(tab, 'F2', 200, 'Escape', 300);
    expect((await message(tab)).includes('おしまい'), 'the game did not play on');
    await start(tab, `${site}?seed=1`);
    expect(JSON.stringify(await size(tab)) === '[329,369]', 'the zoom was kept without storage');
    expect(tab.errors.length === 0, 'console errors', tab.errors);
  },

  // While the page downloads, a sign says so, in both languages; it goes once the game runs, or
  // when the program cannot be had, and then the page says so.
  async loading(browser) {
    const slow = await serve(pageFolder, { hold: (path) => (path.endsWith('koromu.wasm') ? 2000 : 0) });
    const tab = await openTab(browser);
    await tab.page.goto(`${slow.url}?seed=1`, { waitUntil: 'domcontentloaded' });
    const sign = (shownIn = tab) => shownIn.page.evaluate(() => {
      const shown = document.getElementById('loading');
      const box = shown.getBoundingClientRect();
      return { shown: !shown.hidden && box.width > 0 && box.height > 0, text: shown.textContent };
    });
    await sleep(500);
    const waiting = await sign();
    expect(waiting.shown && waiting.text.includes('読み込み中') && waiting.text.includes('Loading'),
           'no sign of loading while the game downloads', waiting);
    await untilStarted(tab);
    expect(!(await sign()).shown, 'the loading sign stayed after the game started');
    expect(tab.errors.length === 0, 'console errors', tab.errors);
    await slow.close();

    // A program that cannot be had ends the sign with a word naming it.
    const broken = await serve(pageFolder, { lost: (path) => path.endsWith('koromu.wasm') });
    const lost = await openTab(browser);
    await lost.page.goto(`${broken.url}?seed=1`);
    expect(await until(async () => (await message(lost)).includes('koromu.wasm')), 'no word that the game cannot start',
           await message(lost));
    expect(!(await sign(lost)).shown, 'the loading sign stayed');
    await broken.close();
  },

  // Beside the game, a short help for the keys in Japanese and English, which the player can hide;
  // hidden, it stays hidden over a reload.
  async help(browser, site) {
    const tab = await openTab(browser);
    await tab.page.setViewport({ width: 1366, height: 650 });
    await start(tab, site);
    const help = () => tab.page.evaluate(() => {
      const shown = document.getElementById('help');
      const box = shown.querySelector('table').getBoundingClientRect();
      return { open: shown.open, text: shown.innerText, inView: box.height > 0 && box.right <= innerWidth && box.bottom <= innerHeight,
               beside: box.left >= canvas.getBoundingClientRect().right };
    });
    const first = await help();
    expect(first.open && first.inView && first.beside, 'the help is not shown beside the game', first);
    for (const words of ['遊び方', 'How to play', '一時停止', 'pause', 'F11', '全画面', 'fullscreen'])
      expect(first.text.includes(words), `the help does not say "${words}"`, first.text);
    await tab.page.click('#help summary');
    expect(!(await help()).open, 'the help did not hide');
    await start(tab, site);
    expect(!(await help()).open, 'the hidden help came back over a reload');
    await tab.page.click('#help summary');
    expect((await help()).open && (await help()).inView, 'the help did not show again');
    expect(tab.errors.length === 0, 'console errors', tab.errors);
  },

  // A hidden tab freezes the game and silences its music; shown again, both go on from where
  // they stood. Headless Chromium hides a tab whose window is minimized.
  async hidden(browser, site) {
    const tab = await openTab(browser);
    await start(tab, `${site}?seed=1&trace`);
    await press(tab, 'KeyA');  // a key the game does not take, which starts the sound all the same
    expect(await loudness(tab, 1500) > 0.02, 'the title tune is silent');
    const cdp = await tab.page.createCDPSession();
    const { windowId } = await cdp.send('Browser.getWindowForTarget');
    const windowState = (state) => cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: state } });
    const ticks = async () => (await traced(tab)).filter((l) => l.ev === 'tick').length;
    await windowState('minimized');
    expect(await until(() => tab.page.evaluate(() => document.hidden)), 'the minimized window\'s tab is not hidden');
    await sleep(300);
    const frozen = await ticks();
    expect(!(await soundChanged(tab, 1200)), 'the hidden tab\'s music plays on');
    expect(await ticks() === frozen, 'the hidden tab\'s game went on', [frozen, await ticks()]);
    expect(await tab.page.evaluate(() => window.koromuTaps.every((t) => t.context.state !== 'running')),
           'the hidden tab\'s sound still runs');
    await windowState('normal');
    expect(await until(() => tab.page.evaluate(() => !document.hidden)), 'the tab did not show again');
    const shown = Date.now();
    expect(await until(async () => await ticks() > frozen + 10), 'the game did not go on once shown');
    // From where it stood: one tick at most to catch up, not the ones of the time hidden.
    expect(await ticks() - frozen <= (Date.now() - shown) / 30 + 3, 'the game caught up the time it was hidden',
           [await ticks() - frozen, Date.now() - shown]);
    expect(await loudness(tab, 1500) > 0.02, 'the music did not come back');
    expect(tab.errors.length === 0, 'console errors', tab.errors);
  },
};

await runCheck('page_test.mjs', checks);

// The web page in Debian's headless Chromium, as a player meets it. One check per run:
//   node page_test.mjs CHECK     (title, keys, retrace, reload, copies, music, refusals, ended, pads, storage)
// The environment names the page's folder (KOROMU_PAGE), puppeteer-core's (KOROMU_NODE_MODULES),
// the window program (KOROMU_BINARY) and the drawer of its title (KOROMU_NATIVE_TITLE).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { canvasPixels, frames, launch, loudness, message, openTab, required, serve, sleep, start } from './browser.mjs';

const pageFolder = required('KOROMU_PAGE');
const scratch = mkdtempSync(join(tmpdir(), 'koromu-page-test-'));

class Failure extends Error {}
function expect(ok, what, detail) {
  if (!ok) throw new Failure(detail === undefined ? what : `${what}: ${typeof detail === 'string' ? detail : JSON.stringify(detail)}`);
}

async function size(tab) {
  return tab.page.evaluate(() => [canvas.width, canvas.height]);
}

async function press(tab, ...keys) {
  for (const key of keys) {
    if (typeof key === 'number') await sleep(key);
    else await tab.page.keyboard.press(key);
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

// Pixels that differ between two RGBA images of one size, with the worst difference and where
// the differing ones lie.
function difference(a, b, width) {
  let differing = 0, worst = 0;
  const box = [Infinity, Infinity, -1, -1];
  for (let i = 0; i < a.length; i += 4) {
    const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
    if (!d) continue;
    const x = (i / 4) % width, y = Math.floor(i / 4 / width);
    differing++;
    worst = Math.max(worst, d);
    box[0] = Math.min(box[0], x); box[1] = Math.min(box[1], y); box[2] = Math.max(box[2], x); box[3] = Math.max(box[3], y);
  }
  return { differing, worst, box };
}

// The window program's own picture of its title at this seed and zoom.
function nativeTitle(seed, zoom) {
  const file = join(scratch, `native-${seed}-${zoom}.rgba`);
  execFileSync(required('KOROMU_NATIVE_TITLE'), [String(seed), String(zoom), file], { stdio: 'inherit' });
  return readFileSync(file);
}

// Lets the tab save downloads into a folder; waits for a download of that name there.
async function allowDownloads(tab) {
  const folder = mkdtempSync(join(scratch, 'downloads-'));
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

// The clear time follows the real clock in the page and the virtual one in a scripted run.
const traceLines = (text) => text.split('\n').filter((l) => l).map((l) => l.replace(/"ClearTime":"[^"]*"/, ''));

const checks = {
  // The page loads without a console error and shows the title, pixel for pixel the window's at
  // the same seed, at both zooms: the same FreeType draws the same faces from the page's subsets.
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
      await tab.page.close();
    }
  },

  // F2 lays the canvas out as the window at zoom 2 and back; F4 shows the symbols and back; F11
  // is the page's fullscreen, not a key of the game. The page keeps F2, F3, F4 and Space from the
  // browser; F1 and F12 stay the browser's and never reach the game.
  async keys(browser, site) {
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

    // F11 puts the page in fullscreen, the image scaled by the largest whole factor that fits.
    await tab.page.setViewport({ width: 1400, height: 1000 });
    const shown = () => tab.page.evaluate(() => [document.fullscreenElement && document.fullscreenElement.id,
                                                  canvas.style.width, canvas.style.height]);
    await press(tab, 'F11', 300);
    expect(JSON.stringify(await shown()) === '["stage","658px","738px"]', 'F11 did not show the image twice as large', await shown());
    await press(tab, 'F2', 300);
    expect(JSON.stringify(await shown()) === '["stage","644px","629px"]', 'F2 in fullscreen did not fit the image again', await shown());
    await press(tab, 'F11', 300, 'F2', 200);
    expect((await shown())[0] === null, 'F11 again did not leave fullscreen', await shown());

    await press(tab, 'F3', 100, 'F3', 'Space', 100, 'F1', 'F12');
    const prevented = await tab.page.evaluate(() => Object.fromEntries(
      window.koromuKeyEvents.map((event) => [event.key === ' ' ? 'Space' : event.key, event.defaultPrevented])));
    for (const key of ['F2', 'F3', 'F4', 'Space'])
      expect(prevented[key] === true, `${key} kept its browser meaning`, prevented);
    for (const key of ['F1', 'F12']) expect(prevented[key] === false, `the page took ${key} from the browser`, prevented);
    const trace = await tab.page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/koromu/out/koromu-trace.jsonl')));
    const keysTraced = trace.split('\n').filter((l) => l).map((l) => JSON.parse(l).ev).filter((e) => e.startsWith('key '));
    expect(JSON.stringify(keysTraced) === JSON.stringify(['key 113', 'key 113', 'key 113', 'key 113', 'key 114', 'key 114', 'key 32']),
           'the game got other keys than F2 four times, F3 twice and Space', keysTraced);
    expect(tab.errors.length === 0, 'console errors', tab.errors);
  },

  // A game played by keys in the page with ?record and ?trace: the window program's scripted run
  // of the recording the page offers, with its header's seed and progress, prints the trace the
  // page offers, line for line.
  async retrace(browser, site) {
    const tab = await openTab(browser);
    const downloaded = await allowDownloads(tab);
    await start(tab, `${site}?seed=5&progress=0,1&record&trace`);
    // A new game, the intro skipped, then moves, turns, drops, a pause and a zoom, with the pair
    // falling on its own in between; back to the title and out.
    await press(tab, 'Space', 100, 'Space', 500, 'ArrowLeft', 'ArrowLeft', 'KeyZ', 400, 'ArrowDown', 'ArrowDown',
                'ArrowDown', 600, 'ArrowRight', 'KeyX', 'KeyX', 300, 'F3', 300, 'ArrowLeft', 'F3', 500, 'F2', 500,
                'ArrowUp', 'ArrowRight', 'ArrowRight', 1500, 'Escape', 300, 'Escape', 300);
    expect((await message(tab)).includes('おしまい'), 'Esc on the title did not end the game', await message(tab));
    await clickLink(tab, 'the trace so far');
    const trace = traceLines(await downloaded('koromu-trace.jsonl'));
    await clickLink(tab, 'the recording so far');
    const recording = await downloaded('koromu-recording.txt');
    const traced = (text) => trace.some((l) => l.includes(text));
    expect(traced('"ev":"key 37","State":2,'), 'no Left while a pair fell');
    expect(traced('"Paused":true'), 'F3 never paused');
    expect(traced('"Zoom":2'), 'F2 never zoomed');

    const seed = recording.match(/^# seed (\d+)$/m), progress = recording.match(/^# progress (\d+) (\d+)$/m);
    expect(seed && progress, 'the recording has no seed or progress line', recording.slice(0, 300));
    const file = join(scratch, 'recording.txt');
    execFileSync('sh', ['-c', 'cat > "$0"', file], { input: recording });
    const args = ['--script', file, '--seed', seed[1], '--progress', `${progress[1]},${progress[2]}`];
    if (/^# joystick$/m.test(recording)) args.push('--joystick');
    const scripted = traceLines(execFileSync(required('KOROMU_BINARY'), args, { encoding: 'utf8', maxBuffer: 1 << 28 }));
    expect(scripted.length === trace.length, 'the scripted run has another number of lines than the page',
           [scripted.length, trace.length]);
    const first = scripted.findIndex((line, i) => line !== trace[i]);
    expect(first < 0, `the scripted run differs from the page at line ${first + 1}`, [scripted[first], trace[first]]);
    expect(tab.errors.length === 0, 'console errors', tab.errors);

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
    const lines = (await tab.page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/koromu/out/koromu-trace.jsonl'))))
      .split('\n').filter((l) => l).map((l) => JSON.parse(l));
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
};

const name = process.argv[2];
if (!checks[name]) {
  console.error(`usage: node page_test.mjs ${Object.keys(checks).join('|')}`);
  process.exit(2);
}
const site = await serve(pageFolder);
const { browser, close } = await launch();
let failed = false;
try {
  await checks[name](browser, site.url);
  console.log(`ok ${name}`);
} catch (error) {
  failed = true;
  console.error(`FAIL ${name}: ${error instanceof Failure ? error.message : error.stack}`);
} finally {
  await close();
  await site.close();
  rmSync(scratch, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);

// Debian's headless Chromium and Firefox ESR driven through puppeteer-core (installed by npm ci in
// the build folder; Chromium over its DevTools protocol, Firefox over WebDriver BiDi), on pages
// served from a folder by a server of the test's own on a free port.
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (the tests' CMake file sets it)`);
  return value;
}

// npm ci ran there, beside its package.json.
const puppeteer = createRequire(join(required('KOROMU_NODE_MODULES'), 'package.json'))('puppeteer-core');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.ttf': 'font/ttf', '.ogg': 'audio/ogg', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves `folder` on 127.0.0.1. `hold(path)` may return milliseconds to wait before answering;
// a path `lost(path)` is true for is not found.
export async function serve(folder, { hold = () => 0, lost = () => false } = {}) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
    setTimeout(() => {
      let bytes;
      try {
        if (lost(path) || !statSync(file).isFile()) throw new Error('not a file');
        bytes = readFileSync(file);
      } catch {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream' }).end(bytes);
    }, hold(path));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

export const kBrowsers = ['chromium', 'firefox'];

// A browser, Chromium or Firefox, with a fresh profile of its own; close() also removes the
// profile. `args` go to Chromium's command line.
export async function launch(kind = 'chromium', { args: extra = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), `koromu-${kind}-`));
  let browser;
  if (kind === 'firefox') {
    browser = await puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
                                       userDataDir: profile });
  } else {
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, ...extra];
    if (process.getuid() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  }
  return {
    browser,
    kind,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Every node that reaches a context's speakers also feeds an analyser of that context, so a
// test hears whatever the page plays, however its audio graph is built.
function tapAudio() {
  const connect = AudioNode.prototype.connect;
  window.koromuTaps = [];
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      let tap = window.koromuTaps.find((t) => t.context === target.context);
      if (!tap) {
        tap = { context: target.context, analyser: target.context.createAnalyser() };
        tap.analyser.fftSize = 2048;
        window.koromuTaps.push(tap);
      }
      connect.call(this, tap.analyser);
    }
    return connect.call(this, target, ...rest);
  };
}

// A tab of the browser, what it said on its console, and every error it met: console errors,
// uncaught exceptions, failed requests and HTTP errors. Warnings are no errors.
export async function openTab(browser) {
  const page = await browser.newPage();
  const tab = { page, lines: [], errors: [] };
  page.on('console', (m) => {
    tab.lines.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') tab.errors.push(m.text());
  });
  page.on('pageerror', (e) => tab.errors.push(e.stack || String(e)));
  page.on('requestfailed', (r) => tab.errors.push(`request failed: ${r.url()}`));
  page.on('response', (r) => { if (r.status() >= 400) tab.errors.push(`${r.status()} ${r.url()}`); });
  await page.evaluateOnNewDocument(tapAudio);
  return tab;
}

// Opens the address and waits for the game to have started (its main has run). In Chromium it
// asks through the protocol itself: puppeteer's own calls count as a user's gesture, after which a
// browser lets the page's sound start before any key. (Firefox's are gestures too; its tests
// hear no sound.)
export async function start(tab, url) {
  await tab.page.goto(url);
  await untilStarted(tab, url);
}

export async function untilStarted(tab, url = tab.page.url()) {
  const started = '!!(window.Module && Module.calledRun)';
  if (tab.page.browser().protocol === 'webDriverBiDi') {
    await tab.page.waitForFunction(started, { timeout: 20000, polling: 50 });
  } else {
    const cdp = await tab.page.createCDPSession();
    for (let waited = 0; ; waited += 50) {
      const { result } = await cdp.send('Runtime.evaluate', { expression: started, returnByValue: true });
      if (result.value) break;
      if (waited > 20000) throw new Error(`the page at ${url} did not start`);
      await sleep(50);
    }
    await cdp.detach();
  }
  await frames(tab, 2);
}

// Waits for the browser to draw `count` frames, each of which runs the game's loop once.
export async function frames(tab, count) {
  await tab.page.evaluate((n) => new Promise((resolve) => {
    const next = () => (n-- > 0 ? requestAnimationFrame(next) : resolve());
    next();
  }), count);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The canvas as RGBA bytes, with its size.
export async function canvasPixels(tab) {
  const { width, height, data } = await tab.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return { width: canvas.width, height: canvas.height, data: Array.from(image.data) };
  });
  return { width, height, data: Buffer.from(data) };
}

// The loudest RMS of the page's audio output over `ms` milliseconds of reads 20 ms apart.
export async function loudness(tab, ms) {
  return tab.page.evaluate((ms) => new Promise((resolve) => {
    let loudest = 0;
    const buffer = new Float32Array(2048);
    const started = performance.now();
    const read = () => {
      for (const { analyser } of window.koromuTaps) {
        analyser.getFloatTimeDomainData(buffer);
        loudest = Math.max(loudest, Math.sqrt(buffer.reduce((sum, v) => sum + v * v, 0) / buffer.length));
      }
      if (performance.now() - started < ms) setTimeout(read, 20); else resolve(loudest);
    };
    read();
  }), ms);
}

// Whether the page's audio output changed at all over `ms` milliseconds: a context that renders
// nothing leaves its analysers' data as it last was.
export async function soundChanged(tab, ms) {
  const read = () => tab.page.evaluate(() => JSON.stringify(window.koromuTaps.map(({ analyser }) => {
    const buffer = new Float32Array(analyser.fftSize);
    analyser.getFloatTimeDomainData(buffer);
    return Array.from(buffer);
  })));
  const before = await read();
  await sleep(ms);
  return (await read()) !== before;
}

// The text the page shows over the game, empty while it shows none.
export async function message(tab) {
  return tab.page.evaluate(() => {
    const shown = document.getElementById('message');
    return shown.hidden ? '' : shown.textContent;
  });
}

export { required };

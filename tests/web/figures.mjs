// The web page's figures for the README (not tests): its download, compressed as a web server
// sends it, part by part; the time from navigation to the title drawn; the page idle on its title
// against bare SDL2 pages that wait at every frame and on a 30 ms timer, side by side; the ticks
// it runs in 30 s, and after a stall. Run by scripts/web-figures.sh, which builds what it needs.
//   node figures.mjs PAGE_FOLDER BARE_PAGE_FOLDER
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { launch, openTab, serve, sleep, start } from './browser.mjs';

const [pageFolder, bareFolder] = process.argv.slice(2);

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

// Each file as ./web --serve sends it: its copies made at build time by gzip -9 and brotli -q 11.
function downloadSizes() {
  console.log('## The download (what a browser fetches; the licence texts beside it are not)\n');
  console.log('| file | bytes | gzip -9 | brotli -q 11 |\n|---|---|---|---|');
  let raw = 0, gzip = 0, brotli = 0;
  const size = (path) => statSync(path).size;
  const rows = files(pageFolder).filter((p) => !/\.(txt|gz|br)$/.test(p)).map((path) =>
    [relative(pageFolder, path), size(path), size(`${path}.gz`), size(`${path}.br`)]);
  for (const [name, r, g, b] of rows.sort((a, b) => b[2] - a[2])) {
    console.log(`| ${name} | ${r.toLocaleString('en')} | ${g.toLocaleString('en')} | ${b.toLocaleString('en')} |`);
    raw += r; gzip += g; brotli += b;
  }
  console.log(`| in all | ${raw.toLocaleString('en')} | ${gzip.toLocaleString('en')} | ${brotli.toLocaleString('en')} |\n`);
}

// The first picture the page puts on its canvas is the title.
function noteFirstDraw() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (window.koromuFirstDraw === undefined) window.koromuFirstDraw = performance.now();
    return put.apply(this, args);
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function timeToTitle(site) {
  const fresh = [], again = [];
  for (let run = 0; run < 5; ++run) {
    const { browser, close } = await launch();
    const tab = await openTab(browser);
    await tab.page.evaluateOnNewDocument(noteFirstDraw);
    await start(tab, `${site}?seed=1`);
    fresh.push(await tab.page.evaluate(() => window.koromuFirstDraw));
    await start(tab, `${site}?seed=1`);
    again.push(await tab.page.evaluate(() => window.koromuFirstDraw));
    await close();
  }
  console.log('## From navigation to the title drawn (headless Chromium on localhost, median of 5)\n');
  console.log(`- a fresh profile: ${median(fresh).toFixed(0)} ms (${fresh.map((t) => t.toFixed(0)).join(', ')})`);
  console.log(`- reloaded: ${median(again).toFixed(0)} ms (${again.map((t) => t.toFixed(0)).join(', ')})\n`);
}

// CPU time of every renderer process under a browser, in nanoseconds, from the kernel's
// per-thread scheduler statistics.
function rendererNanoseconds(browserPid) {
  const parents = new Map();
  for (const name of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone meanwhile */ }
  }
  const under = (pid) => {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) if (p === browserPid) return true;
    return false;
  };
  let total = 0;
  for (const pid of parents.keys()) {
    try {
      if (!under(pid) || !readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      for (const task of readdirSync(`/proc/${pid}/task`))
        total += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
    } catch { /* gone meanwhile */ }
  }
  return total;
}

// The page idle on its title, and beside it, at the same time, a bare SDL2 page taking its events
// at each frame and one taking them every 30 ms (what the page's ticks cost it at the least).
async function idle(site, bareSite) {
  const pages = [['the page on its title', `${site}?seed=1`], ['a bare SDL2 page at every frame', bareSite],
                 ['a bare SDL2 page every 30 ms', `${bareSite}?timer`]];
  const running = [];
  for (const [name, url] of pages) {
    const { browser, close } = await launch();
    const tab = await openTab(browser);
    await start(tab, url);
    running.push({ name, pid: browser.process().pid, close });
  }
  await sleep(3000);
  const seconds = 30;
  const before = running.map((r) => rendererNanoseconds(r.pid));
  await sleep(seconds * 1000);
  const used = running.map((r, i) => (rendererNanoseconds(r.pid) - before[i]) / 1e9 / seconds * 100);
  console.log(`## Idle, side by side for ${seconds} s (renderer processes' CPU, % of one core)\n`);
  running.forEach((r, i) => console.log(`- ${r.name}: ${used[i].toFixed(2)} %`));
  console.log(`- the page against the 30 ms floor: ${(used[0] / used[2]).toFixed(2)} (at most 1.1 wanted)`);
  console.log(`- the page against the frame floor: ${(used[0] / used[1]).toFixed(2)}\n`);
  for (const r of running) await r.close();
}

async function ticks(site) {
  const { browser, close } = await launch();
  const tab = await openTab(browser);
  await start(tab, `${site}?seed=1&trace`);
  const count = () => tab.page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/koromu/out/koromu-trace.jsonl'))
    .split('\n').filter((l) => l.includes('"ev":"tick"')).length);
  const first = await count();
  const started = Date.now();
  await sleep(30000);
  const inThirty = (await count() - first) * 30000 / (Date.now() - started);
  // Three seconds without a frame, as a hidden tab gets none (headless Chromium has no way to
  // hide one and show it again): the page's own thread held up, then let go.
  await tab.page.evaluate(() => { for (const until = performance.now() + 3000; performance.now() < until;); });
  const held = await count();
  await sleep(1000);
  const after = (await count()) - held;
  console.log('## Ticks\n');
  console.log(`- in 30 s: ${inThirty.toFixed(0)} (1,000 expected)`);
  console.log(`- in the second after three seconds without a frame: ${after} (33 and one to catch up expected; 133 would have caught up)\n`);
  await close();
}

const site = await serve(pageFolder);
const bare = await serve(bareFolder);
downloadSizes();
await timeToTitle(site.url);
await idle(site.url, bare.url);
await ticks(site.url);
await site.close();
await bare.close();

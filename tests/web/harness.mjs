// What the page's checks share: failing with a reason, comparing pictures, the window's own
// title, the page's trace, waiting on its lines and its retracing by the window program, and
// running one check of a file in one browser:
//   node FILE.mjs CHECK [chromium|firefox]
// The environment names the page's folder (KOROMU_PAGE), puppeteer-core's (KOROMU_NODE_MODULES),
// the window program (KOROMU_BINARY) and the drawer of its title (KOROMU_NATIVE_TITLE).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { kBrowsers, launch, required, serve } from './browser.mjs';

export const pageFolder = required('KOROMU_PAGE');
// A folder of the check's own, made when first asked for and removed when the check ends.
let scratch = null;
export function scratchFolder() {
  if (!scratch) scratch = mkdtempSync(join(tmpdir(), 'koromu-page-test-'));
  return scratch;
}

export class Failure extends Error {}
export function expect(ok, what, detail) {
  if (!ok) throw new Failure(detail === undefined ? what : `${what}: ${typeof detail === 'string' ? detail : JSON.stringify(detail)}`);
}

// Waits up to `ms` for `condition()` (which may be async) to be true; false if it never was.
export async function until(condition, ms = 10000, every = 30) {
  for (const end = Date.now() + ms; ; await new Promise((r) => setTimeout(r, every))) {
    if (await condition()) return true;
    if (Date.now() > end) return false;
  }
}

// Pixels that differ between two RGBA images of one size, with the worst difference and where
// the differing ones lie.
export function difference(a, b, width) {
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
export function nativeTitle(seed, zoom) {
  const file = join(scratchFolder(), `native-${seed}-${zoom}.rgba`);
  execFileSync(required('KOROMU_NATIVE_TITLE'), [String(seed), String(zoom), file], { stdio: 'inherit' });
  return readFileSync(file);
}

// A file of the page's memory as text.
export async function pageFile(tab, path) {
  return tab.page.evaluate((path) => new TextDecoder().decode(Module.FS.readFile(path)), path);
}

// The page's trace (?trace) from its line `from` on (negative: counted from its end, -1 its last
// line), each line's game variables; `next` is the number of the line after them.
export async function tracedFrom(tab, from) {
  const [start, lines] = await tab.page.evaluate((from) => {
    const lines = new TextDecoder().decode(Module.FS.readFile('/koromu/out/koromu-trace.jsonl')).split('\n').filter((l) => l);
    const start = from < 0 ? Math.max(lines.length + from, 0) : from;
    return [start, lines.slice(start)];
  }, from);
  return { lines: lines.map((l) => JSON.parse(l)), next: start + lines.length };
}

// The page's trace so far.
export async function traced(tab) {
  return (await tracedFrom(tab, 0)).lines;
}

// The game's variables after the last event the page traced.
export async function lastTraced(tab) {
  return (await tracedFrom(tab, -1)).lines[0];
}

// The number of lines the page has traced, which is the next event's: where to look from for
// what an input now leads to.
export async function linesTraced(tab) {
  return (await tracedFrom(tab, -1)).next;
}

// The game's variables at the first line of the trace from line `from` on (a line's number is
// its event's, `n`; from the last line as it is now unless given) where `condition` holds,
// waiting for it. Every line is looked at, not only the last: the game passes through some
// states within one tick (a pair's landing) or faster than a loaded machine looks twice.
export async function untilGame(tab, condition, what, from = -1) {
  let found, last, next = from;
  const held = await until(async () => {
    const traced = await tracedFrom(tab, next);
    next = traced.next;
    last = traced.lines.at(-1) || last;
    found = traced.lines.find(condition);
    return found !== undefined;
  }, 15000);
  expect(held, what, last && { State: last.State, PivotX: last.PivotX, Rotation: last.Rotation, Paused: last.Paused });
  return found;
}

// The clear time follows the real clock in the page and the virtual one in a scripted run.
export const traceLines = (text) => text.split('\n').filter((l) => l).map((l) => l.replace(/"ClearTime":"[^"]*"/, ''));

// The window program's scripted run of a recording the page made, with its header's seed and
// progress, prints the trace the page wrote, line for line.
export function expectRetraced(recording, traceText) {
  const trace = traceLines(traceText);
  const seed = recording.match(/^# seed (\d+)$/m), progress = recording.match(/^# progress (\d+) (\d+)$/m);
  expect(seed && progress, 'the recording has no seed or progress line', recording.slice(0, 300));
  const file = join(scratchFolder(), 'recording.txt');
  writeFileSync(file, recording);
  const args = ['--script', file, '--seed', seed[1], '--progress', `${progress[1]},${progress[2]}`];
  if (/^# joystick$/m.test(recording)) args.push('--joystick');
  const scripted = traceLines(execFileSync(required('KOROMU_BINARY'), args, { encoding: 'utf8', maxBuffer: 1 << 28 }));
  expect(scripted.length === trace.length, 'the scripted run has another number of lines than the page',
         [scripted.length, trace.length]);
  const first = scripted.findIndex((line, i) => line !== trace[i]);
  expect(first < 0, `the scripted run differs from the page at line ${first + 1}`, [scripted[first], trace[first]]);
}

// Runs the check named on the command line, in the browser named there (Chromium unless given),
// with the page's folder served; `checks` maps names to async (browser, siteUrl, kind).
export async function runCheck(file, checks) {
  const [name, kind = 'chromium'] = process.argv.slice(2);
  if (!checks[name] || !kBrowsers.includes(kind)) {
    console.error(`usage: node ${file} ${Object.keys(checks).join('|')} [${kBrowsers.join('|')}]`);
    process.exit(2);
  }
  const site = await serve(pageFolder);
  const { browser, close } = await launch(kind);
  let failed = false;
  try {
    await checks[name](browser, site.url, kind);
    console.log(`ok ${name} in ${kind}`);
  } catch (error) {
    failed = true;
    console.error(`FAIL ${name} in ${kind}: ${error instanceof Failure ? error.message : error.stack}`);
  } finally {
    await close();
    await site.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
}

// The page as an app, in headless Chromium, served as ./web --serve serves it: kept by its service
// worker after the first visit, and a new build offered once no tab plays, never mixed with the
// old one. One check per run:
//   node offline_test.mjs CHECK     (offline, update)
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { canvasPixels, launch, loudness, openTab, required, sleep, start } from './browser.mjs';
import { difference, expect, linesTraced, nativeTitle, pageFolder, runCheck, scratchFolder, until, untilGame } from './harness.mjs';
import { servePage } from './page_server.mjs';

const kept = (tab) => until(() => tab.page.evaluate(() => !!navigator.serviceWorker.controller), 20000);
// How many of the eight tracks the page has.
const tracks = (tab) => tab.page.evaluate(() => [0, 1, 2, 3, 4, 5, 6, 7]
  .filter((n) => Module.FS.analyzePath(`/koromu/Dat/Mofu${n}.ogg`).exists).length);

// Puts a new build of the page up in `site`, as a deployment would: `changes` maps files to text
// added at their end; each loses its compressed copies, and the service worker lists them anew.
function deploy(site, changes) {
  for (const [file, added] of Object.entries(changes)) {
    appendFileSync(join(site, file), added);
    rmSync(join(site, file + '.gz'), { force: true });
    rmSync(join(site, file + '.br'), { force: true });
  }
  rmSync(join(site, 'sw.js.gz'));
  rmSync(join(site, 'sw.js.br'));
  const source = required('KOROMU_SOURCE_DIR');
  execFileSync('cmake', [`-DPAGE=${site}`, `-DSOURCE=${join(source, 'src/page/service_worker.js')}`, '-P',
                         join(source, 'cmake/page_service_worker.cmake')]);
}

const checks = {
  // After a first visit on localhost, the page opens with no server at all: the title, pixel for
  // pixel the window's, and every track, the ones that load after the title too. On an origin
  // that is not secure the page has no service worker and plays as it does without one.
  async offline(browser) {
    const server = await servePage(pageFolder);
    const tab = await openTab(browser);
    try {
      await start(tab, `${server.url}?seed=3`);
      expect(await kept(tab), 'the page was not kept by its service worker');
    } finally {
      await server.close();
    }
    await start(tab, `${server.url}?seed=3`);
    const diff = difference((await canvasPixels(tab)).data, nativeTitle(3, 1), 329);
    expect(diff.differing === 0, 'the title with no server is not the window\'s', diff);
    expect(await until(async () => await tracks(tab) === 8, 20000), 'not every track came with no server', await tracks(tab));
    await tab.page.keyboard.press('KeyA');
    expect(await loudness(tab, 1500) > 0.02, 'the title tune is silent with no server');
    expect(tab.errors.length === 0, 'errors with no server', tab.errors);

    const insecure = await servePage(pageFolder);
    const port = new URL(insecure.url).port;
    const elsewhere = await launch('chromium', { args: ['--host-resolver-rules=MAP koromu.test 127.0.0.1'] });
    try {
      const plain = await openTab(elsewhere.browser);
      await start(plain, `http://koromu.test:${port}/?seed=3`);
      const page = await plain.page.evaluate(() => ({ secure: isSecureContext, worker: 'serviceWorker' in navigator }));
      expect(!page.secure && !page.worker, 'the page on a plain origin has a service worker', page);
      const plainDiff = difference((await canvasPixels(plain)).data, nativeTitle(3, 1), 329);
      expect(plainDiff.differing === 0, 'the title on a plain origin is not the window\'s', plainDiff);
      expect(await until(async () => await tracks(plain) === 8, 20000), 'not every track came on a plain origin');
      expect(plain.errors.length === 0, 'errors on a plain origin', plain.errors);
    } finally {
      await elsewhere.close();
      await insecure.close();
    }
  },

  // A new build put up while one tab plays waits: neither tab offers it until no game is under
  // way, then both do. The tab that takes it reloads into the new build; the other one, still on
  // the old build, gets the old build's files all the same, and the old build's cache goes once
  // no tab uses it.
  async update(browser) {
    const site = join(scratchFolder(), 'site');
    cpSync(pageFolder, site, { recursive: true });
    const server = await servePage(site);
    try {
      const playing = await openTab(browser);
      await start(playing, `${server.url}?seed=1&trace`);
      expect(await kept(playing), 'the page was not kept by its service worker');
      const pressed = await linesTraced(playing);
      await playing.page.keyboard.press('Space');
      await untilGame(playing, (g) => g.State === 1, 'Space did not start a game', pressed);

      deploy(site, { 'index.html': '<!-- the new build -->\n', 'page.css': '/* the new build */\n' });
      await playing.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      expect(await until(() => playing.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting)), 20000),
             'the new build did not install');
      const other = await openTab(browser);
      await start(other, `${server.url}?seed=2`);
      const offered = (tab) => tab.page.evaluate(() => !document.getElementById('update').hidden);
      // The comment added after </html>, which the document keeps beside its <html>.
      const newBuild = (tab) => tab.page.evaluate(() => [...document.childNodes].some((n) => (n.textContent || '').includes('the new build')));
      expect(!(await newBuild(other)), 'a tab opened while the old build is in use got the new one');
      await sleep(1500);
      expect(!(await offered(playing)) && !(await offered(other)), 'the new build was offered while a tab played');

      // The tab in front is the one that shows: a hidden tab's game stands still.
      await playing.page.bringToFront();
      await playing.page.keyboard.press('Escape');
      expect(await until(async () => (await offered(playing)) && (await offered(other))),
             'the new build was not offered once no tab played');
      await other.page.bringToFront();
      await other.page.click('#update button');
      expect(await until(async () => {
        try {
          return (await newBuild(other)) && (await other.page.evaluate(() => !!(window.Module && Module.calledRun)));
        } catch { return false; }  // the tab is on its way to the new page
      }, 20000), 'the tab that took the new build did not reload into it');
      const style = (tab) => tab.page.evaluate(() => fetch('page.css').then((r) => r.text()));
      expect((await style(other)).includes('the new build'), 'the new build\'s tab got an old file');
      expect(!(await style(playing)).includes('the new build'), 'the old build\'s tab got a file of the new build');
      const caches = () => other.page.evaluate(() => caches.keys().then((k) => k.filter((n) => n !== 'koromu-tabs').sort()));
      expect((await caches()).length === 2, 'a build in use lost its files', await caches());

      // The old build's tab, whose player takes the new build in turn, reloads into it; the next
      // page opened drops the old build's files (the browser may count the old page a moment
      // longer).
      await playing.page.bringToFront();
      await playing.page.click('#update button');
      expect(await until(async () => {
        try {
          return (await newBuild(playing)) && (await playing.page.evaluate(() => !!(window.Module && Module.calledRun)));
        } catch { return false; }
      }, 20000), 'the old build\'s tab did not reload into the new build when its player took it');
      await other.page.bringToFront();
      expect(await until(async () => {
        await start(other, `${server.url}?seed=2`);
        return (await caches()).length === 1;
      }), 'the old build\'s files stayed once no tab used them', await caches());
      expect(readFileSync(join(site, 'sw.js'), 'utf8').includes(`'${(await caches())[0].slice('koromu-'.length)}'`),
             'the build kept is not the new one', await caches());
      expect(playing.errors.length + other.errors.length === 0, 'console errors', playing.errors.concat(other.errors));
    } finally {
      await server.close();
    }
  },
};

await runCheck('offline_test.mjs', checks);

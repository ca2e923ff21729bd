// ./web --serve's server (scripts/serve-page.py) sends each file of the page with its type, as
// the compressed copy the browser takes, with headers that make a browser ask again, and nothing
// outside the folder.
//   node server_test.mjs     (KOROMU_PAGE, KOROMU_SOURCE_DIR)
import { request } from 'node:http';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { servePage } from './page_server.mjs';
import { expect, Failure, pageFolder } from './harness.mjs';

// The path goes as it is, dots and all.
function get(path, headers = {}) {
  const { hostname, port } = new URL(server.url);
  return new Promise((resolve, reject) => {
    request({ hostname, port, path: '/' + path, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

const decoders = { br: brotliDecompressSync, gzip: gunzipSync, undefined: (bytes) => bytes };
const server = await servePage(pageFolder);
let failed = false;
try {
  const files = {
    'index.html': 'text/html; charset=utf-8', 'koromu.wasm': 'application/wasm', 'koromu.js': 'text/javascript; charset=utf-8',
    'page.css': 'text/css; charset=utf-8', 'sw.js': 'text/javascript; charset=utf-8', 'music/Mofu0.ogg': 'audio/ogg',
    'fonts/koromu-panel-gothic.ttf': 'font/ttf', 'manifest.webmanifest': 'application/manifest+json', 'icons/koromu-256.png': 'image/png',
  };
  // What the browser accepts, and what it gets.
  const offers = [['br, gzip, deflate', 'br'], ['gzip;q=1, br;q=0', 'gzip'], ['gzip', 'gzip'], ['', undefined], ['identity', undefined]];
  for (const [path, type] of Object.entries(files)) {
    const bytes = readFileSync(join(pageFolder, path));
    for (const [accepts, sent] of offers) {
      const what = `${path} to a browser accepting "${accepts}"`;
      const answer = await get(path, accepts ? { 'Accept-Encoding': accepts } : {});
      expect(answer.status === 200 && answer.headers['content-type'] === type, `${what}: not sent as ${type}`, answer.headers);
      // Icons and fonts are barely smaller compressed; they may go as they are.
      const encoding = answer.headers['content-encoding'];
      expect(encoding === sent || (encoding === undefined && path.endsWith('.png')), `${what}: sent as ${encoding}`, answer.headers);
      expect(decoders[encoding](answer.body).equals(bytes), `${what}: not the file`);
      expect(answer.headers['cache-control'] === 'no-cache' && answer.headers.vary === 'Accept-Encoding' && answer.headers.etag,
             `${what}: the browser is not made to ask again`, answer.headers);
      const again = await get(path, { 'Accept-Encoding': accepts, 'If-None-Match': answer.headers.etag });
      expect(again.status === 304 && again.body.length === 0, `${what}: asked again, not "not modified"`, again.status);
    }
  }
  const index = await get('?seed=3', { 'Accept-Encoding': 'gzip' });
  expect(index.status === 200 && gunzipSync(index.body).equals(readFileSync(join(pageFolder, 'index.html'))),
         'the folder\'s address does not send index.html');
  for (const path of ['koromu.wasm.br', '../index.html', '%2e%2e/%2e%2e/etc/passwd', 'missing.js'])
    expect((await get(path)).status === 404, `${path} was not refused`);
  console.log('ok the page\'s server');
} catch (error) {
  failed = true;
  console.error(`FAIL the page's server: ${error instanceof Failure ? error.message : error.stack}`);
} finally {
  await server.close();
}
process.exit(failed ? 1 : 0);

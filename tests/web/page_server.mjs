// The page served as ./web --serve serves it (scripts/serve-page.py), on a free port.
import { spawn } from 'node:child_process';
import { join } from 'node:path';
import { required } from './browser.mjs';

export async function servePage(folder) {
  const server = spawn('/usr/bin/python3', [join(required('KOROMU_SOURCE_DIR'), 'scripts/serve-page.py'), folder, '0'],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  // Whatever ends the test ends its server too.
  const end = () => server.kill();
  process.on('exit', end);
  const url = await new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (bytes) => {
      said += bytes;
      if (said.includes('\n')) resolve(said.split('\n')[0]);
    });
    server.on('exit', (status) => reject(new Error(`serve-page.py ended with status ${status}`)));
  });
  return {
    url,
    close: () => new Promise((resolve) => {
      process.off('exit', end);
      if (server.exitCode !== null) return resolve();
      server.on('exit', resolve);
      server.kill();
    }),
  };
}

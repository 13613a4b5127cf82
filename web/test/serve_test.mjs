// The test server serves its folder only: ".." in every encoding, backslashes, NULs, links out of
// the folder and malformed addresses are refused, and the server answers the next request.
//   node test/serve_test.mjs
import { mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './serve.mjs';

const top = mkdtempSync(join(tmpdir(), 'ostra-serve-'));
const page = join(top, 'page');
mkdirSync(page);
writeFileSync(join(page, 'index.html'), 'page');
writeFileSync(join(top, 'secret'), 'secret');
symlinkSync(join(top, 'secret'), join(page, 'out'));

// One raw request line, exactly as written (no client-side normalising): [status, body].
function get(base, path) {
  return new Promise((done) => {
    const url = new URL(base);
    const req = request({ host: url.hostname, port: url.port, path, method: 'GET' }, (res) => {
      let body = '';
      res.on('data', (d) => { body += d; });
      res.on('end', () => done([res.statusCode, body]));
    });
    req.on('error', () => done([0, '']));
    req.end();
  });
}

let failures = 0;
const server = await serve(page);
try {
  const refused = [
    '/../secret', '/..%2fsecret', '/%2e%2e/secret', '/%2E%2E%2Fsecret', '/.%2e/secret',
    '/%2e./secret', '/..%5csecret', '/..\\secret', '/%252e%252e%252fsecret', '/%c0%ae%c0%ae/secret',
    '/%uff0e%uff0e/secret', '/a/../../secret', '/out', '/index.html%00', '/%', '/%zz', '/%e0%a4%a',
    '//../secret', '/..;/secret',
  ];
  for (const path of refused) {
    const [status, body] = await get(server.base, path);
    const ok = status !== 200 && status !== 0 && !body.includes('secret');
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${path}: ${status}`);
    if (!ok) failures++;
  }
  const [status, body] = await get(server.base, '/');
  const ok = status === 200 && body === 'page';
  console.log(`${ok ? 'ok  ' : 'FAIL'} the page is still served after them: ${status}`);
  if (!ok) failures++;
} finally {
  server.close();
  rmSync(top, { recursive: true, force: true });
}
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);

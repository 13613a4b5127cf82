// A static server for the built page on a free loopback port, for the browser tests and the
// benchmark: serve(dir) gives { base, close }. It serves regular files inside its folder only:
// an address that decodes badly, holds "..", a backslash or a NUL, or leads out of the folder
// through a link is refused, and no request can end the server.
import { readFileSync, realpathSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, resolve, sep } from 'node:path';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm' };

// The file an address names inside root, or a status code refusing it.
export function fileFor(root, url) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(url, 'http://x').pathname);
  } catch {
    return 400;
  }
  if (pathname.endsWith('/')) pathname += 'index.html';
  const parts = pathname.split('/');
  if (/[\\\0]/.test(pathname) || parts.some((p) => p === '..' || p === '.')) return 403;
  // What is left after one decoding is a name, never decoded again: "%2e%2e" names a file so called.
  const path = resolve(root, '.' + pathname);
  if (!path.startsWith(root + sep)) return 403;
  let real;
  try {
    real = realpathSync(path);
    if (!statSync(real).isFile()) return 404;
  } catch {
    return 404;
  }
  return real.startsWith(root + sep) ? real : 403;
}

export async function serve(pageDir) {
  const root = realpathSync(pageDir);
  const server = createServer((req, res) => {
    try {
      const found = fileFor(root, req.url);
      if (typeof found === 'number') {
        res.writeHead(found).end();
        return;
      }
      const body = readFileSync(found);
      res.writeHead(200, { 'Content-Type': types[extname(found)] ?? 'application/octet-stream' });
      res.end(body);
    } catch {
      if (!res.headersSent) res.writeHead(500);
      res.end();
    }
  });
  server.on('clientError', (_err, socket) => socket.destroy());
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { base: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

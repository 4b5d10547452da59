// A small web server on a free loopback port for the page's tests: serves
// one folder, with the Content-Security-Policy a test sets, and keeps the
// paths asked for. Optionally puts a script of the test's own first in each
// HTML page, with its hash allowed by the policy. The paths in `site.hold`
// are answered only once the test calls `site.release()`.
import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml' };

export async function serve(root) {
  const held = [];
  const site = { policy: '', inject: '', requests: [], hold: new Set() };
  site.release = () => held.splice(0).forEach((go) => go());
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://here').pathname);
    site.requests.push(path);
    if (site.hold.has(path)) await new Promise((go) => held.push(go));
    const file = join(root, normalize(path).replace(/^(\.\.[/\\])+/, ''));
    let body;
    try {
      body = await readFile(file.endsWith('/') ? join(file, 'index.html') : file);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    const type = TYPES[extname(file)] || (file.endsWith('/') ? TYPES['.html'] : 'application/octet-stream');
    let policy = site.policy;
    if (type === TYPES['.html'] && site.inject) {
      body = body.toString('utf8').replace('<head>', () => `<head><script>${site.inject}</script>`);
      const hash = `'sha256-${createHash('sha256').update(site.inject).digest('base64')}'`;
      policy = policy.replace(/script-src/, `script-src ${hash}`);
    }
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-store' };
    if (policy) headers['Content-Security-Policy'] = policy;
    res.writeHead(200, headers);
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  site.url = `http://127.0.0.1:${server.address().port}`;
  // The browser's keep-alive connections too, or closing waits for them to time out.
  site.close = () => new Promise((resolve) => {
    site.release();
    server.close(resolve);
    server.closeAllConnections();
  });
  return site;
}

// A static server for the web build on 127.0.0.1, on a free port, for the tests and the
// measurements (the same types and precompressed copies as scripts/serve). It counts the
// bytes it sends per path (`sent`), and can be switched off and on (`offline`) to stand for a
// network that went away.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.atlas': 'application/octet-stream',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

async function isFile(path) {
  try { return (await stat(path)).isFile(); } catch { return false; }
}

export async function serve(root) {
  const base = normalize(root + sep);
  const sent = new Map();
  const state = { offline: false };
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(base, path.endsWith('/') ? path + 'index.html' : path));
    try {
      if (state.offline) { request.socket.destroy(); return; }
      if (!file.startsWith(base) || !(await isFile(file))) throw new Error('not a file');
      const accepted = String(request.headers['accept-encoding'] || '').split(',').map((p) => p.split(';')[0].trim());
      let body, encoding;
      for (const [name, suffix] of ENCODINGS) {
        if (accepted.includes(name) && (await isFile(file + suffix))) {
          body = await readFile(file + suffix);
          encoding = name;
          break;
        }
      }
      body = body || (await readFile(file));
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      response.writeHead(200, headers);
      response.end(body);
      sent.set(path, (sent.get(path) || 0) + body.length);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    sent,
    setOffline: (offline) => { state.offline = offline; },
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();  // a browser's kept-alive connections would hold it open
    }),
  };
}

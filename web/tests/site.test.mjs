// The site folder: what `make web` writes is what a host serves, and `make serve` hands out
// that folder and nothing of the build beside it.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readdir } from 'node:fs/promises';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..', '..');
const siteDir = resolve(process.env.FULCRUM_WEB_DIR || join(root, 'build', 'site'));

// scripts/serve on a free port; resolves with its address once it listens.
function startServe(own) {
  return new Promise((resolveUrl, reject) => {
    const child = spawn('python3', [join(root, 'scripts', 'serve'), '--port', '0', '--quiet', '--dir', siteDir],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    own({ close: async () => { child.kill('SIGINT'); } });
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const match = out.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (match) resolveUrl(match[1]);
    });
    child.stderr.on('data', (chunk) => { out += chunk; });
    child.on('exit', (code) => reject(new Error(`scripts/serve ended (${code}): ${out}`)));
  });
}

async function listFiles(dir) {
  const files = [];
  for (const entry of await readdir(dir, { withFileTypes: true, recursive: true }))
    if (entry.isFile()) files.push(relative(dir, join(entry.parentPath ?? entry.path, entry.name)));
  return files.sort();
}

export const tests = [
  {
    name: 'the site folder holds only what a host serves',
    async run() {
      const files = await listFiles(siteDir);
      const served = /^(index\.html|sw\.js|build\.json|manifest\.webmanifest|fulcrum\.(js|wasm|data)|fonts-(han|cyr)\.atlas|icons\/[\w-]+\.png)(\.br|\.gz)?$/;
      const strays = files.filter((f) => !served.test(f));
      assert.deepEqual(strays, [], 'nothing of the build tree');
      for (const file of ['index.html', 'sw.js', 'build.json', 'fulcrum.js', 'fulcrum.wasm', 'fulcrum.data',
        'fonts-han.atlas', 'fonts-cyr.atlas', 'manifest.webmanifest', 'icons/touch-icon-180.png', 'fulcrum.wasm.br', 'fulcrum.wasm.gz'])
        assert.ok(files.includes(file), `${file} is in the site`);
    },
  },
  {
    name: 'make serve hands out the site and answers 404 for the build tree beside it',
    async run({ own }) {
      const url = await startServe(own);
      const status = async (path, headers = {}) => (await fetch(new URL(path, url), { headers })).status;
      const cases = [
        ['', 200], ['index.html', 200], ['fulcrum.wasm', 200], ['sw.js', 200],
        ['CMakeCache.txt', 404], ['compile_commands.json', 404], ['build.ninja', 404], ['Makefile', 404],
        ['libfulcrum_platform.a', 404], ['%2e%2e/web/CMakeCache.txt', 404], ['../web/CMakeCache.txt', 404],
        ['CMakeFiles/', 404], ['icons/', 404],
      ];
      for (const [path, expected] of cases) assert.equal(await status(path), expected, `GET /${path}`);
      const wasm = await fetch(new URL('fulcrum.wasm', url), { headers: { 'Accept-Encoding': 'br' } });
      assert.equal(wasm.headers.get('content-type'), 'application/wasm');
    },
  },
];

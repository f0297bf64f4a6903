// The browser tests of the web build: node web/tests/run.mjs [filter]
// Serves the site, build/site (or $FULCRUM_WEB_DIR) on 127.0.0.1 and plays it in Debian's headless
// Chromium. Prints one line per test and "N passed, N failed"; exits non-zero on a failure.
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.env.FULCRUM_WEB_DIR || join(here, '..', '..', 'build', 'site'));
const TEST_TIMEOUT = 120000;
const suites = ['site', 'page', 'picture', 'mouse', 'touch', 'progress', 'storage', 'tabs', 'app'];

async function main() {
  if (!existsSync(join(webDir, 'fulcrum.js')) || !existsSync(join(webDir, 'index.html'))) {
    console.error(`web tests: no web build in ${webDir}; run 'make web' first`);
    return 2;
  }
  const filter = process.argv[2] || '';
  const tests = [];
  for (const suite of suites) {
    const module = await import(`./${suite}.test.mjs`);
    for (const test of module.tests) if (`${suite}: ${test.name}`.includes(filter)) tests.push({ suite, ...test });
  }

  const server = await serve(webDir);
  const browser = await launch();
  let passed = 0, failed = 0;
  try {
    for (const test of tests) {
      const started = Date.now();
      const owned = [];
      // What a test opens (contexts, browsers) is closed after it, pass or fail.
      const own = (thing) => { owned.push(thing); return thing; };
      let timer;
      try {
        await Promise.race([
          test.run({ browser, url: server.url, own }),
          new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`timed out after ${TEST_TIMEOUT} ms`)), TEST_TIMEOUT); }),
        ]);
        passed++;
        console.log(`ok    ${test.suite}: ${test.name} (${Date.now() - started} ms)`);
      } catch (error) {
        failed++;
        console.log(`FAIL  ${test.suite}: ${test.name} (${Date.now() - started} ms)`);
        console.log(String(error && error.stack ? error.stack : error).replace(/^/gm, '      '));
      } finally {
        clearTimeout(timer);
        for (const thing of owned.reverse()) await thing.close().catch(() => {});
      }
    }
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

process.exitCode = await main();

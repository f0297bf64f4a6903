// The installable app: the manifest and icons, the service worker that keeps the game for
// offline play and lets a new build take over, a hidden page's sound, and a win kept when the
// page is closed at once. Each test serves a copy of the build of its own, so that it can take
// the network away or put a new build in place.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { appendFile, cp, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { decodePng } from './lib/png.mjs';
import { launchPersistent } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { mouseDrag, playToWin, settle, sleep, state, toCss, waitReady, watchConsole } from './lib/game.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..', '..');
const webDir = resolve(process.env.FULCRUM_WEB_DIR || join(root, 'build', 'site'));
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 };

// A copy of the build on a server of its own; both go when the test ends.
async function ownBuild(own) {
  const dir = await mkdtemp(join(tmpdir(), 'fulcrum-web-'));
  own({ close: () => rm(dir, { recursive: true, force: true }) });
  await cp(webDir, dir, { recursive: true });
  const server = own(await serve(dir));
  return { dir, server };
}

// Polls `predicate` (which may be async: waitForFunction would take its promise for true).
async function until(page, predicate, arg, what, timeout = 30000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (await page.evaluate(predicate, arg)) return;
    await sleep(100);
  }
  throw new Error(`timed out waiting until ${what}`);
}

// Waits until a service worker controls the page and its cache holds the whole build.
async function waitControlled(page) {
  await until(page, async () => {
    if (!navigator.serviceWorker.controller) return false;
    return (await caches.keys()).includes('fulcrum-' + window.fulcrum.build);
  }, null, 'a worker controls the page');
}

// The player picks a language in the settings (the list's item), as a person does.
async function chooseLanguage(page, item, language) {
  const click = async (name) => {
    const button = (await state(page)).buttons.find((b) => b.name === name);
    assert.ok(button, `a button ${name}`);
    const p = await toCss(page, button.screen);
    await page.mouse.click(p.x, p.y);
    await sleep(600);
  };
  await click('SettingsButton');
  await click('LanguageDropdown');
  await click(item);
  assert.equal((await state(page)).settings.language, language);
}

// The player picks Chinese, and the glyphs come in.
async function chooseChinese(page) {
  await chooseLanguage(page, 'Item4', 'Chinese');
  await waitHanIn(page);
}

function waitGlyphsIn(page, language) {
  return page.waitForFunction((name) => window.fulcrum.state().log.some((l) => l.text.includes(`the ${name} glyphs are in`)),
    language, { timeout: 20000, polling: 100 });
}

function waitHanIn(page) {
  return waitGlyphsIn(page, 'Chinese');
}

// Once the Cyrillic glyphs are in, Russian texts laid out from then on find every glyph: a glyph
// the atlas lacks is logged as a stand-in (once per character, and again after each merge). The
// settings window is opened anew, so that its texts are laid out after the merge.
async function expectCyrillicDrawn(page) {
  await waitGlyphsIn(page, 'Russian');
  const openWindows = (n) => page.waitForFunction((count) => window.fulcrum.state().windows.length === count, n,
    { timeout: 10000, polling: 50 });
  if ((await state(page)).windows.length > 0) {
    await page.keyboard.press('Escape');
    await openWindows(0);
  }
  const inAt = (await state(page)).log.findIndex((l) => l.text.includes('the Russian glyphs are in'));
  const button = (await state(page)).buttons.find((b) => b.name === 'SettingsButton');
  const p = await toCss(page, button.screen);
  await page.mouse.click(p.x, p.y);
  await openWindows(1);
  const frames = await page.evaluate(() => window.fulcrum.drawnFrames().frames);
  await page.waitForFunction((f) => window.fulcrum.drawnFrames().frames > f + 30, frames, { timeout: 20000, polling: 100 });
  const s = await state(page);
  assert.equal(s.settings.language, 'Russian');
  const after = s.log.slice(inAt).filter((l) => /stand-in/.test(l.text));
  assert.deepEqual(after, [], 'no Russian text draws a stand-in once the glyphs are in');
}

// The bytes of the Chinese glyphs in this build's cache, as hex SHA-256, or null.
function cachedHan(page) {
  return page.evaluate(async () => {
    const cache = await caches.open('fulcrum-' + window.fulcrum.build);
    const hit = await cache.match(new URL('fonts-han.atlas', location.href).href);
    if (!hit) return null;
    const hash = await crypto.subtle.digest('SHA-256', await hit.arrayBuffer());
    return Array.from(new Uint8Array(hash), (b) => b.toString(16).padStart(2, '0')).join('');
  });
}

function waitHanCached(page) {
  return until(page, async () => {
    const cache = await caches.open('fulcrum-' + window.fulcrum.build);
    return !!(await cache.match(new URL('fonts-han.atlas', location.href).href));
  }, null, 'the worker keeps the Chinese glyphs');
}

// The next build in `dir`: other bytes in the game's script (and, when asked, in the Chinese
// glyphs: bytes past the atlas's end, which its reader ignores), packaged again.
async function nextBuild(dir, label, { han = false } = {}) {
  await appendFile(join(dir, 'fulcrum.js'), `\n// ${label}\n`);
  if (han) await appendFile(join(dir, 'fonts-han.atlas'), label);
  execFileSync('python3', [join(root, 'scripts', 'web-package'), dir, '--out', dir, '--icons', join(dir, 'icons')], { stdio: 'pipe' });
  return (await readFile(join(dir, 'index.html'), 'utf8')).match(/name="fulcrum-build" content="(\w+)"/)[1];
}

const sha256 = async (path) => createHash('sha256').update(await readFile(path)).digest('hex');

export const tests = [
  {
    name: 'the manifest makes an installable portrait app with drawn icons, and the worker controls the page',
    async run({ browser, own }) {
      const { server } = await ownBuild(own);
      const context = own(await browser.newContext(PHONE));
      const page = await context.newPage();
      const problems = watchConsole(page);
      await page.goto(server.url);
      await waitReady(page);
      const href = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
      const response = await page.request.get(href);
      assert.equal(response.headers()['content-type'], 'application/manifest+json');
      const manifest = await response.json();
      for (const key of ['name', 'short_name', 'start_url', 'scope', 'theme_color', 'background_color'])
        assert.equal(typeof manifest[key], 'string', `the manifest names its ${key}`);
      assert.equal(manifest.display, 'standalone');
      assert.equal(manifest.orientation, 'portrait');
      const themeMeta = await page.evaluate(() => document.querySelector('meta[name=theme-color]').content);
      assert.equal(manifest.theme_color, themeMeta, 'the page and the app have one theme colour');
      const wanted = [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']];
      for (const [sizes, purpose] of wanted) {
        const icon = manifest.icons.find((i) => i.sizes === sizes && i.purpose === purpose);
        assert.ok(icon, `an icon of ${sizes} for ${purpose}`);
        const png = decodePng(await (await page.request.get(new URL(icon.src, href).href)).body());
        const side = Number(sizes.split('x')[0]);
        assert.equal(png.width, side);
        assert.equal(png.height, side);
        // Drawn, not blank: the sky and the pieces give it several colours.
        const colours = new Set();
        for (let i = 0; i < png.pixels.length; i += 4 * 97) colours.add(png.pixels.slice(i, i + 3).join());
        assert.ok(colours.size >= 4, `icon ${icon.src} is a drawing (${colours.size} colours)`);
        const corner = png.pixels[3];
        if (purpose === 'maskable') assert.equal(corner, 255, 'a maskable icon fills its corners');
        else assert.equal(corner, 0, 'the round-cornered icon is clear in its corners');
      }

      // A phone's home screen shows clear corners black: the touch icon is opaque throughout.
      const touchHref = await page.evaluate(() => document.querySelector('link[rel=apple-touch-icon]').href);
      const touch = decodePng(await (await page.request.get(touchHref)).body());
      assert.deepEqual([touch.width, touch.height], [180, 180]);
      for (let i = 3; i < touch.pixels.length; i += 4) assert.equal(touch.pixels[i], 255, 'the touch icon is opaque');

      await waitControlled(page);
      const worker = await page.evaluate(() => navigator.serviceWorker.controller.scriptURL);
      const build = await page.evaluate(() => window.fulcrum.build);
      assert.ok(worker.endsWith(`/sw.js?build=${build}`), `the worker of this build: ${worker}`);
      const cached = await page.evaluate(async () => {
        const cache = await caches.open('fulcrum-' + window.fulcrum.build);
        return (await cache.keys()).map((r) => new URL(r.url).pathname);
      });
      for (const file of ['/', '/fulcrum.js', '/fulcrum.wasm', '/fulcrum.data', '/manifest.webmanifest'])
        assert.ok(cached.includes(file), `${file} is kept for offline play: ${cached}`);
      assert.ok(!cached.includes('/fonts-han.atlas'), 'the Chinese glyphs wait until a player needs them');
      assert.ok(!cached.includes('/fonts-cyr.atlas'), 'so do the Cyrillic ones');
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'with the network gone, a reload starts the game from the worker at the saved level',
    async run({ browser, own }) {
      const { server } = await ownBuild(own);
      const context = own(await browser.newContext(PHONE));
      const page = await context.newPage();
      await page.goto(server.url);
      await waitReady(page);
      await waitControlled(page);
      const won = await playToWin(page, mouseDrag);
      await page.evaluate(() => new Promise((done) => {
        const wait = () => (window.fulcrum.syncing ? setTimeout(wait, 50) : done());
        wait();
      }));

      server.setOffline(true);
      const before = server.sent.size;
      await page.reload();
      await waitReady(page);
      const s = await state(page);
      assert.equal(s.level.id, won.level.id, 'the level reached, with no network');
      assert.equal(server.sent.size, before, 'nothing came from the server');
      assert.ok(s.spheres.length > 0, 'the level is built');
    },
  },
  {
    name: 'a new build takes over the cache on the next visit, and the save stays',
    async run({ own }) {
      const { dir, server } = await ownBuild(own);
      const profile = await mkdtemp(join(tmpdir(), 'fulcrum-profile-'));
      own({ close: () => rm(profile, { recursive: true, force: true }) });
      const visit = async () => {
        const context = own(await launchPersistent(profile, PHONE));
        const page = context.pages()[0] || (await context.newPage());
        await page.goto(server.url);
        await waitReady(page);
        return { context, page };
      };
      let { context, page } = await visit();
      await waitControlled(page);
      const oldBuild = await page.evaluate(() => window.fulcrum.build);
      const won = await playToWin(page, mouseDrag);
      await settle(page);
      await context.close();

      const newBuild = await nextBuild(dir, 'the next build');
      assert.notEqual(newBuild, oldBuild);

      ({ context, page } = await visit());  // the old build, from its cache; the browser finds the new one
      assert.equal(await page.evaluate(() => window.fulcrum.build), oldBuild, 'the visit starts from the cache');
      await until(page, async (name) => {
        const keys = await caches.keys();
        return keys.length === 1 && keys[0] === 'fulcrum-' + name;
      }, newBuild, 'the new build\'s cache is the only one', 60000);
      await page.reload();
      await waitReady(page);
      assert.equal(await page.evaluate(() => window.fulcrum.build), newBuild, 'the new build runs');
      const script = await page.evaluate(async () => (await (await fetch('fulcrum.js')).text()).endsWith('// the next build\n'));
      assert.ok(script, 'its files come from the new cache');
      assert.equal((await state(page)).level.id, won.level.id, 'the save is untouched');
    },
  },
  {
    name: 'the Chinese glyphs are fetched only once the player picks Chinese, and then kept offline',
    async run({ browser, own }) {
      const { server } = await ownBuild(own);
      const context = own(await browser.newContext(PHONE));
      const page = await context.newPage();
      const problems = watchConsole(page);
      await page.goto(server.url);
      await waitReady(page);
      await waitControlled(page);
      await settle(page);
      assert.ok(!server.sent.has('/fonts-han.atlas'), 'an English player never fetches them');
      assert.ok(!server.sent.has('/fonts-cyr.atlas'), 'nor the Cyrillic ones');
      await chooseChinese(page);
      assert.ok(server.sent.has('/fonts-han.atlas'));
      assert.ok(!server.sent.has('/fonts-cyr.atlas'), 'a Chinese player needs no Cyrillic glyphs');
      await waitHanCached(page);

      server.setOffline(true);
      await page.reload();
      await waitReady(page);
      await waitHanIn(page);
      assert.equal((await state(page)).settings.language, 'Chinese', 'the choice is saved');
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'a Russian player gets the Cyrillic glyphs: at the start of a Russian browser, and when an English player picks Russian',
    async run({ browser, own }) {
      const { server } = await ownBuild(own);
      for (const start of ['a Russian browser', 'an English player who picks Russian']) {
        const russian = start === 'a Russian browser';
        const context = own(await browser.newContext({ ...PHONE, locale: russian ? 'ru-RU' : 'en-GB' }));
        const page = await context.newPage();
        const problems = watchConsole(page);
        server.sent.clear();
        await page.goto(server.url);
        await waitReady(page);
        await settle(page);
        if (russian) {
          assert.equal((await state(page)).settings.language, 'Russian', start);
        } else {
          assert.ok(!server.sent.has('/fonts-cyr.atlas'), 'an English player does not fetch them');
          await chooseLanguage(page, 'Item1', 'Russian');
        }
        await expectCyrillicDrawn(page);
        assert.ok(server.sent.has('/fonts-cyr.atlas'), `${start}: fetched`);
        assert.ok(!server.sent.has('/fonts-han.atlas'), `${start}: no Chinese glyphs`);
        assert.deepEqual(problems, [], start);
        await context.close();
      }
    },
  },
  {
    name: 'updates carry a Chinese player\'s glyphs into the new cache (the old copy when unchanged), so she plays offline in Chinese',
    async run({ browser, own }) {
      const { dir, server } = await ownBuild(own);
      const context = own(await browser.newContext(PHONE));
      const page = await context.newPage();
      const problems = watchConsole(page);
      await page.goto(server.url);
      await waitReady(page);
      await waitControlled(page);
      await settle(page);
      await chooseChinese(page);
      await waitHanCached(page);

      for (const han of [false, true]) {
        const what = han ? 'changed glyphs' : 'the same glyphs';
        const build = await nextBuild(dir, `a build with ${what}`, { han });
        const fetched = server.sent.get('/fonts-han.atlas');
        await page.reload();  // the old build, from its cache; the new one installs meanwhile
        await waitReady(page);
        await until(page, async (name) => {
          const keys = await caches.keys();
          return keys.length === 1 && keys[0] === 'fulcrum-' + name;
        }, build, `the cache of the build with ${what} is the only one`, 60000);

        server.setOffline(true);
        await page.reload();
        await waitReady(page);
        assert.equal(await page.evaluate(() => window.fulcrum.build), build, `the build with ${what} runs`);
        await waitHanIn(page);
        assert.equal(await cachedHan(page), await sha256(join(dir, 'fonts-han.atlas')), `${what}: this build's bytes`);
        if (han) assert.ok(server.sent.get('/fonts-han.atlas') > fetched, 'changed glyphs come from the server');
        else assert.equal(server.sent.get('/fonts-han.atlas'), fetched, 'unchanged glyphs come from the old cache');
        server.setOffline(false);
      }
      const s = await state(page);
      assert.equal(s.settings.language, 'Chinese');
      // (The first frames, before the glyphs are in, draw stand-ins; the glyphs themselves never fail.)
      assert.deepEqual(s.log.filter((l) => /Chinese texts show stand-ins|their texts show stand-ins/.test(l.text)), []);
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'a hidden page suspends its sound and a page shown again resumes it',
    async run({ browser, own }) {
      const { server } = await ownBuild(own);
      const context = own(await browser.newContext(PHONE));
      const page = await context.newPage();
      await page.goto(server.url);
      await waitReady(page);
      await page.mouse.click(20, 400);  // the first touch lets the browser start the sound
      await page.waitForFunction(() => window.fulcrum.audio().includes('running'), null, { timeout: 10000, polling: 50 });
      // Headless Chromium keeps its one tab visible: the page is told it is hidden, as a
      // phone's browser tells it when the player switches away.
      const show = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      const syncs = await page.evaluate(() => window.fulcrum.syncs);
      await show(true);
      await page.waitForFunction(() => window.fulcrum.audio().every((s) => s === 'suspended'), null, { timeout: 5000, polling: 50 });
      await page.waitForFunction((n) => window.fulcrum.syncs > n, syncs, { timeout: 5000, polling: 50 });
      await show(false);
      await page.waitForFunction(() => window.fulcrum.audio().includes('running'), null, { timeout: 5000, polling: 50 });
    },
  },
  {
    name: 'a page closed right after a win keeps the level',
    async run({ browser, own }) {
      const { server } = await ownBuild(own);
      const context = own(await browser.newContext(PHONE));
      let page = await context.newPage();
      await page.goto(server.url);
      await waitReady(page);
      const won = await playToWin(page, mouseDrag);
      // No wait for the database; only for the page to be gone, which frees the one-tab lock
      // (a close that runs the unload handlers returns before the page has closed).
      const closed = page.waitForEvent('close');
      await page.close({ runBeforeUnload: true });
      await closed;

      page = await context.newPage();
      await page.goto(server.url);
      await waitReady(page);
      assert.equal((await state(page)).level.id, won.level.id);
    },
  },
];

// The page starts the game: no console error, the first level is built, the canvas covers the
// viewport at the device pixel ratio and is drawn.
import assert from 'node:assert/strict';
import { decodePng, shareOfColour } from './lib/png.mjs';
import { state, waitReady, watchConsole } from './lib/game.mjs';

const PAGE_BACKGROUND = [0x14, 0x1a, 0x22];

export const tests = [
  {
    name: 'the page loads without console errors and builds the first level',
    async run({ browser, url, own }) {
      const context = own(await browser.newContext({ viewport: { width: 540, height: 960 } }));
      const page = await context.newPage();
      const problems = watchConsole(page);
      await page.goto(url);
      await waitReady(page);
      const s = await state(page);
      assert.equal(typeof s.level?.id, 'number', 'the state names a level');
      assert.ok(s.level.count > 0, 'the level list is loaded');
      assert.ok(s.spheres.length > 0, 'the level has spheres');
      assert.ok(s.sticks.length > 0, 'the level has sticks');
      assert.ok(s.spheres.some((p) => p.draggable && !p.glued), 'a sphere waits to be dragged');
      for (const p of [...s.spheres.map((x) => x.screen), ...s.sticks.map((x) => x.screen)]) {
        assert.ok(p[0] >= 0 && p[0] <= 540 && p[1] >= 0 && p[1] <= 960, `point ${p} lies on the screen`);
      }
      const hidden = await page.evaluate(() => document.getElementById('status').hidden);
      assert.ok(hidden, 'the loading message is gone');
      await page.waitForTimeout(500);  // a few frames more, in case one of them fails
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'the drawing buffer is the canvas CSS size times the device pixel ratio, and is drawn',
    async run({ browser, url, own }) {
      const context = own(await browser.newContext({ viewport: { width: 400, height: 700 }, deviceScaleFactor: 2 }));
      const page = await context.newPage();
      await page.goto(url);
      await waitReady(page);
      const size = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight], ratio: devicePixelRatio };
      });
      assert.deepEqual(size, { width: 800, height: 1400, css: [400, 700], ratio: 2 });
      // The state's points are in the same pixels: the sticks span the drawing buffer's width.
      const s = await state(page);
      const xs = s.sticks.map((k) => k.screen[0]);
      assert.ok(Math.max(...xs) > 400, `sticks reach past the CSS width: ${xs}`);

      // The viewport changes (a phone turned, a window resized): the buffer follows.
      await page.setViewportSize({ width: 600, height: 500 });
      await page.waitForFunction(() => document.getElementById('canvas').width === 1200, null, { timeout: 5000 });
      assert.equal(await page.evaluate(() => document.getElementById('canvas').height), 1000);

      const shot = decodePng(await page.screenshot());
      const background = shareOfColour(shot, PAGE_BACKGROUND);
      assert.ok(background < 0.05, `the canvas is drawn over the page (${(background * 100).toFixed(1)}% page background)`);
    },
  },
  {
    name: 'the state hook answers null, and does not fail, until the game has started',
    async run({ browser, url, own }) {
      const context = own(await browser.newContext());
      const page = await context.newPage();
      const problems = watchConsole(page);
      // Ask from the first moment on, as a test harness polling for readiness does.
      await page.addInitScript(() => {
        window.__answers = { early: 0, late: 0, thrown: [] };
        const ask = () => {
          try {
            const s = window.fulcrum && window.fulcrum.state();
            if (s === null || s === undefined) window.__answers.early++;
            else window.__answers.late++;
          } catch (error) {
            window.__answers.thrown.push(String(error));
          }
          if (!window.fulcrum || !window.fulcrum.ready) setTimeout(ask, 1);
        };
        ask();
      });
      await page.goto(url);
      await waitReady(page);
      const answers = await page.evaluate(() => window.__answers);
      assert.deepEqual(answers.thrown, []);
      assert.ok(answers.early > 0, 'asked while loading');
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'the game speaks the browser\'s language',
    async run({ browser, url, own }) {
      for (const [locale, language] of [['fr-FR', 'French'], ['de', 'German'], ['ru-RU', 'Russian'], ['pt-BR', 'English']]) {
        const context = own(await browser.newContext({ locale }));
        const page = await context.newPage();
        await page.goto(url);
        await waitReady(page);
        assert.equal(await page.evaluate(() => navigator.language), locale);
        const s = await state(page);
        assert.equal(s.settings.language, language, `navigator.language ${locale}`);
        await context.close();
      }
    },
  },
  {
    name: 'a page whose game cannot start says so',
    async run({ browser, url, own }) {
      const context = own(await browser.newContext());
      const page = await context.newPage();
      await page.route('**/fulcrum.data', (route) => route.fulfill({ status: 404, body: 'gone' }));
      await page.goto(url);
      await page.waitForFunction(() => window.fulcrum.error, null, { timeout: 15000 });
      const shown = await page.evaluate(() => {
        const status = document.getElementById('status');
        return { visible: !status.hidden, text: status.textContent, ready: window.fulcrum.ready };
      });
      assert.ok(shown.visible, 'the message is shown');
      assert.match(shown.text, /cannot start|stopped/);
      assert.equal(shown.ready, false);
    },
  },
];

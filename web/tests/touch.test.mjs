// The game on a phone: a 390x844 viewport at three device pixels per CSS pixel, played by
// touch events (the browser's own, through the DevTools protocol).
import assert from 'node:assert/strict';
import { freeSpheres, settle, touchDrag, waitReady, watchConsole } from './lib/game.mjs';
import { nearestFreeStick } from './mouse.test.mjs';

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

async function openPhone(browser, url, own) {
  const context = own(await browser.newContext(PHONE));
  const page = await context.newPage();
  const problems = watchConsole(page);
  await page.goto(url);
  await waitReady(page);
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp, problems };
}

export const tests = [
  {
    name: 'on a phone the canvas draws at the device pixel ratio (at most 2) and a touch drag glues a sphere',
    async run({ browser, url, own }) {
      const { context, page, cdp, problems } = await openPhone(browser, url, own);
      const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
      assert.deepEqual(size, [780, 1688]);  // 390x844 at 3 device pixels, drawn at 2

      let s = await settle(page);
      const sphere = freeSpheres(s)[0];
      const stick = nearestFreeStick(s, sphere);
      await touchDrag(page, cdp, sphere.screen, stick.screen);
      s = await settle(page);
      assert.ok(s.sticks.find((k) => k.slot === stick.slot).occupied, `stick ${stick.slot} is occupied`);
      assert.equal(s.spheres.find((p) => p.index === sphere.index).stick, stick.slot);
      // The page itself did not move: no scroll, no zoom.
      const view = await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]);
      assert.deepEqual(view, [0, 0, 1]);
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'the safe-area insets reach the engine in drawing-buffer pixels',
    async run({ browser, url, own }) {
      const { page } = await openPhone(browser, url, own);
      assert.deepEqual(await page.evaluate(() => window.fulcrum.screen()),
        { width: 780, height: 1688, safeArea: [0, 0, 780, 1688] });  // 3 device pixels, drawn at 2
      // A notched phone: headless Chromium has no insets of its own, so the page's probe of
      // env(safe-area-inset-*) is given them; then the viewport changes height (the browser's
      // bar shows), and the page measures again.
      await page.addStyleTag({ content: '#safe-area { padding: 47px 10px 34px 5px !important; }' });
      await page.setViewportSize({ width: 390, height: 800 });
      await page.waitForFunction(() => window.fulcrum.screen().height === 1600, null, { timeout: 5000 });
      assert.deepEqual((await page.evaluate(() => window.fulcrum.screen())).safeArea,
        [10, 94, 780 - 10 - 20, 1600 - 94 - 68]);
    },
  },
  {
    name: 'a cancelled touch lets go of the pointer, and the next touch drags again',
    async run({ browser, url, own }) {
      const { context, page, cdp } = await openPhone(browser, url, own);
      let s = await settle(page);
      const [first] = freeSpheres(s);
      const stick = nearestFreeStick(s, first);
      // 50 CSS pixels up: clear of every stick.
      await touchDrag(page, cdp, first.screen, [first.screen[0], first.screen[1] - 100], { cancel: true });
      s = await settle(page);
      assert.ok(!s.spheres.find((p) => p.index === first.index).glued, 'a cancelled drag glues nothing');

      const sphere = freeSpheres(s).find((p) => p.index === first.index) || freeSpheres(s)[0];
      await touchDrag(page, cdp, sphere.screen, nearestFreeStick(s, sphere).screen);
      s = await settle(page);
      assert.ok(s.spheres.find((p) => p.index === sphere.index).glued, `the next drag glues (stick ${stick.slot} was nearest before)`);
    },
  },
];

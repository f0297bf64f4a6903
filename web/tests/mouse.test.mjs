// A sphere dragged by mouse from its screen point onto a free stick glues there, and the
// verdict follows the turning moments.
import assert from 'node:assert/strict';
import { freeSpheres, mouseDrag, settle, state, waitReady, watchConsole } from './lib/game.mjs';

// The verdict the game's balance rule gives for the sticks' loads.
export function expectedVerdict(s) {
  let left = 0, right = 0;
  for (const k of s.sticks) {
    if (!k.occupied) continue;
    if (k.length < 0) left -= k.length * k.mass;
    else right += k.length * k.mass;
  }
  return left > right ? 'left' : left < right ? 'right' : 'balance';
}

export function nearestFreeStick(s, sphere) {
  const free = s.sticks.filter((k) => k.active && !k.occupied);
  const d = (k) => Math.hypot(k.screen[0] - sphere.screen[0], k.screen[1] - sphere.screen[1]);
  return free.reduce((best, k) => (d(k) < d(best) ? k : best));
}

export const tests = [
  {
    name: 'a sphere dragged by mouse onto a free stick glues and the verdict follows',
    async run({ browser, url, own }) {
      // A high-density desktop screen: the page's CSS pixels are not the game's pixels.
      const context = own(await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 2 }));
      const page = await context.newPage();
      const problems = watchConsole(page);
      await page.goto(url);
      await waitReady(page);
      let s = await settle(page);
      const sphere = freeSpheres(s)[0];
      const stick = nearestFreeStick(s, sphere);
      const verdictBefore = s.verdict;

      await mouseDrag(page, sphere.screen, stick.screen);
      s = await settle(page);
      const glued = s.sticks.find((k) => k.slot === stick.slot);
      assert.ok(glued.occupied, `stick ${stick.slot} is occupied`);
      assert.equal(glued.mass, sphere.mass, 'the stick carries the sphere');
      const placed = s.spheres.find((p) => p.index === sphere.index);
      assert.ok(placed.glued, 'the sphere is glued');
      assert.equal(placed.stick, stick.slot);
      assert.equal(s.verdict, expectedVerdict(s));
      if (verdictBefore === 'balance' && s.level.id === 0) assert.notEqual(s.verdict, 'balance', 'one loaded arm tips the plank');
      assert.deepEqual(problems, []);
    },
  },
];

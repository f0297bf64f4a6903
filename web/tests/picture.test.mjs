// The first level as the browser shows it, checked by content where the state document places
// things: the sky, the plank's wood under the sticks, every sphere in its mass's colour with the
// mass printed on it, and the text of the HUD's level label. The pictures stay in build/ for
// people to look at.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brightness, colourDistance, decodePng, hueAngle, pixelAt, rgb } from './lib/png.mjs';
import { settle, sleep, waitReady, watchConsole } from './lib/game.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const PICTURES = resolve(process.env.FULCRUM_PICTURES_DIR || join(here, '..', '..', 'build', 'web-pictures'));

// The game's own colours: the sky's top (the scene look), the plank's wood (the authored
// values) and the sphere kinds by mass.
const SKY_TOP = rgb(0x6cb6ec);
const WOOD = rgb(0xc98d4f);
const SPHERES = { 1: rgb(0xf0e442), 2: rgb(0x56b4e9), 3: rgb(0xd55e00), 4: rgb(0x009e73), 5: rgb(0xcc79a7), 6: rgb(0x1f3a93) };

// A desktop-sized page and a phone at twice the pixels: the state's points are drawing-buffer
// pixels, the picture is in CSS pixels.
const SCREENS = [
  { name: 'desktop', viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 },
  { name: 'phone', viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
];

const stick = (s, slot) => s.sticks.find((k) => k.slot === slot);

// The first row under `from` (within `reach` pixels) whose pixel has the colour's hue.
function findBelow(picture, from, reach, colour) {
  for (let dy = 0; dy <= reach; dy++) {
    const p = pixelAt(picture, from[0], from[1] + dy);
    if (hueAngle(p, colour) < 0.12 && brightness(p) > 50) return dy;
  }
  return -1;
}

// Samples left and right of a sphere's centre, clear of the mass printed on it and of its peg.
function bodySamples(picture, centre, radius, colour) {
  let matches = 0;
  for (const degrees of [-25, 0, 25, 155, 180, 205]) {
    const a = (degrees * Math.PI) / 180;
    const p = pixelAt(picture, centre[0] + 0.82 * radius * Math.cos(a), centre[1] + 0.82 * radius * Math.sin(a));
    if (hueAngle(p, colour) < 0.25) matches++;
  }
  return matches;
}

// Share of the pixels near a sphere's centre that are not its colour: the printed mass.
function labelShare(picture, centre, radius, colour) {
  let other = 0, all = 0;
  const r = Math.floor(0.3 * radius);
  for (let dy = -r; dy <= r; dy++) {
    for (let dx = -r; dx <= r; dx++, all++) {
      const p = pixelAt(picture, centre[0] + dx, centre[1] + dy);
      if (hueAngle(p, colour) > 0.3 || colourDistance(p, colour) > 220) other++;
    }
  }
  return all ? other / all : 0;
}

// Share of a rectangle's pixels that stand out from its background (its colour at the left edge).
function inkShare(picture, [x, y, width, height]) {
  const x0 = Math.ceil(x) + 3, y0 = Math.ceil(y) + 3, x1 = Math.floor(x + width) - 3, y1 = Math.floor(y + height) - 3;
  assert.ok(x1 - x0 > 10 && y1 - y0 > 10, `the label's rectangle ${[x, y, width, height]} is too small`);
  const paper = pixelAt(picture, x0 + 1, (y0 + y1) / 2);
  let ink = 0, all = 0;
  for (let py = y0; py < y1; py++) for (let px = x0; px < x1; px++, all++) ink += colourDistance(pixelAt(picture, px, py), paper) > 150;
  return ink / all;
}

async function open(browser, url, own, screen) {
  const { name, ...options } = screen;
  const context = own(await browser.newContext(options));
  const page = await context.newPage();
  const problems = watchConsole(page);
  await page.goto(url);
  await waitReady(page);
  return { page, problems };
}

// The page once the spheres are at rest, its state and the level label's place, in CSS pixels;
// the picture is kept under `name`.
async function picture(page, name) {
  const s = await settle(page);
  await sleep(300);  // a few frames after the spheres came to rest
  const [ratio, label] = await page.evaluate(() => [window.devicePixelRatio, window.fulcrum.rect('LevelText')]);
  const png = await page.screenshot({ scale: 'css' });
  mkdirSync(PICTURES, { recursive: true });
  writeFileSync(join(PICTURES, `${name}.png`), png);
  const css = (p) => [p[0] / ratio, p[1] / ratio];
  return { picture: decodePng(png), s, css, label: label && label.map((v) => v / ratio) };
}

// Every part of the first level where the state document places it.
function expectFirstLevel({ picture, s, css, label }) {
  // The top row is sky, but where the corner buttons and the label stand.
  let sky = 0, row = 0;
  for (let x = 0; x < picture.width; x += 4, row++) sky += colourDistance(pixelAt(picture, x, 2), SKY_TOP) <= 30;
  assert.ok(sky / row > 0.6, `the top row is ${((100 * sky) / row).toFixed(0)}% sky; at its middle ${pixelAt(picture, picture.width / 2, 2)}`);

  // The board under the sticks, between neighbouring pegs of each arm.
  const unit = Math.hypot(...[0, 1].map((i) => css(stick(s, 5).screen)[i] - css(stick(s, 4).screen)[i]));
  assert.ok(unit > 20, `sticks ${unit} px apart: too small to check`);
  for (const [left, right] of [[0, 1], [1, 2], [4, 5], [5, 6]]) {
    const a = css(stick(s, left).screen), b = css(stick(s, right).screen);
    const middle = [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2];
    assert.ok(findBelow(picture, middle, 1.2 * unit, WOOD) >= 0, `no wood under the sticks ${left} and ${right} (${middle})`);
  }

  // Every sphere in its mass's colour, its mass printed on it, nothing over it.
  const radius = 0.4 * unit;
  assert.ok(s.spheres.length > 0, 'the level has spheres');
  for (const sphere of s.spheres) {
    const at = css(sphere.screen), colour = SPHERES[sphere.mass];
    assert.ok(colour, `a sphere of mass ${sphere.mass}`);
    const body = bodySamples(picture, at, radius, colour);
    assert.ok(body >= 5, `sphere ${sphere.index} (mass ${sphere.mass}) at ${at}: ${body} of 6 samples in its colour, one is ${pixelAt(picture, at[0] - 0.82 * radius, at[1])}`);
    const printed = labelShare(picture, at, radius, colour);
    assert.ok(printed > 0.08, `no mass printed on sphere ${sphere.index} (${printed.toFixed(2)})`);
    assert.ok(printed < 0.9, `sphere ${sphere.index} is hidden under something (${printed.toFixed(2)})`);
  }

  // The HUD's level label shows its text.
  assert.ok(s.hud.levelText, 'the HUD names the level');
  assert.ok(label, 'the HUD has a LevelText label');
  const ink = inkShare(picture, label);
  assert.ok(ink > 0.03, `the label "${s.hud.levelText}" shows no text (${(ink * 100).toFixed(1)}% ink)`);
  assert.ok(ink < 0.6, `the label's rectangle is flooded (${(ink * 100).toFixed(1)}% ink)`);
}

export const tests = [
  ...SCREENS.map((screen) => ({
    name: `the first level is drawn (${screen.name}): sky, plank, spheres with their masses, the level label`,
    async run({ browser, url, own }) {
      const { page, problems } = await open(browser, url, own, screen);
      const shot = await picture(page, `first_level-${screen.name}`);
      assert.equal(shot.picture.width, screen.viewport.width);
      assert.equal(shot.picture.height, screen.viewport.height);
      expectFirstLevel(shot);
      assert.deepEqual(problems, []);
    },
  })),
  {
    name: 'a WebGL context the browser takes away and gives back is drawn on again',
    async run({ browser, url, own }) {
      const { page, problems } = await open(browser, url, own, SCREENS[0]);
      // Calls the browser refuses (objects of the old context handed to the new one) are warnings.
      const refused = [];
      page.on('console', (message) => { if (/WebGL: INVALID/.test(message.text())) refused.push(message.text()); });
      const lost = await page.evaluate(() => new Promise((resolve) => {
        const canvas = document.getElementById('canvas');
        window.__loseContext = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
        canvas.addEventListener('webglcontextlost', () => resolve(true), { once: true });
        window.__loseContext.loseContext();
      }));
      assert.ok(lost);
      await sleep(300);
      const during = await page.evaluate(() => window.fulcrum.state());
      assert.equal(during.level.id, 0, 'the game plays on while nothing can be drawn');
      await page.evaluate(() => new Promise((resolve) => {
        document.getElementById('canvas').addEventListener('webglcontextrestored', () => resolve(), { once: true });
        window.__loseContext.restoreContext();
      }));
      expectFirstLevel(await picture(page, 'first_level-restored'));
      assert.deepEqual(problems, []);
      assert.deepEqual(refused.slice(0, 3), []);
    },
  },
];

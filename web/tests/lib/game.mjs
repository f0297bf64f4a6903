// Playing the web build as a person would: pointer events at the points the state document
// names. Its points are drawing-buffer pixels; the page takes CSS pixels (÷ the canvas's drawing pixels per CSS pixel).

export const READY_TIMEOUT = 30000;

// Console errors and uncaught exceptions of a page, from its first load on.
export function watchConsole(page) {
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console.error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  return problems;
}

export async function waitReady(page, timeout = READY_TIMEOUT) {
  await page.waitForFunction(() => window.fulcrum && (window.fulcrum.ready || window.fulcrum.error), null, {
    timeout, polling: 50,
  });
  const error = await page.evaluate(() => window.fulcrum.error);
  if (error) throw new Error(`the page reports: ${error}`);
}

export function state(page) {
  return page.evaluate(() => window.fulcrum.state());
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until the plank and the spheres stop moving (tweens end), at most `timeout` ms.
export async function settle(page, timeout = 5000) {
  const key = (s) => JSON.stringify([s.plank?.angle, (s.spheres || []).map((p) => p.screen), s.level]);
  let last = key(await state(page));
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    await sleep(250);
    const now = key(await state(page));
    if (now === last) break;
    last = now;
  }
  return state(page);
}

export async function toCss(page, point) {
  // The canvas's own drawing pixels per CSS pixel: the device's ratio, capped by the game.
  const ratio = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return canvas && canvas.clientWidth ? canvas.width / canvas.clientWidth : window.devicePixelRatio;
  });
  return { x: point[0] / ratio, y: point[1] / ratio };
}

// Press on `from`, move there in steps, rest a moment (the physics steps must see the sphere
// at its place before the release), release.
export async function mouseDrag(page, from, to, steps = 15) {
  const a = await toCss(page, from);
  const b = await toCss(page, to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await sleep(50);
  await page.mouse.move(b.x, b.y, { steps });
  await sleep(150);
  await page.mouse.up();
  await sleep(100);
}

// The same drag by one finger, through the browser's own touch events.
export async function touchDrag(page, cdp, from, to, { steps = 15, cancel = false } = {}) {
  const a = await toCss(page, from);
  const b = await toCss(page, to);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [],
  });
  await touch('touchStart', a);
  await sleep(50);
  for (let i = 1; i <= steps; i++) {
    await touch('touchMove', { x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps });
    await sleep(16);
  }
  await sleep(150);
  await touch(cancel ? 'touchCancel' : 'touchEnd');
  await sleep(100);
}

export const freeSpheres = (s) => s.spheres.filter((p) => p.draggable && !p.glued);
export const activeSticks = (s) => s.sticks.filter((k) => k.active);
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);

// Where a sphere must be let go to land on `slot`: the stick itself, or the top of the stack
// already on it.
export function dropPoint(s, slot) {
  const stick = s.sticks.find((k) => k.slot === slot);
  if (!stick.occupied) return stick.screen;
  const stack = s.spheres.filter((p) => p.stick === slot);
  if (!stack.length) return stick.screen;
  return stack.reduce((top, p) => (p.screen[1] < top.screen[1] ? p : top)).top;
}

// The game's balance rule: both arms carry weight and their turning moments are equal.
// Returns the moves [{index, slot}] of the fewest spheres (then the shortest drags) that
// balance the plank, or null when none do.
export function solve(s) {
  const sticks = activeSticks(s);
  const spheres = freeSpheres(s).slice(0, 7);
  const base = { left: 0, right: 0 };
  for (const k of sticks) {
    if (k.length < 0) base.left -= k.length * k.mass;
    else base.right += k.length * k.mass;
  }
  let best = null;
  const choice = new Array(spheres.length).fill(-1);
  const visit = (i, left, right, placed, travel) => {
    if (best && (placed > best.placed || (placed === best.placed && travel >= best.travel))) return;
    if (i === spheres.length) {
      if (left > 0 && right > 0 && Math.abs(left - right) < 1e-6) {
        best = { placed, travel, moves: choice.map((c, j) => (c < 0 ? null : { index: spheres[j].index, slot: sticks[c].slot })).filter(Boolean) };
      }
      return;
    }
    visit(i + 1, left, right, placed, travel);
    for (let c = 0; c < sticks.length; c++) {
      const k = sticks[c];
      const moment = Math.abs(k.length) * spheres[i].mass;
      choice[i] = c;
      visit(i + 1, left + (k.length < 0 ? moment : 0), right + (k.length > 0 ? moment : 0), placed + 1,
        travel + distance(spheres[i].screen, k.screen));
      choice[i] = -1;
    }
  };
  visit(0, base.left, base.right, 0, 0);
  return best ? best.moves : null;
}

// Plays the current level to a win with `drag(page, from, to)`; returns the state after it.
export async function playToWin(page, drag, timeout = 20000) {
  let s = await settle(page);
  const startLevel = s.level.id;
  const moves = solve(s);
  if (!moves) throw new Error(`no balancing moves for level ${startLevel}`);
  for (const move of moves) {
    const sphere = s.spheres.find((p) => p.index === move.index);
    await drag(page, sphere.screen, dropPoint(s, move.slot));
    s = await settle(page);
    if (s.level.id !== startLevel) return s;
    const placed = s.spheres.find((p) => p.index === move.index);
    if (!placed.glued) throw new Error(`sphere ${move.index} did not glue on stick ${move.slot}`);
  }
  const end = Date.now() + timeout;
  while (Date.now() < end && s.level.id === startLevel) {
    await sleep(200);
    s = await state(page);
  }
  if (s.level.id === startLevel) throw new Error(`level ${startLevel} balanced but not won (verdict ${s.verdict})`);
  return s;
}

// Waits until every write of the data folder has reached the browser's database.
export async function waitStored(page, after, timeout = 10000) {
  await page.waitForFunction((n) => window.fulcrum.syncs > n && !window.fulcrum.syncing, after, { timeout, polling: 50 });
}

// The files the browser's database holds for the game's data folder (IDBFS keeps one
// database per mount point, its files in the store FILE_DATA, keyed by path).
export function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(new Error('cannot open the database'));
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve([]);
      const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => resolve(keys.result.map(String));
      keys.onerror = () => reject(new Error('cannot read the database'));
    };
  }));
}

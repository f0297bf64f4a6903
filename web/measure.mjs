// Figures of the web build: node web/measure.mjs [--loads N] [--json]
// Payload (raw and gzip), time from navigation to window.fulcrum.ready and to the first drawn
// frame (median of N fresh loads in headless Chromium), and the engine's in-page frame time
// over 600 frames of a level in play (median and 99th percentile).
import { readFileSync, existsSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from './tests/lib/browser.mjs';
import { serve } from './tests/lib/server.mjs';
import { freeSpheres, mouseDrag, settle, waitReady } from './tests/lib/game.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.env.FULCRUM_WEB_DIR || join(here, '..', 'build', 'web'));
const args = process.argv.slice(2);
const loads = Number(args[args.indexOf('--loads') + 1]) || 5;
const asJson = args.includes('--json');

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const percentile = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1)];
};
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

function payload() {
  const files = ['index.html', 'fulcrum.js', 'fulcrum.wasm', 'fulcrum.data'];
  const rows = files.filter((f) => existsSync(join(webDir, f))).map((file) => {
    const body = readFileSync(join(webDir, file));
    return { file, raw: body.length, gzip: gzipSync(body, { level: 9 }).length };
  });
  const total = rows.reduce((t, r) => ({ raw: t.raw + r.raw, gzip: t.gzip + r.gzip }), { raw: 0, gzip: 0 });
  return { files: rows, total };
}

async function loadTimes(browser, url) {
  const ready = [], firstFrame = [], marks = [];
  for (let i = 0; i < loads; i++) {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });  // cold: no cache, no saves
    const page = await context.newPage();
    await page.goto(url);
    await waitReady(page);
    const t = await page.evaluate(() => [window.fulcrum.readyAt, window.fulcrum.firstFrameAt, window.fulcrum.marks || {}]);
    ready.push(t[0]);
    if (typeof t[1] === 'number') firstFrame.push(t[1]);
    marks.push(t[2]);
    await context.close();
  }
  // Median time of each start-up step: runtime and assets (main), saves read (storage),
  // content booted (booted), first level built (ready).
  const steps = {};
  for (const name of ['main', 'storage', 'booted']) {
    const at = marks.map((m) => m[name]).filter((x) => typeof x === 'number');
    if (at.length) steps[name] = median(at);
  }
  return { ready, firstFrame, steps };
}

async function frameTimes(browser, url) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  await page.goto(url);
  await waitReady(page);
  const s = await settle(page);
  // The browser's own frames from here on: their count says when the game's 600 are in (a
  // software rasteriser draws fewer than 60 a second), their spacing what a frame really costs.
  const started = await page.evaluate(() => {
    const intervals = (window.__intervals = []);
    let last = performance.now();
    const tick = (now) => { intervals.push(now - last); last = now; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
    return last;
  });
  const sphere = freeSpheres(s)[0];
  if (sphere) await mouseDrag(page, sphere.screen, s.sticks[Math.floor(s.sticks.length / 2)].screen);
  await page.waitForFunction(() => window.__intervals.length > 605, null, { timeout: 120000, polling: 250 });
  const [times, intervals, elapsed] = await page.evaluate(
    (t0) => [window.fulcrum.frameTimes(), window.__intervals.slice(-600), performance.now() - t0], started);
  await context.close();
  return { times, intervals, elapsed };
}

const server = await serve(webDir);
const browser = await launch();
try {
  const size = payload();
  const { ready, firstFrame, steps } = await loadTimes(browser, server.url);
  const frames = await frameTimes(browser, server.url);
  const result = {
    payload: size,
    readyMs: { median: median(ready), all: ready, steps },
    firstFrameMs: firstFrame.length ? { median: median(firstFrame), all: firstFrame } : null,
    frameMs: { count: frames.times.length, median: median(frames.times), p99: percentile(frames.times, 99) },
    frameIntervalMs: { count: frames.intervals.length, median: median(frames.intervals), p99: percentile(frames.intervals, 99) },
  };
  if (asJson) {
    console.log(JSON.stringify(result));
  } else {
    console.log('payload (raw, gzip -9):');
    for (const r of size.files) console.log(`  ${r.file.padEnd(14)} ${kb(r.raw).padStart(10)} ${kb(r.gzip).padStart(10)}`);
    console.log(`  ${'total'.padEnd(14)} ${kb(size.total.raw).padStart(10)} ${kb(size.total.gzip).padStart(10)}`);
    console.log(`navigation to ready:       median ${result.readyMs.median.toFixed(0)} ms of ${loads} loads (${ready.map((x) => x.toFixed(0)).join(', ')})`);
    const stepText = Object.entries(steps).map(([k, v]) => `${k} ${v.toFixed(0)}`).join(', ');
    if (stepText) console.log(`  start-up steps (median ms): ${stepText}, ready ${result.readyMs.median.toFixed(0)}`);
    if (result.firstFrameMs) console.log(`navigation to first frame: median ${result.firstFrameMs.median.toFixed(0)} ms`);
    console.log(`engine frame time:         median ${result.frameMs.median.toFixed(3)} ms, p99 ${result.frameMs.p99.toFixed(3)} ms over ${result.frameMs.count} frames (update and draw calls)`);
    const every = result.frameIntervalMs;
    console.log(`browser frame interval:    median ${every.median.toFixed(1)} ms, p99 ${every.p99.toFixed(1)} ms over ${every.count} frames (with the rasterising)`);
  }
} finally {
  await browser.close();
  await server.close();
}

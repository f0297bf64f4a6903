// Figures of the web build, beside a minimal Emscripten WebGL page built in the same run
// (web/minimal): node web/measure.mjs [--loads N] [--audits N] [--steady SECONDS] [--steady-rounds N]
// [--steady-only] [--bytes] [--json]
//
// - payload: every file an English player's browser fetches on a first visit (the page, the
//   game, its data, the manifest, the icons, the service worker and what it keeps for offline
//   play), each counted once, raw, gzip -9 and Brotli -q 11 (the copies the servers send);
// - navigation to window.fulcrum.ready (median of N fresh loads in headless Chromium), as is
//   and with the CPU slowed 4x (a mid-range phone), for the game and for the minimal page;
// - the engine's in-page frame time over the frames of a level in play, as is and slowed 4x;
// - steady play: the GPU process's CPU time per second of a level in play after a move (the
//   page left alone), and the frames per second the page was given, for both pages (median of
//   --steady-rounds rounds, the pages taking turns), with the game's share of frames drawn and
//   its draw calls per drawn frame; beside them, a bare canvas at the game's size and with its
//   context attributes that shows a new frame every frame (what showing frames costs at all);
// - the mobile page audit (web/audit.mjs, N runs) on the game and on a page of one line of text.
// At the end, one table: figure, the game, the reference in the same run, and their ratio.
// --bytes measures the payload only (one first visit of each page), for quick comparisons.
import { readFileSync, existsSync, mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { audit } from './audit.mjs';
import { launch } from './tests/lib/browser.mjs';
import { serve } from './tests/lib/server.mjs';
import { freeSpheres, mouseDrag, settle, sleep, waitReady } from './tests/lib/game.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.env.FULCRUM_WEB_DIR || join(here, '..', 'build', 'site'));
const minimalDir = resolve(process.env.FULCRUM_MINIMAL_DIR || join(here, '..', 'build', 'web-minimal'));
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const loads = option('--loads', 5) || 5;
const audits = option('--audits', 5);  // 0 skips the page audit
const steadySeconds = option('--steady', 5) || 5;
const steadyRounds = option('--steady-rounds', 3) || 3;
const steadyOnly = args.includes('--steady-only');  // only the steady-play figures, while iterating
const asJson = args.includes('--json');
const bytesOnly = args.includes('--bytes');
const VIEWPORT = { width: 390, height: 844 };

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const percentile = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1)];
};
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const size = (path) => (existsSync(path) ? readFileSync(path).length : null);

// The files a first visit fetched (the server's log), with the sizes of their copies.
function payload(dir, paths) {
  const files = [...paths].sort().map((path) => {
    const file = join(dir, path.endsWith('/') ? path + 'index.html' : path);
    const raw = size(file);
    return { file: path, raw, gzip: size(file + '.gz') ?? raw, brotli: size(file + '.br') ?? raw };
  });
  const total = files.reduce((t, r) => ({ raw: t.raw + r.raw, gzip: t.gzip + r.gzip, brotli: t.brotli + r.brotli }),
    { raw: 0, gzip: 0, brotli: 0 });
  return { files, total };
}

function printPayload(p, minimalPayload) {
  const q = minimalPayload.total;
  console.log('payload of a first visit (raw, gzip -9, Brotli -q 11):');
  for (const f of p.files) console.log(`  ${f.file.padEnd(28)} ${kb(f.raw).padStart(10)} ${kb(f.gzip).padStart(10)} ${kb(f.brotli).padStart(10)}`);
  console.log(`  ${'total'.padEnd(28)} ${kb(p.total.raw).padStart(10)} ${kb(p.total.gzip).padStart(10)} ${kb(p.total.brotli).padStart(10)}`);
  console.log(`  ${'minimal WebGL page'.padEnd(28)} ${kb(q.raw).padStart(10)} ${kb(q.gzip).padStart(10)} ${kb(q.brotli).padStart(10)}   (game/minimal Brotli ${(p.total.brotli / q.brotli).toFixed(1)}x)`);
}

async function openPage(browser, url, throttle) {
  const context = await browser.newContext({ viewport: VIEWPORT });  // cold: no cache, no saves
  const page = await context.newPage();
  if (throttle > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  }
  await page.goto(url);
  await waitReady(page, 60000);
  return { context, page };
}

async function readyTimes(browser, url, throttle) {
  const ready = [], steps = [];
  for (let i = 0; i < loads; i++) {
    const { context, page } = await openPage(browser, url, throttle);
    const [at, marks] = await page.evaluate(() => [window.fulcrum.readyAt, window.fulcrum.marks || {}]);
    ready.push(at);
    steps.push(marks);
    await context.close();
  }
  // Median time of each start-up step: the page holds the one-tab lock (lock) and has read the
  // saves (read) while the runtime and assets come (main), the programs handed to the GPU process
  // (renderer, while the saves are still read), the saves in place (storage), sound set up (audio), levels and sounds loaded
  // (content), the scene built (booted), the programs checked and the renderer ready (shaders),
  // first level built and drawn (ready).
  const medians = {};
  for (const name of ['lock', 'read', 'main', 'renderer', 'storage', 'audio', 'content', 'booted', 'shaders']) {
    const at = steps.map((m) => m[name]).filter((x) => typeof x === 'number');
    if (at.length) medians[name] = median(at);
  }
  return { median: median(ready), all: ready, steps: medians };
}

// A first visit, kept open until the service worker has kept the build: what it fetched.
async function firstVisit(browser, server) {
  server.sent.clear();
  const { context, page } = await openPage(browser, server.url, 1);
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null,
    { timeout: 30000, polling: 100 });
  await sleep(500);
  const paths = [...server.sent.keys()];
  await context.close();
  return paths;
}

async function frameTimes(browser, url, throttle, frames) {
  const { context, page } = await openPage(browser, url, throttle);
  const s = await settle(page);
  await page.evaluate(() => {
    const intervals = (window.__intervals = []);
    let last = performance.now();
    const tick = (now) => { intervals.push(now - last); last = now; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
    return last;
  });
  const sphere = freeSpheres(s)[0];
  if (sphere) await mouseDrag(page, sphere.screen, s.sticks[Math.floor(s.sticks.length / 2)].screen);
  await page.waitForFunction((n) => window.__intervals.length > n + 5, frames, { timeout: 240000, polling: 250 });
  const [times, intervals] = await page.evaluate(
    (n) => [window.fulcrum.frameTimes().slice(-n), window.__intervals.slice(-n)], frames);
  await context.close();
  const stat = (xs) => ({ count: xs.length, median: median(xs), p99: percentile(xs, 99) });
  return { engine: stat(times), interval: stat(intervals) };
}

// CPU seconds the browser's GPU process has used so far (all of them, should there be more).
async function gpuSeconds(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  return processInfo.filter((p) => p.type.toLowerCase() === 'gpu').reduce((t, p) => t + p.cpuTime, 0);
}

// A page in steady play: after a move (the game: a sphere dragged onto a stick) and two seconds
// to settle, the GPU process's CPU ms per second and the animation frames per second; for the
// game also the share of frames it drew and its draw calls per frame drawn.
async function steadyPlay(browser, url, isGame) {
  const { context, page } = await openPage(browser, url, 1);
  if (isGame) {
    const s = await settle(page);
    const sphere = freeSpheres(s)[0];
    if (sphere) await mouseDrag(page, sphere.screen, s.sticks[Math.floor(s.sticks.length / 2)].screen);
  }
  await sleep(2000);
  const cdp = await browser.newBrowserCDPSession();
  const count = () => page.evaluate(() => new Promise((done) => {
    if (!window.__frames) { window.__frames = 0; const tick = () => { window.__frames++; requestAnimationFrame(tick); }; requestAnimationFrame(tick); }
    requestAnimationFrame(() => done([window.__frames, performance.now(), window.fulcrum.drawnFrames ? window.fulcrum.drawnFrames() : null]));
  }));
  await count();
  await sleep(500);
  const [f0, t0, d0] = await count();
  const g0 = await gpuSeconds(cdp);
  await sleep(steadySeconds * 1000);
  const [f1, t1, d1] = await count();
  const g1 = await gpuSeconds(cdp);
  await cdp.detach();
  await context.close();
  const seconds = (t1 - t0) / 1000;
  const result = { gpuMsPerSecond: ((g1 - g0) * 1000) / seconds, fps: (f1 - f0) / seconds };
  if (d0 && d1 && d1.frames > d0.frames) {
    const drawn = d1.drawn - d0.drawn;
    result.drawnShare = drawn / (d1.frames - d0.frames);
    result.callsPerDrawn = drawn > 0 ? (d1.drawCalls - d0.drawCalls) / drawn : 0;
  }
  return result;
}

// Median of each figure over rounds of steady play in which the pages take turns (the
// machine's load drifts; the pages of a round see about the same).
async function steadyRoundsOf(browser, pages) {
  const rounds = Object.fromEntries(Object.keys(pages).map((name) => [name, []]));
  for (let i = 0; i < steadyRounds; i++)
    for (const [name, { url, isGame }] of Object.entries(pages)) rounds[name].push(await steadyPlay(browser, url, isGame));
  const out = {};
  for (const [name, runs] of Object.entries(rounds)) {
    out[name] = { rounds: runs.map((r) => Math.round(r.gpuMsPerSecond)) };
    for (const key of Object.keys(runs[0])) out[name][key] = median(runs.map((r) => r[key]));
  }
  return out;
}

// A canvas at the viewport's size with the game's context attributes (multisampled below two
// drawing pixels per CSS pixel, its drawing buffer preserved) that shows a new frame every
// frame: one small cleared square, no draws. What the browser spends on showing frames of that
// size, whatever is drawn in them.
function showingFramesPage() {
  const dir = mkdtempSync(join(tmpdir(), 'fulcrum-canvas-'));
  writeFileSync(join(dir, 'index.html'), `<!doctype html><html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Canvas</title>
<style>html, body { margin: 0; height: 100%; } canvas { width: 100vw; height: 100vh; display: block; }</style></head>
<body><canvas></canvas><script>
const canvas = document.querySelector('canvas');
const ratio = Math.min(devicePixelRatio, 2);
canvas.width = Math.round(canvas.clientWidth * ratio);
canvas.height = Math.round(canvas.clientHeight * ratio);
const gl = canvas.getContext('webgl', { alpha: false, depth: true, antialias: ratio < 2, premultipliedAlpha: false,
  preserveDrawingBuffer: true, powerPreference: 'low-power' });
let n = 0;
const frame = () => {
  n++;
  gl.enable(gl.SCISSOR_TEST);
  gl.scissor((n * 3) % (canvas.width - 40), 100, 40, 40);
  gl.clearColor((n % 50) / 50, 0.5, 0.3, 1);
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
window.fulcrum = { ready: true, readyAt: performance.now() };
</script></body></html>
`);
  return dir;
}

// A page that is one line of text: the audit's best case on this machine.
function textPage() {
  const dir = mkdtempSync(join(tmpdir(), 'fulcrum-text-'));
  writeFileSync(join(dir, 'index.html'), '<!doctype html><html lang="en"><head><meta charset="utf-8">' +
    '<meta name="viewport" content="width=device-width, initial-scale=1"><title>Text</title></head>' +
    '<body><p>One line of text.</p></body></html>\n');
  return dir;
}

// The table: figure, the game now, the reference measured in the same run, the ratio.
// The steady-play rows: the game against the minimal page, and showing frames at the game's size.
function steadyRows(result) {
  const s = result.steady;
  const drawn = s.game.drawnShare === undefined ? ''
    : `; ${(100 * s.game.drawnShare).toFixed(0)} % of frames drawn, ${s.game.callsPerDrawn.toFixed(1)} draw calls each`;
  return [
    ['steady play: GPU process busy', `${s.game.gpuMsPerSecond.toFixed(0)} ms per second, ${s.game.fps.toFixed(1)} fps${drawn}`,
      `${s.minimal.gpuMsPerSecond.toFixed(0)} ms per s, ${s.minimal.fps.toFixed(1)} fps`, `${result.ratios.gpu.toFixed(2)}x`],
    ['steady play: a bare canvas of the game\'s size and attributes showing a frame every frame',
      `${s.canvas.gpuMsPerSecond.toFixed(0)} ms per second, ${s.canvas.fps.toFixed(1)} fps`,
      `${s.minimal.gpuMsPerSecond.toFixed(0)} ms per s`, `${(s.canvas.gpuMsPerSecond / s.minimal.gpuMsPerSecond).toFixed(2)}x`],
  ];
}

function printRows(rows) {
  console.log('\n| figure | now | reference in the same run | ratio |\n|---|---|---|---|');
  for (const row of rows) console.log(`| ${row.join(' | ')} |`);
}

function printTable(result) {
  const p = result.payload.game, q = result.payload.minimal.total, r = result.readyMs;
  const part = (pred) => p.files.filter((f) => pred(f.file)).reduce((t, f) => t + f.brotli, 0) / 1024;
  const k = (n) => `${n.toFixed(0)} KB`;
  const rows = [
    ['first visit, Brotli',
      `${k(p.total.brotli / 1024)} (wasm ${k(part((f) => f.endsWith('.wasm')))}, data ${k(part((f) => f.endsWith('.data')))}, ` +
      `js ${k(part((f) => f.endsWith('.js')))}, icons ${k(part((f) => f.includes('icons/')))}, other ${k(part((f) => !/\.(wasm|data|js)$/.test(f) && !f.includes('icons/')))})`,
      `minimal Emscripten page ${k(q.brotli / 1024)}`, `${result.ratios.brotli.toFixed(1)}x`],
    ['navigation to ready', `${r.game.median.toFixed(0)} ms; ${r.gameCpu4x.median.toFixed(0)} ms at 4x CPU slowdown`,
      `${r.minimal.median.toFixed(0)} ms; ${r.minimalCpu4x.median.toFixed(0)} ms`,
      `${result.ratios.ready.toFixed(2)}x; ${result.ratios.readyCpu4x.toFixed(2)}x`],
    ...steadyRows(result),
  ];
  if (result.audit) {
    const a = result.audit.game, t = result.audit.text;
    rows.push([`a mobile page audit (${a.version}, ${a.runs} runs)`,
      `performance ${a.score}: blocking time ${(a.blockingMs / 1000).toFixed(2)} s, time to interactive ${(a.interactiveMs / 1000).toFixed(1)} s`,
      `text page: ${t.score} (blocking ${(t.blockingMs / 1000).toFixed(2)} s, interactive ${(t.interactiveMs / 1000).toFixed(1)} s)`,
      `${(a.score / t.score).toFixed(2)}x score`]);
  }
  printRows(rows);
}

if (!existsSync(join(minimalDir, 'index.html'))) {
  console.error(`measure: no minimal page in ${minimalDir}; scripts/build-web-minimal builds it`);
  process.exit(2);
}
const game = await serve(webDir);
const minimal = await serve(minimalDir);
const browser = await launch();
// Steady play of the game, the minimal page and a bare canvas of the game's size, in turns.
async function steadyAll() {
  const dir = showingFramesPage();
  const canvas = await serve(dir);
  try {
    return await steadyRoundsOf(browser, { game: { url: game.url, isGame: true },
      minimal: { url: minimal.url, isGame: false }, canvas: { url: canvas.url, isGame: false } });
  } finally {
    await canvas.close();
    rmSync(dir, { recursive: true, force: true });
  }
}
try {
  if (steadyOnly) {
    const result = { steady: await steadyAll() };
    result.ratios = { gpu: result.steady.game.gpuMsPerSecond / result.steady.minimal.gpuMsPerSecond };
    if (asJson) console.log(JSON.stringify(result));
    else {
      for (const [name, r] of Object.entries(result.steady)) console.log(`steady play, ${name}: GPU ms per s by round ${r.rounds.join(', ')}`);
      printRows(steadyRows(result));
    }
  } else {
    const gamePaths = await firstVisit(browser, game);
    minimal.sent.clear();
    const m = await openPage(browser, minimal.url, 1);
    await m.context.close();
    if (bytesOnly) {
      const p = payload(webDir, gamePaths), q = payload(minimalDir, minimal.sent.keys());
      if (asJson) {
        console.log(JSON.stringify({ payload: { game: p, minimal: q } }));
      } else {
        printPayload(p, q);
      }
      process.exit(0);
    }
    const result = {
      payload: { game: payload(webDir, gamePaths), minimal: payload(minimalDir, minimal.sent.keys()) },
      readyMs: {
        game: await readyTimes(browser, game.url, 1),
        minimal: await readyTimes(browser, minimal.url, 1),
        gameCpu4x: await readyTimes(browser, game.url, 4),
        minimalCpu4x: await readyTimes(browser, minimal.url, 4),
      },
      frameMs: { game: await frameTimes(browser, game.url, 1, 600), gameCpu4x: await frameTimes(browser, game.url, 4, 300) },
      steady: await steadyAll(),
    };
    if (audits > 0) {
      const dir = textPage();
      const text = await serve(dir);
      try {
        result.audit = { game: await audit(game.url, audits), text: await audit(text.url, audits) };
      } finally {
        await text.close();
        rmSync(dir, { recursive: true, force: true });
      }
    }
    const r = result.readyMs;
    result.ratios = {
      brotli: result.payload.game.total.brotli / result.payload.minimal.total.brotli,
      ready: r.game.median / r.minimal.median,
      readyCpu4x: r.gameCpu4x.median / r.minimalCpu4x.median,
      gpu: result.steady.game.gpuMsPerSecond / result.steady.minimal.gpuMsPerSecond,
    };
    if (asJson) {
      console.log(JSON.stringify(result));
    } else {
      printPayload(result.payload.game, result.payload.minimal);
      const line = (name, x) => `${name.padEnd(30)} median ${x.median.toFixed(0).padStart(5)} ms of ${loads} (${x.all.map((v) => v.toFixed(0)).join(', ')})`;
      console.log('navigation to ready:');
      console.log('  ' + line('game', r.game));
      console.log('  ' + line('minimal page', r.minimal) + `   game/minimal ${result.ratios.ready.toFixed(2)}x`);
      console.log('  ' + line('game, CPU 4x slower', r.gameCpu4x));
      console.log('  ' + line('minimal page, CPU 4x slower', r.minimalCpu4x) + `   game/minimal ${result.ratios.readyCpu4x.toFixed(2)}x`);
      for (const [name, x] of [['', r.game], [', CPU 4x slower', r.gameCpu4x]]) {
        const steps = Object.entries(x.steps).map(([k, v]) => `${k} ${v.toFixed(0)}`).join(', ');
        if (steps) console.log(`  game start-up steps${name} (median ms): ${steps}, ready ${x.median.toFixed(0)}`);
      }
      for (const [name, f] of [['as is', result.frameMs.game], ['CPU 4x slower', result.frameMs.gameCpu4x]]) {
        console.log(`engine frame time, ${name}: median ${f.engine.median.toFixed(3)} ms, p99 ${f.engine.p99.toFixed(3)} ms over ${f.engine.count} frames; ` +
          `browser frame interval median ${f.interval.median.toFixed(1)} ms, p99 ${f.interval.p99.toFixed(1)} ms`);
      }
      for (const [name, r] of Object.entries(result.steady)) console.log(`steady play, ${name}: GPU ms per s by round ${r.rounds.join(', ')}`);
      printTable(result);
    }
  }
} finally {
  await browser.close();
  await game.close();
  await minimal.close();
}

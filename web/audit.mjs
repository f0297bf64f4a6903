// The mobile page audit of scripts/measure-web: the audit tool's default mobile run (a mid-range
// phone's screen, its simulated slow network and 4x slower CPU) on one address, in the system's
// headless Chromium, N times; the median score and timings come back.
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';
import { CHROMIUM, launchArgs } from './tests/lib/browser.mjs';

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const AUDITS = {
  blockingMs: 'total-blocking-time',
  interactiveMs: 'interactive',
  firstPaintMs: 'first-contentful-paint',
  largestPaintMs: 'largest-contentful-paint',
  speedIndexMs: 'speed-index',
};

async function once(url) {
  // A fresh browser each run: no cache, no saves, no service worker from the run before.
  const chrome = await chromeLauncher.launch({
    chromePath: CHROMIUM,
    chromeFlags: ['--headless=new', ...launchArgs()],
    logLevel: 'silent',
  });
  try {
    const result = await lighthouse(url, { port: chrome.port, onlyCategories: ['performance'], logLevel: 'silent' });
    const lhr = result.lhr;
    const row = { score: Math.round((lhr.categories.performance.score ?? 0) * 100) };
    for (const [key, id] of Object.entries(AUDITS)) row[key] = lhr.audits[id]?.numericValue ?? null;
    return row;
  } finally {
    await chrome.kill();
  }
}

// {runs, score, blockingMs, interactiveMs, ...}: medians of `runs` audits.
export async function audit(url, runs) {
  const rows = [];
  for (let i = 0; i < runs; i++) rows.push(await once(url));
  const out = { runs, version: (await import('lighthouse/package.json', { with: { type: 'json' } })).default.version };
  for (const key of ['score', ...Object.keys(AUDITS)]) {
    const values = rows.map((r) => r[key]).filter((v) => typeof v === 'number');
    out[key] = values.length ? median(values) : null;
  }
  out.scores = rows.map((r) => r.score);
  return out;
}

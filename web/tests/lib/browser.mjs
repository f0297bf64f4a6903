// Debian's Chromium, headless, driven by playwright-core. No browser is downloaded.
import { chromium } from 'playwright-core';
import { existsSync } from 'node:fs';

export const CHROMIUM = process.env.FULCRUM_CHROMIUM || '/usr/bin/chromium';

export function launchArgs() {
  const args = [
    '--disable-gpu',                 // WebGL then runs on SwiftShader, as in CI
    '--enable-unsafe-swiftshader',   // keeps that fallback where Chromium retires it
    '--disable-background-networking',
    '--disable-background-timer-throttling',
    '--disable-backgrounding-occluded-windows',
    '--disable-renderer-backgrounding',
    '--disable-component-update',
    '--disable-default-apps',
    '--disable-extensions',
    '--disable-sync',
    '--no-first-run',
    '--no-default-browser-check',
    '--mute-audio',
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium's sandbox refuses to start as root (CI runs as root).
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

export function chromiumAvailable() {
  return existsSync(CHROMIUM);
}

export function launch() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: launchArgs() });
}

// A browser whose profile lives in `dir`, so a second launch on it is a browser restart.
export function launchPersistent(dir, options = {}) {
  return chromium.launchPersistentContext(dir, {
    executablePath: CHROMIUM, headless: true, args: launchArgs(), ...options,
  });
}

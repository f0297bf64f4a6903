// Pictures of the installed web app for people to look at: node web/pictures.mjs [OUT_DIR]
// (default build/web-pictures). The app is installed for real (DevTools' PWA.install, which
// reads the page's manifest) and launched (PWA.launch) in a phone-sized window at 3 device
// pixels per CSS pixel: standalone-phone.png. Headless Chromium draws the launched app in a
// plain window and keeps reporting display-mode "browser" there, and its media emulation knows
// no display mode: the picture is the installed app's page, the window frame is headless's.
// standalone-phone-text.png: the top of it at full resolution, to judge the text's edges.
// standalone-phone-chinese.png: the same after the player picks Chinese in the settings, with
// its glyphs fetched for it.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchPersistent } from './tests/lib/browser.mjs';
import { serve } from './tests/lib/server.mjs';
import { settle, sleep, state, toCss, waitReady } from './tests/lib/game.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.env.FULCRUM_WEB_DIR || join(here, '..', 'build', 'site'));
const out = resolve(process.argv[2] || join(here, '..', 'build', 'web-pictures'));
mkdirSync(out, { recursive: true });
const PHONE = { width: 390, height: 844 };

async function click(page, name) {
  const s = await state(page);
  const button = s.buttons.find((b) => b.name === name);
  if (!button) throw new Error(`no button ${name}`);
  const p = await toCss(page, button.screen);
  await page.mouse.click(p.x, p.y);
  await sleep(800);
}

const server = await serve(webDir);
const profile = mkdtempSync(join(tmpdir(), 'fulcrum-app-'));
const context = await launchPersistent(profile, { viewport: PHONE, deviceScaleFactor: 3, hasTouch: true });
try {
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(server.url);
  await waitReady(page);
  const cdp = await context.newCDPSession(page);
  const manifestId = new URL('./', server.url).href;
  await cdp.send('PWA.install', { manifestId });
  const opened = context.waitForEvent('page');
  await cdp.send('PWA.launch', { manifestId });
  const app = await opened;
  await app.setViewportSize(PHONE);
  await waitReady(app);
  const mode = await app.evaluate(() => (matchMedia('(display-mode: standalone)').matches ? 'standalone' : 'browser'));
  await settle(app);
  await sleep(500);
  writeFileSync(join(out, 'standalone-phone.png'), await app.screenshot());
  console.log(`${join(out, 'standalone-phone.png')}: the installed app, launched (display-mode reported: ${mode})`);
  // The texts at the device's own pixels: the atlas's size must keep their edges crisp.
  writeFileSync(join(out, 'standalone-phone-text.png'), await app.screenshot({ clip: { x: 0, y: 0, width: 390, height: 340 } }));

  await click(app, 'SettingsButton');
  await click(app, 'LanguageDropdown');
  await click(app, 'Item4');
  await app.waitForFunction(() => (window.fulcrum.state().log || []).some((l) => /Chinese glyphs are in/.test(l.text)),
    null, { timeout: 20000, polling: 100 });
  await settle(app);
  writeFileSync(join(out, 'standalone-phone-chinese.png'), await app.screenshot());
  console.log(`${join(out, 'standalone-phone-chinese.png')}: the same in Chinese`);
} finally {
  await context.close();
  await server.close();
  rmSync(profile, { recursive: true, force: true });
}

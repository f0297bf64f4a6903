// The conventions players expect of a web game: Esc and the browser's Back close the window on
// top (Back never leaves the game while a window is open), Tab and Enter work the buttons, a
// screen reader hears the level flow in the game's language, less motion when the browser asks
// for it, and sound that starts at the end of a first tap.
import assert from 'node:assert/strict';
import { mouseDrag, playToWin, settle, sleep, state, toCss, waitReady, watchConsole } from './lib/game.mjs';

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 };

async function open(browser, url, own, options = PHONE) {
  const context = own(await browser.newContext(options));
  const page = await context.newPage();
  const problems = watchConsole(page);
  await page.goto(url);
  await waitReady(page);
  await settle(page);
  return { context, page, problems };
}

async function windows(page, count, what) {
  await page.waitForFunction((n) => window.fulcrum.state().windows.length === n, count, { timeout: 5000, polling: 50 })
    .catch(() => { throw new Error(`${what}: expected ${count} open windows`); });
  return (await state(page)).windows;
}

async function click(page, name) {
  const button = (await state(page)).buttons.find((b) => b.name === name);
  assert.ok(button, `a button ${name}`);
  const p = await toCss(page, button.screen);
  await page.mouse.click(p.x, p.y);
}

// The page's buttons for the keyboard, as the browser sees them.
function keys(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#keys button'), (b) => ({
    label: b.getAttribute('aria-label'), disabled: b.disabled, focused: b === document.activeElement,
  })));
}

export const tests = [
  {
    name: 'Esc and the browser\'s Back close the window on top, and Back with none open is the browser\'s',
    async run({ browser, url, own }) {
      const { page, problems } = await open(browser, url, own);
      const start = page.url();
      const depth = await page.evaluate(() => history.length);

      await click(page, 'SettingsButton');
      await windows(page, 1, 'the settings open');
      await page.keyboard.press('Escape');
      await windows(page, 0, 'Esc closes them');
      await page.waitForFunction(() => window.fulcrum.history.depth === 0 && window.fulcrum.history.leaving === 0);

      await click(page, 'SettingsButton');
      await windows(page, 1, 'the settings open again');
      await page.waitForFunction(() => window.fulcrum.history.depth === 1);
      await page.goBack();
      await windows(page, 0, 'Back closes them');
      assert.equal(page.url(), start, 'Back stayed on the game');
      assert.equal(await page.evaluate(() => window.fulcrum.ready), true, 'no reload');

      // A window closed by its own button takes its history entry with it: Back after it is
      // the browser's own again.
      await click(page, 'SettingsButton');
      await windows(page, 1, 'the settings open a third time');
      await sleep(600);  // grown to its place: the button is where the state says
      await click(page, 'CloseButton');
      await windows(page, 0, 'the close button closes them');
      await page.waitForFunction(() => window.fulcrum.history.depth === 0 && window.fulcrum.history.leaving === 0);
      assert.ok(await page.evaluate(() => history.state === null), 'the page is back on its own entry');
      assert.ok((await page.evaluate(() => history.length)) >= depth);
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'Tab reaches the buttons of the window on top, Enter presses them, and the focus follows a new window',
    async run({ browser, url, own }) {
      const { page, problems } = await open(browser, url, own);
      const hud = await keys(page);
      assert.ok(hud.length >= 3, `the HUD's buttons are there for the keyboard: ${JSON.stringify(hud)}`);
      assert.ok(hud.every((k) => k.label && k.label.trim()), 'each has a name');
      assert.ok(hud.some((k) => k.label === 'Settings'), `one is named Settings: ${hud.map((k) => k.label)}`);

      let found = false;
      for (let i = 0; i < hud.length + 2 && !found; i++) {
        await page.keyboard.press('Tab');
        found = (await keys(page)).some((k) => k.focused && k.label === 'Settings');
      }
      assert.ok(found, 'Tab reaches the settings button');
      await page.keyboard.press('Enter');
      assert.deepEqual(await windows(page, 1, 'Enter opens the settings'), ['SettingsWindow']);
      await page.waitForFunction(() => document.querySelector('#keys button:focus'), null, { timeout: 3000 });
      const inWindow = await keys(page);
      assert.ok(!inWindow.some((k) => k.label === 'Settings' && k.focused), 'the HUD is out of reach under the window');
      assert.ok(inWindow.some((k) => k.focused), 'the focus moved into the window');
      assert.ok(inWindow.every((k) => !/background/.test(k.label)), `only the window's own buttons: ${inWindow.map((k) => k.label)}`);

      // Tab on to the window's close button and press it with the space bar.
      let closed = false;
      for (let i = 0; i < inWindow.length + 2 && !closed; i++) {
        const focused = (await keys(page)).find((k) => k.focused);
        if (focused && /close/i.test(focused.label)) {
          await page.keyboard.press(' ');
          closed = true;
        } else await page.keyboard.press('Tab');
      }
      assert.ok(closed, `Tab reaches a close button: ${JSON.stringify(inWindow)}`);
      await windows(page, 0, 'Space pressed the close button');

      // A key pressed while the window still grows presses the button it names, wherever the
      // growing window has carried it since the last frame.
      for (let round = 0; round < 3; round++) {
        await windows(page, 0, 'no window before the quick press');
        await sleep(400);
        await click(page, 'SettingsButton');
        await page.waitForFunction(() => Array.from(document.querySelectorAll('#keys button'))
          .some((b) => /close/i.test(b.getAttribute('aria-label')) && !b.disabled), null, { timeout: 3000, polling: 'raf' });
        await page.evaluate(() => Array.from(document.querySelectorAll('#keys button'))
          .find((b) => /close/i.test(b.getAttribute('aria-label'))).focus());
        await page.keyboard.press(' ');
        await windows(page, 0, `Space pressed the close button of a growing window (round ${round + 1})`);
      }
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'under the video of an ad the HUD is out of the keyboard\'s reach, its Close is within it, and Esc closes it',
    async run({ browser, url, own }) {
      const { page, problems } = await open(browser, url, own);
      await click(page, 'SkipButton');
      await page.waitForFunction(() => Array.from(document.querySelectorAll('#keys button'))
        .every((b) => b.getAttribute('aria-label') !== 'Settings'), null, { timeout: 5000 })
        .catch(async () => { throw new Error(`the HUD stays reachable: ${JSON.stringify(await keys(page))}`); });
      const offered = await keys(page);
      assert.ok(offered.some((k) => /close/i.test(k.label)), `the ad's Close is offered: ${JSON.stringify(offered)}`);
      // Esc closes the video as its Close does, and the HUD is back within reach.
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => Array.from(document.querySelectorAll('#keys button'))
        .some((b) => b.getAttribute('aria-label') === 'Settings'), null, { timeout: 5000 });
      assert.deepEqual((await state(page)).windows, []);
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'a screen reader hears the level, the win and the next level, and the page\'s language is the game\'s',
    async run({ browser, url, own }) {
      const { page } = await open(browser, url, own);
      const announced = () => page.evaluate(() => document.getElementById('announce').textContent);
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
      assert.equal(await page.evaluate(() => document.getElementById('announce').getAttribute('aria-live')), 'polite');
      await page.waitForFunction(() => /^Level \d+$/.test(document.getElementById('announce').textContent));
      const won = await playToWin(page, mouseDrag);
      assert.ok((await state(page)).screenReader.announced.includes(`Level ${won.level.fake} complete!`));
      await page.waitForFunction((n) => document.getElementById('announce').textContent === `Level ${n}`, won.level.fake + 1);

      await click(page, 'SettingsButton');
      await sleep(600);
      await click(page, 'LanguageDropdown');
      await sleep(600);
      await click(page, 'Item4');
      await page.waitForFunction(() => document.documentElement.lang === 'zh-Hans', null, { timeout: 10000 });
      // The scene starts again in Chinese, and the level is announced in Chinese.
      await page.waitForFunction(() => /^关卡 \d+$/.test(document.getElementById('announce').textContent), null, { timeout: 10000 })
        .catch(async () => { throw new Error(`announced: ${await announced()}`); });
    },
  },
  {
    name: 'with less motion asked for, the game knows it, and the level plays the same',
    async run({ browser, url, own }) {
      const { page } = await open(browser, url, own, { ...PHONE, reducedMotion: 'reduce' });
      assert.equal((await state(page)).reduceMotion, true);
      const start = (await state(page)).level.fake;
      const won = await playToWin(page, mouseDrag);
      assert.equal(won.level.fake, start + 1, 'the level is won as ever');
      await page.emulateMedia({ reducedMotion: 'no-preference' });
      await page.waitForFunction(() => window.fulcrum.state().reduceMotion === false, null, { timeout: 3000 });
    },
  },
  {
    name: 'held-back sound starts again on the end of a tap or a click, not only on a press',
    async run({ browser, url, own }) {
      // A phone's browser lets sound start on the end of a tap (touchend, pointerup), never
      // on touchstart. This browser already counts the page as activated, so each release
      // is sent alone, to a context held back as a phone holds it, and must start it.
      const { page } = await open(browser, url, own);
      for (const type of ['touchend', 'pointerup', 'mouseup']) {
        await page.evaluate(() => Promise.all(window.fulcrum.audioContexts().map((c) => c.suspend())));
        assert.ok((await page.evaluate(() => window.fulcrum.audio())).every((s) => s === 'suspended'));
        await page.evaluate((t) => document.body.dispatchEvent(new Event(t, { bubbles: true })), type);
        await page.waitForFunction(() => window.fulcrum.audio().every((s) => s === 'running'), null, { timeout: 5000, polling: 50 })
          .catch(() => { throw new Error(`${type} did not start the sound`); });
      }
    },
  },
];

// Progress lives in the browser: a level won by drags raises the level, and the level reached
// survives a reload, and a browser closed right after the win.
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchPersistent } from './lib/browser.mjs';
import { mouseDrag, playToWin, settle, state, storedFiles, waitReady, waitStored, watchConsole } from './lib/game.mjs';

export const tests = [
  {
    name: 'a level won by mouse drags raises the level, and a reload keeps it',
    async run({ browser, url, own }) {
      const context = own(await browser.newContext({ viewport: { width: 540, height: 960 } }));
      const page = await context.newPage();
      const problems = watchConsole(page);
      await page.goto(url);
      await waitReady(page);
      const first = await settle(page);
      const syncs = await page.evaluate(() => window.fulcrum.syncs);

      const won = await playToWin(page, mouseDrag);
      assert.equal(won.level.id, first.level.id + 1, 'the next level');
      await waitStored(page, syncs);
      const files = await storedFiles(page);
      assert.ok(files.includes('/data/SettingsData.json'), `the save is in the browser's database: ${files}`);
      assert.ok(files.some((f) => /^\/data\/sessions\/session-[0-9-]+\.session$/.test(f)),
                `the visit is recorded as a session in the data folder: ${files}`);

      await page.reload();
      await waitReady(page);
      const again = await state(page);
      assert.equal(again.level.id, won.level.id, 'the level reached is kept');
      assert.deepEqual(problems, []);
    },
  },
  {
    name: 'a browser closed right after a win keeps the win',
    async run({ url }) {
      const profile = await mkdtemp(join(tmpdir(), 'fulcrum-profile-'));
      const open = async () => {
        const context = await launchPersistent(profile, { viewport: { width: 540, height: 960 } });
        const page = context.pages()[0] || (await context.newPage());
        await page.goto(url);
        await waitReady(page);
        return { context, page };
      };
      let browser;
      try {
        browser = await open();
        const won = await playToWin(browser.page, mouseDrag);
        await browser.context.close();  // no wait for the database: the page's own writes must do

        browser = await open();
        const s = await state(browser.page);
        assert.equal(s.level.id, won.level.id, 'the won level is kept across a browser restart');
      } finally {
        await browser?.context.close().catch(() => {});
        await rm(profile, { recursive: true, force: true });
      }
    },
  },
  {
    name: 'the win is in the quick copy at once, and a copy newer than the database is put back',
    async run({ browser, url, own }) {
      const context = own(await browser.newContext({ viewport: { width: 540, height: 960 } }));
      const page = await context.newPage();
      await page.goto(url);
      await waitReady(page);
      const won = await playToWin(page, mouseDrag);
      // No waiting for the database: the quick copy is written in the frame of the save.
      const journal = await page.evaluate(() => {
        const key = Object.keys(localStorage).find((k) => k.startsWith('fulcrum.journal:'));
        return key && { key, value: JSON.parse(localStorage.getItem(key)) };
      });
      assert.ok(journal, 'a quick copy is kept in local storage');
      const saved = JSON.parse(JSON.parse(journal.value.files['SettingsData.json']).game_data);
      assert.equal(saved.currentLevel, won.level.id, 'the quick copy holds the won level');
      await page.close();

      // As if the browser had closed before the database finished: a newer copy than it holds.
      const ahead = won.level.id + 1;
      const files = { ...journal.value.files,
        'SettingsData.json': JSON.stringify({ game_data: JSON.stringify({ ...saved, currentLevel: ahead, fakeLevel: ahead }) }) };
      await context.addInitScript(({ key, journal }) => {
        if (sessionStorage.getItem('planted')) return;
        sessionStorage.setItem('planted', '1');
        // Newer than every copy the database finished: the game may have stored more after the
        // win (the next level's start) before the page closed.
        const synced = Number(localStorage.getItem(key.replace('fulcrum.journal:', 'fulcrum.synced:')) || 0);
        localStorage.setItem(key, JSON.stringify({ ...journal, seq: Math.max(journal.seq, synced) + 1, time: Date.now() }));
      }, { key: journal.key, journal: { ...journal.value, files } });
      const again = await context.newPage();
      await again.goto(url);
      await waitReady(again);
      assert.equal((await state(again)).level.id, ahead, 'the newer quick copy is put back');
    },
  },
];

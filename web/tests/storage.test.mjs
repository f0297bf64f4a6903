// A browser that keeps nothing for the page still plays, and says progress will not be kept; a
// quick copy in local storage that is not the game's own, or older than the database's, never
// replaces the progress the database holds.
import assert from 'node:assert/strict';
import { mouseDrag, playToWin, state, storedFiles, waitReady, waitStored, watchConsole } from './lib/game.mjs';

// Run before the page's scripts: storage as a browser that blocks it for the page has it.
function blockStorage({ local, database }) {
  const refuse = () => { throw new DOMException('The page may not use storage', 'SecurityError'); };
  if (local) for (const name of ['localStorage', 'sessionStorage']) Object.defineProperty(window, name, { get: refuse });
  if (database) Object.defineProperty(window, 'indexedDB', { get: () => undefined });
}

export const tests = [
  {
    name: 'with storage blocked or no database, the game plays from memory with a notice',
    async run({ browser, url, own }) {
      for (const blocked of [{ local: true, database: true }, { local: false, database: true }]) {
        const context = own(await browser.newContext({ viewport: { width: 390, height: 844 } }));
        await context.addInitScript(blockStorage, blocked);
        const page = await context.newPage();
        const problems = watchConsole(page);
        await page.goto(url);
        await waitReady(page);
        assert.equal(await page.evaluate(() => window.fulcrum.storage), 'memory');
        const notice = page.locator('#storage-notice');
        assert.ok(await notice.isVisible(), `the notice shows (${JSON.stringify(blocked)})`);
        assert.match(await notice.textContent(), /progress will not be kept/);
        const won = await playToWin(page, mouseDrag);
        assert.ok(won.level.id >= 1, 'a level is won from memory');
        assert.deepEqual(problems, []);
      }
    },
  },
  {
    name: "a quick copy that is not the game's own, or older than the database's, is not put back",
    async run({ browser, url, own }) {
      const context = own(await browser.newContext({ viewport: { width: 540, height: 960 } }));
      const page = await context.newPage();
      await page.goto(url);
      await waitReady(page);
      const syncs = await page.evaluate(() => window.fulcrum.syncs);
      const won = await playToWin(page, mouseDrag);
      await waitStored(page, syncs);
      const real = await page.evaluate(() => {
        const key = Object.keys(localStorage).find((k) => k.startsWith('fulcrum.journal:'));
        return { key, journal: JSON.parse(localStorage.getItem(key)) };
      });
      await page.close();

      const record = (level) => JSON.stringify({ game_data: JSON.stringify({ currentLevel: level, fakeLevel: level }) });
      const planted = [
        ['no name of the game', { seq: 1e9, files: { 'SettingsData.json': record(40) } }],
        ['another origin', { ...real.journal, origin: 'https://elsewhere.example', seq: 1e9, files: { 'SettingsData.json': record(40) } }],
        ['a file that is no record', { ...real.journal, seq: 1e9, files: { 'SettingsData.json': '{"game_data": "{\\"curr' } }],
        ['a name the game does not own', { ...real.journal, seq: 1e9, files: { 'SettingsData.json': record(40), 'elsewhere.json': '{}' } }],
        ['older than the database', { ...real.journal, seq: 1e9, time: 1000, files: { 'SettingsData.json': record(40) } }],
      ];
      for (const [name, journal] of planted) {
        // Planted from a page of the same origin that is not the game.
        const tab = await context.newPage();
        await tab.goto(new URL('manifest.webmanifest', url).href);
        await tab.evaluate(({ key, journal }) => {
          localStorage.setItem(key, JSON.stringify({ time: Date.now(), ...journal }));
        }, { key: real.key, journal });
        await tab.goto(url);
        await waitReady(tab);
        assert.equal((await state(tab)).level.id, won.level.id, `${name}: the database's progress stays`);
        const stored = await storedFiles(tab);
        assert.ok(!stored.some((f) => f.endsWith('elsewhere.json')), `${name}: no foreign file: ${stored}`);
        await tab.close();
      }
    },
  },
];

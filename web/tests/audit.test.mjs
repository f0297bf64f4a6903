// Outside judges of the page: axe-core finds no accessibility violation in any of the game's
// looks (playing, a window open, in Chinese, the other-tab card), and Lighthouse rates the
// page's accessibility and SEO at 1.0 on a phone. Both come pinned from web/package.json.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import lighthouse from 'lighthouse';
import { launchArgs, launchPersistent } from './lib/browser.mjs';
import { settle, sleep, state, toCss, waitReady } from './lib/game.mjs';

const require = createRequire(import.meta.url);
const AXE = require.resolve('axe-core/axe.min.js');
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 };

async function axe(page, what) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ path: AXE });
  const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  const found = result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  assert.deepEqual(found, [], `axe finds nothing ${what}`);
}

async function click(page, name) {
  const button = (await state(page)).buttons.find((b) => b.name === name);
  assert.ok(button, `a button ${name}`);
  const p = await toCss(page, button.screen);
  await page.mouse.click(p.x, p.y);
  await sleep(600);
}

export const tests = [
  {
    name: 'axe finds no violation while playing, with a window open, in Chinese and on the other-tab card',
    async run({ browser, url, own }) {
      const context = own(await browser.newContext(PHONE));
      const page = await context.newPage();
      await page.goto(url);
      await waitReady(page);
      await settle(page);
      await axe(page, 'while playing');
      await click(page, 'SettingsButton');
      await axe(page, 'with the settings open');
      await click(page, 'LanguageDropdown');
      await click(page, 'Item4');
      await page.waitForFunction(() => document.documentElement.lang === 'zh-Hans', null, { timeout: 10000 });
      await settle(page);
      await axe(page, 'in Chinese');
      const second = await context.newPage();
      await second.goto(url);
      await second.waitForFunction(() => window.fulcrum && window.fulcrum.tab === 'elsewhere', null, { timeout: 15000 });
      await axe(second, 'on the other-tab card');
    },
  },
  {
    name: 'Lighthouse rates accessibility and SEO at 1.0 on a phone',
    async run({ url, own }) {
      const profile = await mkdtemp(join(tmpdir(), 'fulcrum-lighthouse-'));
      own({ close: () => rm(profile, { recursive: true, force: true }) });
      const context = own(await launchPersistent(profile, { args: [...launchArgs(), '--remote-debugging-port=0'] }));
      const port = Number((await readFile(join(profile, 'DevToolsActivePort'), 'utf8')).split('\n')[0]);
      const result = await lighthouse(url, {
        port, output: 'json', logLevel: 'error', onlyCategories: ['accessibility', 'seo'],
        formFactor: 'mobile', screenEmulation: { mobile: true, width: 390, height: 844, deviceScaleFactor: 2, disabled: false },
      });
      const { categories, audits } = result.lhr;
      const failing = (id) => categories[id].auditRefs
        .filter((ref) => ref.weight > 0 && audits[ref.id].score !== null && audits[ref.id].score < 1)
        .map((ref) => `${ref.id}: ${audits[ref.id].title}`);
      for (const id of ['accessibility', 'seo'])
        assert.equal(categories[id].score, 1, `${id} ${categories[id].score}: ${failing(id).join('; ')}`);
      await context.close();
    },
  },
];

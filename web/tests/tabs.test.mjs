// One game per browser: a second tab of the same profile does not play beside the first (the
// one that stored last would win silently) but shows a card saying the game is open in another
// tab; "Play here" takes over, and the first tab then stores what it had, stops writing and shows
// the same card. Progress passes from one tab to the other without loss.
import assert from 'node:assert/strict';
import { mouseDrag, playToWin, settle, sleep, state, waitReady, waitStored, watchConsole } from './lib/game.mjs';

const CARD_TEXT = 'Fulcrum is open in another tab';

function tab(page) {
  return page.evaluate(() => window.fulcrum && window.fulcrum.tab);
}

async function waitCard(page, timeout = 15000) {
  await page.waitForFunction(() => window.fulcrum && window.fulcrum.tab === 'elsewhere', null, { timeout, polling: 50 });
  const card = page.locator('#other-tab');
  assert.equal(await card.isVisible(), true, 'the card is shown');
  assert.equal((await page.locator('#other-tab-text').textContent()).trim(), CARD_TEXT);
  assert.equal((await page.locator('#play-here').textContent()).trim(), 'Play here');
  assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), 'play-here',
    '"Play here" has the focus, so Enter plays here');
}

async function syncs(page) {
  return page.evaluate(() => window.fulcrum.syncs || 0);
}

export const tests = [
  {
    name: 'a second tab shows the card, and "Play here" takes over with the first tab\'s progress',
    async run({ browser, url, own }) {
      const context = own(await browser.newContext({ viewport: { width: 540, height: 960 } }));
      const first = await context.newPage();
      const problems = watchConsole(first);
      await first.goto(url);
      await waitReady(first);
      const before = await syncs(first);
      const won = await playToWin(first, mouseDrag);
      await waitStored(first, before);

      const second = await context.newPage();
      watchConsole(second);
      await second.goto(url);
      await waitCard(second);
      assert.equal(await second.evaluate(() => window.fulcrum.ready), false, 'the second tab does not start the game');
      assert.equal(await tab(first), 'playing', 'the first tab plays on');
      const going = await settle(first);
      assert.equal(going.level.id, won.level.id);

      // Take over: the second tab reloads, the first stores, stops and shows the card.
      await second.click('#play-here');
      await waitCard(first);
      await waitReady(second);
      const taken = await state(second);
      assert.equal(taken.level.id, won.level.id, 'the level the first tab reached is played on in the second');
      assert.equal(await first.locator('#canvas').isVisible(), true);

      // The first tab writes nothing any more while the second plays and stores.
      const stoppedSyncs = await syncs(first);
      const secondBefore = await syncs(second);
      const next = await playToWin(second, mouseDrag);
      await waitStored(second, secondBefore);
      await sleep(500);
      assert.equal(await syncs(first), stoppedSyncs, 'the stopped tab stores nothing');
      assert.equal(await tab(first), 'elsewhere');

      // And back: the first tab takes over again and finds the second tab's win.
      await first.click('#play-here');
      await waitCard(second);
      await waitReady(first);
      assert.equal((await state(first)).level.id, next.level.id, 'the second tab\'s win is kept');
      assert.deepEqual(problems.filter((p) => !p.includes('request failed')), []);
    },
  },
  {
    name: 'closing the playing tab lets a new tab play at once',
    async run({ browser, url, own }) {
      const context = own(await browser.newContext({ viewport: { width: 390, height: 844 } }));
      const first = await context.newPage();
      await first.goto(url);
      await waitReady(first);
      await first.close();
      const second = await context.newPage();
      await second.goto(url);
      await waitReady(second);
      assert.equal(await tab(second), 'playing');
    },
  },
];

// What a narrow or wide window must still show: nothing under the floating note
// button, nothing cut, nothing drawn for nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from './harness.mjs';
import { profileStorage, profileReady } from './seed.mjs';
import { realisticDb } from './realistic-records.mjs';

const NAME = 'Hélène Dubois-Léger';
const { db, cnt } = realisticDb({ soc: 12, ctr: 40, lit: 48, today: '2026-03-10' });

async function withWindow(width, body) {
  const app = await openApp({ now: '2026-03-10T09:30:00', viewport: { width, height: 900 }, storage: profileStorage({ name: NAME, db, cnt }) });
  try {
    await profileReady(app.page, NAME);
    await body(app.page);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
}

// The boxes among `selector` that the note button's box overlaps.
const underNoteButton = (page, selector) => page.evaluate((css) => {
  const fab = document.getElementById('fab-note').getBoundingClientRect();
  return [...document.querySelectorAll(css)].filter((el) => {
    const r = el.getBoundingClientRect();
    return r.width > 0 && r.left < fab.right && r.right > fab.left && r.top < fab.bottom && r.bottom > fab.top;
  }).map((el) => el.textContent.trim());
}, selector);

test('1400 px: the graph legend is clear of the note button', () => withWindow(1400, async (page) => {
  await page.evaluate(() => goPage('graphe'));
  await page.waitForSelector('.graph-legend .graph-leg-help');
  assert.deepEqual(await underNoteButton(page, '.graph-legend, .graph-legend *'), []);
}));

test('900 px: month letters clear of the note button, the model badge whole, no bar for a count of 0', () => withWindow(900, async (page) => {
  await page.waitForSelector('#chart-activity .cc-label');
  assert.deepEqual(await underNoteButton(page, '#chart-activity .cc-label, #chart-activity .chart-legend span'), []);
  assert.equal(await page.getAttribute('#fab-note', 'title'), 'Note rapide');

  const rows = await page.$$eval('#chart-c .hbar-row', (els) => els.map((r) => [r.querySelector('.hbar-count').textContent, r.querySelector('.hbar-fill')?.getBoundingClientRect().width ?? 0]));
  assert.ok(rows.some(([count]) => count === '0'), 'a type without contract is listed');
  for (const [count, width] of rows) assert.equal(width > 0, count !== '0', `count ${count}, bar ${width} px`);

  await page.evaluate(() => goPage('ai'));
  await page.waitForSelector('#ai-model-badge');
  await page.waitForFunction(() => document.getElementById('ai-model-badge').textContent === 'Claude Sonnet 4');
  const badge = await page.$eval('#ai-model-badge', (el) => [el.scrollWidth, el.clientWidth]);
  assert.ok(badge[0] <= badge[1], `the badge shows its whole label (${badge})`);
  assert.deepEqual(await underNoteButton(page, '#ai-input-2, #ai-send-btn'), []);
}));

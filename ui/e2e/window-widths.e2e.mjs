// What a narrow or wide window must still show: nothing under the floating note
// button, nothing cut, nothing drawn for nothing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withProfile } from '../testing/seed.mjs';
import { realisticDb } from '../testing/record-sets/realistic-records.mjs';

const NAME = 'Hélène Dubois-Léger';
const { db, cnt } = realisticDb({ soc: 12, ctr: 40, lit: 48, today: '2026-03-10' });

function withWindow(width, body) {
  return withProfile({ now: '2026-03-10T09:30:00', viewport: { width, height: 900 }, name: NAME, db, cnt }, body);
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

// The register's visible headers, whether its caption shows, and whether the table scrolls sideways.
const registerView = (page, wrap) => page.$eval(wrap, (w) => ({
  headers: [...w.querySelectorAll('thead th')].filter((th) => th.getClientRects().length).map((th) => th.firstChild.textContent.trim()),
  caption: w.querySelector('.tbl-folded')?.getClientRects().length ? w.querySelector('.tbl-folded').textContent : '',
  sideways: w.scrollWidth > w.clientWidth,
}));

test('registers: at 900 px the needed columns and the row buttons stay in view and the table says what it folds; at 1400 px all show', async () => {
  const cases = [
    [900, 'contrats', '#ctr-tbl-wrap', ['Réf.', 'Titre', 'Fin', 'Statut', 'Actions'], 'Fenêtre étroite : Type, Partie, Tags et Litiges masqués — ouvrez une ligne ou élargissez la fenêtre pour les voir.'],
    [900, 'litiges', '#lit-tbl-wrap', ['Réf.', 'Objet', 'Risque', 'Statut', 'Actions'], 'Fenêtre étroite : Adversaire, Juridiction, Contrat et Tags masqués — ouvrez une ligne ou élargissez la fenêtre pour les voir.'],
    [1400, 'contrats', '#ctr-tbl-wrap', ['Réf.', 'Titre', 'Type', 'Partie', 'Fin', 'Tags', 'Litiges', 'Statut', 'Actions'], ''],
    [1400, 'litiges', '#lit-tbl-wrap', ['Réf.', 'Objet', 'Adversaire', 'Juridiction', 'Contrat', 'Tags', 'Risque', 'Statut', 'Actions'], ''],
  ];
  for (const width of [900, 1400]) {
    await withWindow(width, async (page) => {
      for (const [w, key, wrap, headers, caption] of cases.filter(([w]) => w === width)) {
        await page.evaluate((k) => goPage(k), key);
        await page.waitForSelector(`${wrap} tbody tr[data-i] .td-acts button, ${wrap} tbody tr[data-i] .lit-acts button`);
        assert.deepEqual(await registerView(page, wrap), { headers, caption, sideways: false }, `${key} at ${w} px`);
        const buttons = await page.$eval(wrap, (el) => {
          const box = el.getBoundingClientRect();
          const b = el.querySelector('tbody tr[data-i] button:last-of-type').getBoundingClientRect();
          return b.right <= box.right && b.left >= box.left;
        });
        assert.equal(buttons, true, `${key}: the row buttons are inside the table's view`);
      }
    });
  }
});

test('board at 900 px: every status column in view without scrolling sideways, the keyboard hint whole', () => withWindow(900, async (page) => {
  await page.evaluate(() => goPage('kanban'));
  await page.waitForSelector('.kanban-col-head');
  const seen = await page.evaluate(() => {
    const board = document.querySelector('.kanban-board').getBoundingClientRect();
    const hint = document.querySelector('.kanban-hint');
    return {
      columnsInView: [...document.querySelectorAll('.kanban-col')].every((c) => c.getBoundingClientRect().right <= board.right + 0.5),
      hintWhole: hint.scrollWidth <= hint.clientWidth && hint.getBoundingClientRect().right <= document.querySelector('#page-kanban .page-body').getBoundingClientRect().right + 0.5,
    };
  });
  assert.deepEqual(seen, { columnsInView: true, hintWhole: true });
}));

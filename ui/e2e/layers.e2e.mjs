// Dialogs, the detail dialog and popovers from the keyboard: Escape closes the
// topmost, the focus goes in and comes back; a drag out of a box closes nothing;
// rows, sortable headers and cards answer Enter.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withProfile } from '../testing/seed.mjs';

const NOW = '2026-03-10T10:00:00';
const SEED = {
  name: 'Claire Martin',
  db: {
    ctr: [
      { ref: 'CTR-0002', titre: 'Prestation de nettoyage des entrepôts', type: 'Prestation de services', partie: 'Net Services', fin: '2026-09-30', stat: 'En cours' },
      { ref: 'CTR-0001', titre: 'Bail commercial Lyon', type: 'Bail commercial', partie: 'SCI Rhône', fin: '2027-01-31', stat: 'En cours' },
    ],
    lit: [
      { ref: 'LIT-0001', obj: 'Malfaçons entrepôt', adv: 'Bâti Nord', niv: 'Eleve', stat: 'Actif', events: [{ date: '2025-06-01', type: 'Audience', desc: 'Bureau de conciliation' }] },
      { ref: 'LIT-0002', obj: 'Licenciement contesté', adv: 'M. Petit', niv: 'Faible', stat: 'Actif' },
    ],
  },
};
const withApp = (body) => withProfile({ now: NOW, ...SEED }, body);

const focusedIn = (page, selector) => page.evaluate((s) => Boolean(document.querySelector(s)?.contains(document.activeElement)), selector);
const focusedIs = (page, selector) => page.evaluate((s) => document.activeElement === document.querySelector(s), selector);
const showLitiges = async (page) => {
  await page.evaluate(() => goPage('litiges'));
  await page.waitForSelector('#list-lit tr.lit-row');
};

test('Escape closes the popover, the record dialog and the detail dialog; the focus goes in and comes back', () => withApp(async (page) => {
  await showLitiges(page);
  const row = '#list-lit tr.lit-row[data-ref="LIT-0002"]';
  await page.focus(row);
  await page.keyboard.press('Enter');
  await page.waitForSelector('.fm-pop');
  assert.equal(await focusedIn(page, '.fm-pop'), true, 'focus in the popover');
  await page.keyboard.press('Escape');
  assert.equal(await page.$('.fm-pop'), null);
  assert.equal(await focusedIs(page, row), true, 'focus back on the row');

  // the popover's "Modifier" opens the dispute dialog on top; Escape closes it and the focus returns to the row
  await page.keyboard.press('Enter');
  await page.click('.fm-pop-foot button:has-text("Modifier")');
  await page.waitForSelector('#m-lit.open');
  assert.equal(await focusedIn(page, '#m-lit'), true, 'focus in the dialog');
  await page.keyboard.press('Escape');
  assert.equal(await page.$('#m-lit.open'), null);
  assert.equal(await focusedIs(page, row), true, 'focus back on the row after the dialog');
  // Escape with nothing open does nothing
  await page.keyboard.press('Escape');
  assert.equal(await page.$('#page-litiges.active') !== null, true);

  // a card opens its detail dialog on Enter, like the other cards; Escape closes it
  await page.click('#lit-v-crd');
  const card = '#lit-crd-wrap .lit-card[data-i="1"]';
  await page.focus(card);
  await page.keyboard.press('Enter');
  await page.waitForSelector('#detail-modal');
  assert.equal(await page.textContent('#detail-modal .modal-title'), 'LIT-0002 — Licenciement contesté');
  assert.equal(await focusedIn(page, '#detail-modal'), true, 'focus in the detail dialog');
  await page.keyboard.press('Escape');
  assert.equal(await page.$('#detail-modal'), null);
  assert.equal(await focusedIs(page, card), true, 'focus back on the card');

  // the event dialog of the dispute page
  await page.evaluate(() => openTimeline(0));
  await page.click('.tl-node:has-text("Bureau de conciliation")');
  assert.equal(await page.isVisible('#ev-modal-overlay'), true);
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#ev-modal-overlay'), false);
}));

test('a drag from inside a box to the backdrop closes nothing; a click on the backdrop closes', () => withApp(async (page) => {
  const cases = [
    ['contract dialog', '#m-ctr', async () => { await page.evaluate(() => newCtr()); await page.waitForSelector('#m-ctr.open'); }, '#c-titre'],
    ['detail dialog', '#detail-modal', async () => {
      await showLitiges(page);
      await page.click('#lit-v-crd');
      await page.click('#lit-crd-wrap .lit-card >> nth=0');
      await page.waitForSelector('#detail-modal');
    }, '#detail-modal .dm-val >> nth=0'],
    ['event dialog', '#ev-modal-overlay', async () => {
      await page.evaluate(() => openTimeline(0));
      await page.click('.tl-node:has-text("Bureau de conciliation")');
    }, '#evm-desc'],
  ];
  const isOpen = (selector) => page.evaluate((s) => {
    const bg = document.querySelector(s);
    return Boolean(bg) && getComputedStyle(bg).display !== 'none' && (bg.classList.contains('open') || bg.style.display === 'flex');
  }, selector);
  for (const [name, backdrop, open, inside] of cases) {
    await open();
    const box = await page.locator(inside).boundingBox();
    await page.mouse.move(box.x + 5, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(8, 8, { steps: 4 });
    await page.mouse.up();
    assert.equal(await isOpen(backdrop), true, `${name}: still open after a drag`);
    await page.mouse.click(8, 8);
    assert.equal(await isOpen(backdrop), false, `${name}: closed by a click on the backdrop`);
  }
}));

test('rows and sortable headers work from the keyboard', () => withApp(async (page) => {
  await page.evaluate(() => goPage('contrats'));
  await page.waitForSelector('#list-ctr tr.reg-row');
  const refs = () => page.$$eval('#list-ctr tr.reg-row td:first-child', (tds) => tds.map((td) => td.textContent));
  const header = '#page-contrats th.sortable[data-sort="ref"]';
  await page.focus(header);
  await page.keyboard.press('Enter');
  assert.deepEqual(await refs(), ['CTR-0001', 'CTR-0002']);
  assert.equal(await page.getAttribute(header, 'aria-sort'), 'ascending');
  await page.keyboard.press(' ');
  assert.deepEqual(await refs(), ['CTR-0002', 'CTR-0001']);

  await page.focus('#list-ctr tr.reg-row >> nth=0');
  await page.keyboard.press('Enter');
  await page.waitForSelector('.fm-pop');
  assert.equal(await page.textContent('.fm-pop-title'), 'Contrat CTR-0002');
  await page.keyboard.press('Escape');

  await showLitiges(page);
  await page.focus('#page-litiges th.sortable[data-sort="obj"]');
  await page.keyboard.press('Enter');
  assert.deepEqual(await page.$$eval('#list-lit tr.lit-row', (rows) => rows.map((r) => r.dataset.ref)), ['LIT-0002', 'LIT-0001']);
  assert.equal(await page.evaluate(() => document.activeElement.tabIndex), 0);
}));

// Records as imports and old backups leave them (dates in other forms, tags as
// text, attachments without id or not in a list, typo years, long notes): shown
// as they are, kept on save, and never acted on in the wrong place.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { acceptDialogs, storedRecords, withProfile } from '../testing/seed.mjs';

const NOW = '2026-03-10T10:00:00';
const pdf = (name, more = {}) => ({ name, size: 2560, data: 'data:application/pdf;base64,JVBERi0xLjQ=', date: '2025-01-22', ...more });

const LITS = [
  {
    ref: 'LIT-0001', obj: 'Malfaçons entrepôt', adv: 'Bâti Nord', niv: 'Eleve', stat: 'Actif', tags: 'urgent,bâtiment',
    notes: 'Première ligne\nDeuxième ligne',
    attachments: [pdf('assignation.pdf'), pdf('conclusions.pdf'), pdf('bordereau.pdf', { id: 'pj-3' })],
    events: [
      { date: '15/03/2024', type: 'Audience', desc: 'Audience importée' },
      { date: '2024-03-05T09:00:00Z', type: 'Expertise', desc: 'Horodatage' },
      { date: '2202-03-01', type: 'Jugement', desc: 'Année mal saisie' },
      { date: '2025-06-01', type: 'Expertise', desc: 'Réunion d expertise' },
      { date: '2024-02-01', desc: 'Sans type' },
    ],
  },
  { ref: 'LIT-0002', obj: 'Licenciement contesté', adv: 'M. Petit', niv: 'Faible', stat: 'Actif', attachments: 'pj.pdf', tags: ['prud hommes'] },
];
const SEED = {
  name: 'Claire Martin',
  cnt: { s: 1, c: 2, l: 3, k: 1 },
  db: {
    lit: LITS,
    ctr: [{ ref: 'CTR-0001', titre: 'Bail commercial Lyon', notes: 'Clause 1 : loyer\nClause 2 : durée', stat: 'En cours' }],
    soc: [{ ref: 'SOC-1', nom: 'Alpha Holding', capital: '1 000 000 €', stat: 'Active' }],
  },
};
const withApp = (body) => withProfile({ now: NOW, ...SEED }, body);
const storedLits = async (page) => (await storedRecords(page)).db.lit;
const openDispute = async (page, i) => {
  await page.evaluate((n) => openTimeline(n), i);
  await page.waitForSelector('#page-timeline.active');
};

test('event dates in other forms are shown as stored with a warning and kept; a new date replaces them', () => withApp(async (page) => {
  await openDispute(page, 0);
  const cases = [['Audience importée', '15/03/2024'], ['Horodatage', '2024-03-05T09:00:00Z']];
  for (const [desc, date] of cases) {
    await page.click(`.tl-node:has-text("${desc}")`);
    assert.equal(await page.inputValue('#evm-date'), '');
    assert.equal(await page.textContent('#ev-modal-overlay .kept-note'),
      `Valeur enregistrée non reconnue : « ${date} », conservée tant qu’aucune autre n’est saisie.`);
    await page.fill('#evm-desc', `${desc} (revue)`);
    await page.click('#btn-evm-save');
    const event = (await storedLits(page))[0].events.find((e) => e.desc === `${desc} (revue)`);
    assert.equal(event.date, date, desc);
  }
  // the warning leaves with a typed date, which is then saved
  await page.click('.tl-node:has-text("Audience importée (revue)")');
  await page.fill('#evm-date', '2024-03-15');
  assert.equal(await page.$('#ev-modal-overlay .kept-note'), null);
  await page.click('#btn-evm-save');
  assert.equal((await storedLits(page))[0].events[0].date, '2024-03-15');
  // an event without type is deleted with a readable history line
  acceptDialogs(page);
  await page.click('.tl-node:has-text("Sans type")');
  await page.click('#btn-evm-delete');
  await page.waitForFunction(() => document.querySelector('#tl-hist-list .hist-txt')?.textContent === 'Evenement supprime : sans type (2024-02-01)');
}));

test('a typo year sits at the strip\'s edge marked "date douteuse" instead of stretching it', () => withApp(async (page) => {
  await openDispute(page, 0);
  const node = '.tl-node:has-text("Année mal saisie")';
  assert.equal(await page.textContent(`${node} .tl-b-doubt`), 'date douteuse');
  const width = await page.$eval('#tl-wrap .tl-canvas, #tl-wrap [data-zoom]', (c) => c.offsetWidth);
  assert.ok(width < 3000, `strip ${width} px wide`);
  assert.equal(await page.$$eval('#tl-wrap .tl-year-label', (els) => els.length) < 10, true);
  await page.hover(node);
  assert.match(await page.textContent('#tl-tooltip'), /Date douteuse \(à plus de 100 ans\) : placée au bord de la frise/);
  assert.equal(await page.$$eval('#tl-wrap .tl-b-doubt', (els) => els.length), 1);
}));

test('attachments without id are deleted by their row; a non-list shows no attachment and nothing of another dispute', () => withApp(async (page) => {
  acceptDialogs(page);
  await openDispute(page, 0);
  const names = () => page.$$eval('#pj-list .pj-row-name', (els) => els.map((e) => e.textContent));
  assert.deepEqual(await names(), ['assignation.pdf', 'conclusions.pdf', 'bordereau.pdf']);
  await page.click('#pj-list .pj-row:has-text("conclusions.pdf") .pj-del');
  await page.waitForFunction(() => document.querySelectorAll('#pj-list .pj-row').length === 2);
  assert.deepEqual((await storedLits(page))[0].attachments.map((a) => a.name), ['assignation.pdf', 'bordereau.pdf']);

  await openDispute(page, 1);
  assert.deepEqual(await names(), []);
  assert.equal(await page.textContent('#pj-count'), '');
  assert.equal(await page.$$eval('#pj-list .pj-del', (els) => els.length), 0);
  assert.equal((await storedLits(page))[1].attachments, 'pj.pdf');
}));

test('tags stored as text show as chips and are kept; a chip whose tag is gone stops filtering', () => withApp(async (page) => {
  acceptDialogs(page);
  await page.evaluate(() => goPage('litiges'));
  await page.waitForSelector('#list-lit tr.lit-row');
  const rowTags = (ref) => page.$$eval(`#list-lit tr[data-ref="${ref}"] .tag-chip`, (els) => els.map((e) => e.textContent));
  assert.deepEqual(await rowTags('LIT-0001'), ['urgent', 'bâtiment']);
  assert.deepEqual(await page.$$eval('#tag-filters-lit .reg-chip', (els) => els.map((e) => e.textContent)), ['urgent', 'bâtiment', 'prud hommes']);
  // an untouched edit keeps them
  await page.click('#list-lit tr[data-ref="LIT-0001"] [data-act="edit-lit"]');
  assert.deepEqual(await page.$$eval('#l-tw .tag-item > span', (els) => els.map((e) => e.textContent)), ['urgent', 'bâtiment']);
  await page.click('#btn-lit-save');
  await page.waitForSelector('#m-lit', { state: 'hidden' });
  assert.deepEqual((await storedLits(page))[0].tags, ['urgent', 'bâtiment']);

  // the chip of the only dispute tagged "prud hommes", then that dispute deleted
  await page.click('#tag-filters-lit .reg-chip:has-text("prud hommes")');
  await page.waitForFunction(() => document.querySelectorAll('#list-lit tr.lit-row').length === 1);
  await page.click('#list-lit tr[data-ref="LIT-0002"] [data-act="del-lit"]');
  await page.waitForFunction(() => document.querySelectorAll('#list-lit tr.lit-row').length === 1);
  assert.deepEqual(await page.$$eval('#list-lit tr.lit-row', (rows) => rows.map((r) => r.dataset.ref)), ['LIT-0001']);
  assert.equal(await page.$$eval('#tag-filters-lit .reg-chip.on', (els) => els.length), 0);
}));

test('details and popovers: capital as stored, notes on their lines, buttons and selects never cut, options in order', () => withApp(async (page) => {
  await page.evaluate(() => goPage('societes'));
  await page.click('#soc-v-crd');
  await page.click('#soc-crd-wrap .reg-card >> nth=0');
  await page.waitForSelector('#detail-modal');
  const line = (label) => page.locator('#detail-modal .dm-line', { hasText: label }).locator('.dm-val').innerText();
  assert.equal(await line('Capital'), '1 000 000 €');
  await page.keyboard.press('Escape');

  await page.evaluate(() => goPage('contrats'));
  await page.click('#ctr-v-crd');
  await page.click('#ctr-crd-wrap .reg-card >> nth=0');
  assert.equal(await line('Notes'), 'Clause 1 : loyer\nClause 2 : durée');
  await page.keyboard.press('Escape');

  await page.evaluate(() => goPage('litiges'));
  await page.click('#list-lit tr[data-ref="LIT-0001"] td:nth-child(3)');
  await page.waitForSelector('.fm-pop');
  assert.equal(await page.locator('.fm-pop-row', { hasText: 'Notes' }).locator('.fm-pop-val').innerText(), 'Première ligne\nDeuxième ligne');
  const cut = await page.$$eval('.fm-pop-foot .btn', (btns) => btns.filter((b) => b.scrollWidth > b.clientWidth || b.scrollHeight > b.clientHeight).map((b) => b.textContent));
  assert.deepEqual(cut, []);
  await page.keyboard.press('Escape');

  // the advanced bar's selects leave room for their arrow
  for (const id of ['fadv-lit-jur', 'fadv-lit-niv2']) {
    assert.ok(parseFloat(await page.$eval(`#${id}`, (s) => getComputedStyle(s).paddingRight)) >= 26, id);
  }

  await page.click('#list-lit tr[data-ref="LIT-0001"] [data-act="edit-lit"]');
  assert.deepEqual(await page.$$eval('#l-stat option', (os) => os.map((o) => o.value)),
    ['Actif', 'En appel', 'Clôturé – gagné', 'Clôturé – perdu', 'Transactionnel']);
  await page.keyboard.press('Escape');
  await page.evaluate(() => goPage('consultations'));
  await page.click('#btn-new-cons');
  assert.deepEqual(await page.$$eval('#m-cons .fg > label', (ls) => ls.map((l) => l.textContent)),
    ['Objet', 'Demandeur', 'Priorité', 'Date', 'Description', 'Tags', 'Statut']);
}));

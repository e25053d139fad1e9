import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withProfile } from '../testing/seed.mjs';

const NOW = '2026-03-10T09:00:00Z'; // 10:00 in Paris, the page's time zone
const LIT = [
  { ref: 'LIT-0001', obj: 'Vice caché sur pompe doseuse', notes: 'vice caché, fournisseur', date: '2025-01-15', stat: 'Actif', adv: 'Pompes Rhône', jur: 'TC Lyon', niv: 'Eleve' },
  { ref: 'LIT-0002', obj: 'Gagné au fond', date: '2025-01-15', stat: 'Clôturé – gagné' },
  { ref: 'LIT-0003', obj: 'Licenciement contesté', jur: 'Conseil de prud\'hommes', date_dec: '2024-03-10', date: '2023-01-01', stat: 'Cloture - transactionnel' },
  { ref: 'LIT-0004', obj: 'Sans date', stat: 'Actif', adv: 'Société X' },
  { ref: 'LIT-0005', obj: 'Toiture entrepôt', type_presc: 'GarantieDecennale', date: '2020-02-29', stat: 'En appel' },
  { ref: 'LIT-0006', obj: 'Gagné autrement', date: '2025-01-15', stat: 'Gagné' },
  { ref: 'LIT-0007', obj: 'Perdu', date: '2025-01-15', stat: 'Cloture perdu' },
  { ref: 'LIT-0008', obj: 'Impayés', jur: 'Tribunal de Commerce de Paris', type_presc: 'Administratif', date: '2025-03-11', stat: 'Expertise' },
];
const withLimitation = (body) => withProfile({ now: NOW, name: 'Camille Martin', db: { lit: LIT } }, async (page) => {
  await page.evaluate(() => goPage('prescription'));
  await page.waitForSelector('#presc-grid .presc-card');
  await body(page);
});
const cardRefs = (page) => page.$$eval('#presc-grid .presc-card .presc-ref', (els) => els.map((e) => e.textContent));
const lines = (page) => page.$$eval('#detail-modal .dm-line', (els) => els.map((e) => [e.firstChild.textContent, e.lastChild.textContent]));

test('cards: open disputes in stored order, countdown, expiry on the end date, missing date', () => withLimitation(async (page) => {
  assert.deepEqual(await cardRefs(page), ['LIT-0001', 'LIT-0003', 'LIT-0004', 'LIT-0005', 'LIT-0008']);
  const cards = await page.$$eval('#presc-grid .presc-card', (els) => els.map((e) => ({ cls: e.className, text: e.innerText.replace(/\s+/g, ' ').trim() })));
  assert.equal(cards[0].cls, 'presc-card card pr-urg');
  assert.match(cards[0].text, /^LIT-0001 — Vice caché sur pompe doseuse Type : ViceCache — 2 ans depuis découverte/);
  assert.match(cards[0].text, /15\/01\/2025 15\/01\/2027 311 jours restants 57%$/);
  assert.equal(cards[1].cls, 'presc-card card pr-exp');
  assert.match(cards[1].text, /DÉCOUVERTE 10\/03\/2024 10\/03\/2026 ⊘ PRESCRIT 100%$/i);
  assert.equal(cards[2].cls, 'presc-card card pr-ok');
  assert.match(cards[2].text, /Type : Civil — 5 ans — art\. 2224 C\.civ\. \(droit commun\) Date manquante$/);
  assert.match(cards[3].text, /Type : GarantieDecennale★ — 10 ans depuis réception/);
  assert.match(cards[3].text, /29\/02\/2020 01\/03\/2030/);
  assert.match(cards[4].text, /Type : Commercial — 5 ans — L\.110-4/, 'an unknown forced key falls back to detection');
  assert.doesNotMatch(cards[4].text, /★/);
}));

test('search, rule and urgency filters apply together', () => withLimitation(async (page) => {
  const cases = [
    [{ urgency: 'expired' }, ['LIT-0003']],
    [{ urgency: 'urgent' }, ['LIT-0001']],
    [{ urgency: 'ok' }, ['LIT-0004', 'LIT-0005', 'LIT-0008']],
    [{ type: 'Commercial' }, ['LIT-0008']],
    [{ type: 'Social', urgency: 'expired' }, ['LIT-0003']],
    [{ query: 'ref' }, ['LIT-0001', 'LIT-0003', 'LIT-0004', 'LIT-0005', 'LIT-0008']],
    [{ query: 'TOITURE' }, ['LIT-0005']],
    [{ query: 'date_dec' }, ['LIT-0003']],
  ];
  assert.deepEqual(await page.$$eval('#presc-filter-type option', (o) => o.map((e) => e.textContent)), ['Tous les types', 'Civil', 'Commercial', 'Social', 'Pénal', 'PI',
    'ViceCache', 'NonConformite', 'GarantieDecennale', 'GarantieBiennale', 'GarantieParfaitAchevement']);
  assert.deepEqual(await page.$$eval('#presc-filter-urgency option', (o) => o.map((e) => e.textContent)), ['Toutes urgences', 'Prescrits', 'Urgents (< 1 an)', 'Dans les temps']);
  for (const [{ query = '', type = '', urgency = '' }, expected] of cases) {
    await page.fill('#presc-search', query);
    await page.selectOption('#presc-filter-type', type);
    await page.selectOption('#presc-filter-urgency', urgency);
    assert.deepEqual(await cardRefs(page), expected, JSON.stringify({ query, type, urgency }));
  }
  await page.fill('#presc-search', 'introuvable');
  assert.equal(await page.textContent('#presc-grid'), 'Aucun litige trouvé.');
}));

test('list view: reference date with its origin, forced marker, remaining days', () => withLimitation(async (page) => {
  await page.click('#presc-v-tbl');
  await page.waitForSelector('#presc-list tr.presc-row');
  assert.equal(await page.isVisible('#presc-grid'), false);
  assert.deepEqual(await page.$$eval('#presc-tbl-wrap th', (els) => els.map((e) => e.textContent)), ['Réf.', 'Objet', 'Type', 'Date ref.', 'Prescription', 'Restant', 'Progression']);
  const rows = await page.$$eval('#presc-list tr.presc-row', (trs) => trs.map((tr) => [...tr.cells].slice(0, 6).map((td) => td.textContent)));
  assert.deepEqual(rows, [
    ['LIT-0001', 'Vice caché sur pompe doseuse', 'ViceCache', '15/01/2025', '15/01/2027', '311 j'],
    ['LIT-0003', 'Licenciement contesté', 'Social', 'Déc: 10/03/2024', '10/03/2026', 'PRESCRIT'],
    ['LIT-0004', 'Sans date', 'Civil', '–', '–', '–'],
    ['LIT-0005', 'Toiture entrepôt', 'GarantieDecennale ★', '29/02/2020', '01/03/2030', '1452 j'],
    ['LIT-0008', 'Impayés', 'Commercial', '11/03/2025', '11/03/2030', '1462 j'],
  ]);
  await page.fill('#presc-search', 'introuvable');
  assert.equal(await page.$$eval('#presc-list tr', (trs) => trs.length), 0);
  await page.click('#presc-v-crd');
  assert.equal(await page.textContent('#presc-grid'), 'Aucun litige trouvé.');
}));

test('detail dialog: limitation lines, with and without a reference date; Enter opens a card', () => withLimitation(async (page) => {
  await page.click('#presc-grid .presc-card:nth-child(2)');
  assert.equal(await page.textContent('#detail-modal .modal-title'), 'LIT-0003 — Prescription');
  assert.ok(await page.$('#detail-modal .modal-title .ic-stopwatch'), 'a stopwatch before the title');
  assert.deepEqual(await lines(page), [
    ['Objet', 'Licenciement contesté'], ['Type de prescription', 'Social (auto)'], ['Règle applicable', '2 ans — L.1471-1 C.trav. (contestation rupture)'],
    ['Date de découverte', '10/03/2024'], ["Date d'ouverture", '01/01/2023'], ['Date de référence utilisée', '10/03/2024 (découverte)'],
    ['Date de prescription', '10/03/2026'], ['Jours restants', '⊘ PRESCRIT'], ['Adversaire', '–'], ['Juridiction', "Conseil de prud'hommes"],
    ['Niveau de risque', ''], ['Statut du litige', 'Cloture - transactionnel'],
  ]);
  assert.deepEqual(await page.$$eval('#detail-modal .ma button', (b) => b.map((e) => e.textContent)), ['Fermer']);
  await page.click('#detail-modal .ma button');
  assert.equal(await page.$('#detail-modal'), null);

  await page.focus('#presc-grid .presc-card:nth-child(3)');
  await page.keyboard.press('Enter');
  assert.deepEqual(await lines(page), [
    ['Objet', 'Sans date'], ['Type détecté', 'Civil'], ['Règle', '5 ans — art. 2224 C.civ. (droit commun)'],
    ["Date d'ouverture", '⚠ Non renseignée'], ['Adversaire', 'Société X'], ['Statut', 'Actif'],
  ]);
  await page.click('#detail-modal .ma button');
  await page.click('#presc-grid .presc-card:nth-child(4)');
  assert.equal((await lines(page))[1][1], 'GarantieDecennale (manuel)');
}));

test('the dispute form forces a rule and sets the discovery date the page then uses', () => withLimitation(async (page) => {
  page.on('dialog', (d) => d.accept());
  await page.evaluate(() => { goPage('litiges'); });
  await page.waitForSelector('#btn-new-lit');
  await page.click('#btn-new-lit');
  assert.deepEqual(await page.$$eval('#l-type-presc option', (o) => o.map((e) => e.textContent)), ['Détection auto', 'Civil – 5 ans (art. 2224)',
    'Commercial – 5 ans (L.110-4)', 'Social – 2 ans (L.1471-1)', 'Pénal – 6 ans (art. 8 CPP)', 'PI – 5 ans (L.615-8 CPI)',
    'Vices cachés fournisseur – 2 ans (art. 1648)', 'Non-conformité fournisseur – 5 ans (art. 2224)', 'Garantie décennale – 10 ans (art. 1792)',
    'Garantie biennale – 2 ans (art. 1792-3)', 'Parfait achèvement – 1 an (art. 1792-6)']);
  assert.equal(await page.getAttribute('#l-date-dec', 'title'), 'Point de départ de la prescription (art. 2224 / 1648 C.civ)');
  await page.fill('#l-obj', 'Contrefaçon de marque');
  await page.fill('#l-date', '2024-01-01');
  await page.fill('#l-date-dec', '2025-06-30');
  await page.selectOption('#l-type-presc', 'PI');
  await page.click('#btn-lit-save');
  await page.evaluate(() => goPage('prescription'));
  await page.waitForFunction(() => document.querySelectorAll('#presc-grid .presc-card').length === 6);
  const last = await page.$eval('#presc-grid .presc-card:last-of-type', (e) => e.innerText.replace(/\s+/g, ' '));
  assert.match(last, /Contrefaçon de marque Type : PI★ — 5 ans — L\.615-8 CPI/);
  assert.match(last, /30\/06\/2025 30\/06\/2030/);
}));

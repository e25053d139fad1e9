import { test } from 'node:test';
import assert from 'node:assert/strict';
import { acceptDialogs, profileReady, showRegister, storedRecords, toastAfterSave, withProfile } from '../testing/seed.mjs';

const PROFILE_NAME = 'Juriste';

const COMPANIES = [
  { ref: 'SOC-1', nom: 'Norvane SAS', forme: 'SAS', siren: '552100554', pays: 'France', stat: 'Active', tags: ['Groupe', 'holding'] },
  { ref: 'SOC-2', nom: 'Ostra GmbH', forme: 'GmbH', siren: '', pays: 'Allemagne', capital: '25000', stat: 'En liquidation', tags: ['filiale'] },
  { ref: 'SOC-3', nom: 'Kerys', forme: 'SARL', pays: 'france', stat: 'Dissoute', tags: ['filiale', 'Groupe'] },
  { ref: 'SOC-001', nom: 'Umbra', forme: 'EURL', pays: 'Belgique', stat: 'En sommeil', capital: '1 000 000', notes: 'importée', origine: 'csv' },
];
const LINKED = {
  ctr: [{ ref: 'CTR-0001', titre: 'A', soc: 'SOC-1' }, { ref: 'CTR-0002', titre: 'B', soc: 'Norvane SAS' }, { ref: 'CTR-0003', titre: 'C', soc: 'SOC-2' }],
  lit: [{ ref: 'LIT-0001', obj: 'X', adv: 'Norvane SAS' }],
  cons: [{ ref: 'CONS-0001', obj: 'Q', soc: 'SOC-1' }, { ref: 'CONS-0002', obj: 'R', soc: 'Norvane SAS' }],
};

const withCompanies = (db, body, cnt) => withProfile({ name: PROFILE_NAME, db, cnt }, async (page) => {
  const dialogs = acceptDialogs(page);
  await showRegister(page, 'societes', 'list-soc');
  await body(page, dialogs);
});

async function showCompanies(page) {
  await profileReady(page, PROFILE_NAME);
  await showRegister(page, 'societes', 'list-soc');
}

const names = (page) => page.$$eval('#list-soc tr', (rows) => rows.map((r) => r.cells[0].textContent));
const cardNames = (page) => page.$$eval('#soc-crd-wrap .reg-card h4', (hs) => hs.map((x) => x.textContent));

test('companies: create with defaults, references SOC-1 then SOC-2', () => withCompanies({}, async (page, dialogs) => {
  assert.equal(await page.$eval('#tag-filters-soc', (e) => e.children.length), 0);

  await page.click('#btn-new-soc');
  assert.deepEqual(await page.evaluate(() => ['s-pays', 's-statut', 's-forme'].map((id) => document.getElementById(id).value)), ['France', 'Active', 'SAS']);
  await page.fill('#s-nom', '  Atelier Boréal  ');
  await page.selectOption('#s-forme', 'SARL');
  await page.fill('#s-pays', '');
  await page.fill('#s-capital', '15000');
  await page.type('#s-ti', ' urgent, ');
  await page.type('#s-ti', 'Groupe\n');
  await page.type('#s-ti', 'urgent\n');
  await page.click('#btn-soc-save');
  assert.equal(await toastAfterSave(page), 'Societe creee');
  assert.equal(await page.$eval('#m-soc', (e) => e.classList.contains('open')), false);

  // the legal form keeps the value last shown
  await page.click('#btn-new-soc');
  assert.equal(await page.inputValue('#s-forme'), 'SARL');
  assert.equal(await page.inputValue('#s-nom'), '');
  await page.fill('#s-nom', 'Helio');
  await page.click('#btn-soc-save');

  const { db, cnt } = await storedRecords(page);
  assert.deepEqual(db.soc, [
    { ref: 'SOC-1', nom: 'Atelier Boréal', forme: 'SARL', siren: '', pays: 'France', adresse: '', capital: '15000', stat: 'Active', tags: ['urgent', 'Groupe'] },
    { ref: 'SOC-2', nom: 'Helio', forme: 'SARL', siren: '', pays: 'France', adresse: '', capital: '', stat: 'Active', tags: [] },
  ]);
  assert.equal(cnt.s, 3);
  assert.deepEqual(await names(page), ['Atelier Boréal', 'Helio']);
  assert.deepEqual(dialogs, []);
}));

test('companies: an edit changes only the form fields; stored values outside the selects are kept', () => withCompanies({ soc: COMPANIES }, async (page) => {
  await page.click('#list-soc tr:nth-child(4) [data-act="edit-soc"]');
  assert.deepEqual(await page.evaluate(() => ({
    forme: [...document.getElementById('s-forme').options].map((o) => [o.value, o.selected]),
    stat: document.getElementById('s-statut').value,
    capital: [document.getElementById('s-capital').value, document.getElementById('s-capital').placeholder],
  })), {
    forme: [['SAS', false], ['SARL', false], ['SA', false], ['SNC', false], ['GIE', false], ['EURL', true]],
    stat: 'En sommeil',
    capital: ['', '1 000 000'],
  });
  await page.fill('#s-siren', '799999999');
  await page.click('#btn-soc-save');
  assert.equal(await toastAfterSave(page), 'Societe mise a jour');
  const { db, cnt } = await storedRecords(page);
  assert.deepEqual(db.soc[3], { ...COMPANIES[3], siren: '799999999', adresse: '', tags: [] });
  assert.equal(cnt.s, 1);

  // the extra option belongs to the record it was made for
  await page.click('#list-soc tr:nth-child(1) [data-act="edit-soc"]');
  assert.deepEqual(await page.$$eval('#s-forme option', (os) => os.map((o) => o.value)), ['SAS', 'SARL', 'SA', 'SNC', 'GIE']);
  assert.equal(await page.inputValue('#s-capital'), '');
  await page.fill('#s-capital', '5000');
  await page.click('#btn-soc-save');
  assert.equal((await storedRecords(page)).db.soc[0].capital, '5000');
}));

test('companies: search, selects, tag chips and reset; countries filled once per start', () => withCompanies({ soc: COMPANIES }, async (page) => {
  assert.deepEqual(await page.$$eval('#filter-soc-forme option', (os) => os.map((o) => o.textContent)),
    ['Toutes les formes', 'SAS', 'SARL', 'SA', 'EURL', 'SCI', 'GmbH', 'Ltd', 'LLC']);
  assert.deepEqual(await page.$$eval('#filter-soc-stat option', (os) => os.map((o) => o.textContent)),
    ['Tous les statuts', 'Active', 'En liquidation', 'Dissoute']);
  assert.deepEqual(await page.$$eval('#filter-soc-pays option', (os) => os.map((o) => o.textContent)),
    ['Tous les pays', 'Allemagne', 'Belgique', 'France', 'france']);
  assert.deepEqual(await page.$$eval('#tag-filters-soc .reg-chip', (cs) => cs.map((c) => c.textContent)), ['Groupe', 'holding', 'filiale']);

  const cases = [
    ['#search-soc', 'FRANCE', ['Norvane SAS', 'Kerys']],
    ['#search-soc', 'ref', ['Norvane SAS', 'Ostra GmbH', 'Kerys', 'Umbra']],
    ['#search-soc', 'importée', ['Umbra']],
  ];
  for (const [selector, text, expected] of cases) {
    await page.fill(selector, text);
    assert.deepEqual(await names(page), expected, text);
  }
  await page.fill('#search-soc', '');
  await page.selectOption('#filter-soc-forme', 'EURL');
  assert.deepEqual(await names(page), ['Umbra']);
  await page.selectOption('#filter-soc-forme', '');
  await page.selectOption('#filter-soc-stat', 'Dissoute');
  await page.selectOption('#filter-soc-pays', 'france');
  assert.deepEqual(await names(page), ['Kerys']);
  await page.selectOption('#filter-soc-stat', '');
  await page.selectOption('#filter-soc-pays', '');

  await page.click('#tag-filters-soc .reg-chip:text-is("Groupe")');
  await page.click('#tag-filters-soc .reg-chip:text-is("filiale")');
  assert.deepEqual(await names(page), ['Kerys']);
  const look = await page.$$eval('#tag-filters-soc .reg-chip', (cs) => cs.map((c) => [c.textContent, getComputedStyle(c).backgroundColor, getComputedStyle(c).cursor]));
  const SELECTED = 'rgba(201, 168, 76, 0.4)';
  assert.deepEqual(look.map(([t, bg, cursor]) => [t, bg === SELECTED, cursor]), [['Groupe', true, 'pointer'], ['holding', false, 'pointer'], ['filiale', true, 'pointer']]);
  await page.click('#tag-filters-soc .reg-chip:text-is("Groupe")');
  assert.deepEqual(await names(page), ['Ostra GmbH', 'Kerys']);

  await page.fill('#search-soc', 'o');
  await page.selectOption('#filter-soc-stat', 'En liquidation');
  await page.click('#fadv-soc-reset');
  assert.deepEqual(await page.evaluate(() => ['search-soc', 'filter-soc-forme', 'filter-soc-stat', 'filter-soc-pays'].map((id) => document.getElementById(id).value)), ['', '', '', '']);
  assert.equal(await page.$$eval('#tag-filters-soc .reg-chip.on', (cs) => cs.length), 0);
  assert.equal((await names(page)).length, 4);

  // a new country shows in the filter only after the next start
  await page.click('#btn-new-soc');
  await page.fill('#s-nom', 'Pavot');
  await page.fill('#s-pays', 'Suisse');
  await page.click('#btn-soc-save');
  assert.equal(await page.$$eval('#filter-soc-pays option', (os) => os.some((o) => o.value === 'Suisse')), false);
  assert.equal((await storedRecords(page)).db.soc.some((s) => s.pays === 'Suisse'), true);
  await page.reload();
  await showCompanies(page);
  assert.equal(await page.$$eval('#filter-soc-pays option', (os) => os.some((o) => o.value === 'Suisse')), true);
}));

test('companies: cards view shows the filtered set; a card opens the detail dialog', () => withCompanies({ soc: COMPANIES, ...LINKED }, async (page) => {
  assert.equal(await page.$eval('#soc-v-tbl', (b) => b.classList.contains('active')), true);
  await page.click('#soc-v-crd');
  assert.deepEqual(await page.evaluate(() => [
    getComputedStyle(document.getElementById('soc-tbl-wrap')).display, getComputedStyle(document.getElementById('soc-crd-wrap')).display,
    document.getElementById('soc-v-crd').classList.contains('active'), document.getElementById('soc-v-tbl').classList.contains('active'),
  ]), ['none', 'grid', true, false]);
  const cards = await page.$$eval('#soc-crd-wrap .reg-card', (cs) => cs.map((c) => ({
    head: c.querySelector('h4').textContent,
    facts: [...c.querySelector('.reg-card-facts').children].map((f) => f.textContent),
    tags: c.querySelector('.reg-card-foot').firstElementChild.textContent,
    counts: [...c.querySelectorAll('.reg-card-counts span')].map((s) => s.textContent),
    stat: c.querySelector('.reg-card-stat').textContent,
  })));
  assert.deepEqual(cards[0], { head: 'Norvane SAS', facts: ['SAS — France', 'SIREN: 552100554'], tags: 'Groupeholding', counts: ['2', '1'], stat: 'Active' });
  assert.deepEqual(cards[1], { head: 'Ostra GmbH', facts: ['GmbH — Allemagne', 'SIREN: –', 'Capital: 25000'], tags: 'filiale', counts: ['1', '0'], stat: 'En liquidation' });
  assert.equal(cards[3].tags, '–');

  await page.fill('#search-soc', 'gmbh');
  assert.deepEqual(await cardNames(page), ['Ostra GmbH']);
  await page.fill('#search-soc', '');

  await page.click('#soc-crd-wrap .reg-card:nth-child(2)');
  assert.equal(await page.textContent('#detail-modal .modal-title'), 'Ostra GmbH');
  await page.click('#detail-modal button:text-is("Fermer")');
  await page.click('#soc-v-tbl');
  assert.equal(await page.$eval('#soc-crd-wrap', (e) => getComputedStyle(e).display), 'none');
}));

test('companies: row popover lists the company and its links; its actions', () => withCompanies({ soc: COMPANIES, ...LINKED }, async (page) => {
  await page.click('#list-soc tr:nth-child(1) td:nth-child(2)');
  const pop = () => page.$eval('.fm-pop', (p) => ({
    title: p.querySelector('.fm-pop-title').textContent,
    rows: [...p.querySelectorAll('.fm-pop-row')].map((r) => [r.children[0].textContent, r.children[1].textContent]),
    actions: [...p.querySelectorAll('.fm-pop-foot button')].map((b) => b.textContent),
  }));
  assert.deepEqual(await pop(), {
    title: 'Société SOC-1',
    rows: [['Nom complet', 'Norvane SAS'], ['Forme juridique', 'SAS'], ['SIREN', '552100554'], ['Pays', 'France'], ['Statut', 'Active'],
      ['Tags', '2'], ['Contrats', '2'], ['Litiges', '1'], ['Consultations', '1']],
    actions: ['Modifier', 'Vue 360°', 'Toutes sociétés'],
  });
  assert.equal(await page.$eval('.fm-pop-title svg', (s) => s.classList.contains('ic-building')), true);

  await page.click('.fm-pop-x');
  await page.click('#list-soc tr:nth-child(2) td:nth-child(1)');
  assert.deepEqual((await pop()).rows.slice(2, 3), [['SIREN', '—']]);
  await page.click('.fm-pop-x');

  await page.click('#list-soc tr:nth-child(1) td:nth-child(1)');
  await page.click('.fm-pop-foot button:text-is("Vue 360°")');
  await page.waitForFunction(() => document.querySelector('.page.active')?.id === 'page-vue360');
}));

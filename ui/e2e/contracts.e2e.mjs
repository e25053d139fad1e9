import { test } from 'node:test';
import assert from 'node:assert/strict';
import { acceptDialogs, profileReady, showRegister, storedRecords, toastAfterSave, withProfile } from '../testing/seed.mjs';

// Today is 2026-03-10 on every test's clock.
const NOW = '2026-03-10T23:30:00+01:00'; // late evening in Paris, the browser's time zone
const PROFILE_NAME = 'Juriste';

const CONTRACTS = [
  { ref: 'CTR-0001', titre: 'Fourniture acier', type: 'Fourniture', partie: 'Kerys', soc: 'SOC-1', debut: '2024-01-01', fin: '2026-03-15', val: '150000', stat: 'En cours', tags: ['RGPD', 'cadre'], notes: 'Préavis de trois mois avant le terme, par lettre recommandée.' },
  { ref: 'CTR-0002', titre: 'NDA Helio', type: 'NDA', partie: '', fin: '', stat: 'Expiré', tags: ['cadre'] },
  { ref: 'CTR-0003', titre: 'Bail siège', type: 'Bail commercial', partie: 'Foncière Ouest', debut: '2020-06-01', fin: '2026-03-10', val: '', stat: 'Résilié', tags: [] },
  { ref: 'CTR-IMP-1', titre: 'Licence logiciel', type: 'Licence', partie: 'Umbra', fin: '2026-03-09', val: '12 000', stat: 'Expire', tags: ['RGPD'], origine: 'csv' },
  { ref: 'CTR-0005', titre: 'Distribution Sud', type: 'Distribution', partie: 'Pavot', fin: '2027-01-31', stat: 'Renouvele' },
];
const DISPUTES = [
  { ref: 'LIT-0001', obj: 'Retards', ctr: 'CTR-0001' },
  { ref: 'LIT-0002', obj: 'Autre', ctr: 'CTR-0005' },
  { ref: 'LIT-0003', obj: 'Qualité', ctr: 'CTR-0001' },
];

const withContracts = (db, body, cnt) => withProfile({ now: NOW, name: PROFILE_NAME, db, cnt }, async (page) => {
  const dialogs = acceptDialogs(page);
  await showRegister(page, 'contrats', 'list-ctr');
  await body(page, dialogs);
});

async function showContracts(page) {
  await profileReady(page, PROFILE_NAME);
  await showRegister(page, 'contrats', 'list-ctr');
}

const refs = (page) => page.$$eval('#list-ctr tr', (rows) => rows.map((r) => r.cells[0].textContent));
const cardRefs = (page) => page.$$eval('#ctr-crd-wrap .reg-card .ref', (els) => els.map((e) => e.textContent));

test('contracts: create with defaults; CTR-0001, then CTR-12345 from a large counter', () => withContracts({}, async (page, dialogs) => {
  await page.click('#btn-new-ctr');
  assert.equal(await page.inputValue('#c-statut'), 'En cours');

  await page.fill('#c-titre', ' Prestation IT ');
  await page.selectOption('#c-type', 'Prestation de services');
  await page.fill('#c-partie', 'Kerys');
  await page.fill('#c-soc', 'Norvane SAS');
  await page.fill('#c-debut', '2026-01-01');
  await page.fill('#c-fin', '2026-12-31');
  await page.fill('#c-val', '8500.50');
  await page.selectOption('#c-statut', 'En négociation');
  await page.type('#c-ti', 'RGPD\n');
  await page.fill('#c-notes', 'Clause de réversibilité');
  await page.click('#btn-ctr-save');
  assert.equal(await toastAfterSave(page), 'Contrat cree');
  const { db, cnt } = await storedRecords(page);
  assert.deepEqual(db.ctr, [{ ref: 'CTR-0001', titre: 'Prestation IT', type: 'Prestation de services', partie: 'Kerys', soc: 'Norvane SAS',
    debut: '2026-01-01', fin: '2026-12-31', val: '8500.50', stat: 'En négociation', notes: 'Clause de réversibilité', tags: ['RGPD'] }]);
  assert.equal(cnt.c, 2);

  // a new contract empties the form but the type keeps the value last shown
  await page.click('#btn-new-ctr');
  assert.deepEqual(await page.evaluate(() => ['c-titre', 'c-partie', 'c-soc', 'c-debut', 'c-fin', 'c-val', 'c-notes', 'c-type', 'c-statut']
    .map((id) => document.getElementById(id).value)), ['', '', '', '', '', '', '', 'Prestation de services', 'En cours']);
  await page.click('#btn-ctr-cancel');

  // counters as another run stored them: read back at the next start
  await storedRecords(page);
  await page.evaluate(() => new Promise((resolve) => {
    const req = indexedDB.open('lexivo-records');
    req.onsuccess = () => {
      const tx = req.result.transaction('entries', 'readwrite');
      tx.objectStore('entries').put(JSON.stringify({ s: 1, c: 12345, l: 1, k: 1 }), ['p1', 'cnt']);
      tx.oncomplete = () => { req.result.close(); resolve(); };
    };
  }));
  await page.reload();
  await showContracts(page);
  await page.click('#btn-new-ctr');
  await page.fill('#c-titre', 'NDA');
  await page.click('#btn-ctr-save');
  assert.deepEqual((await storedRecords(page)).db.ctr.map((c) => c.ref), ['CTR-0001', 'CTR-12345']);
  assert.deepEqual(dialogs, []);
}));

const IMPORTED = { ...CONTRACTS[3], debut: '01/02/2024', fin: '31/12/2027', soc: 'SOC-001' };

test('contracts: an edit changes only the form fields; imported type, status, dates and value are kept', () => withContracts({ ctr: CONTRACTS.map((c, i) => (i === 3 ? IMPORTED : c)) }, async (page) => {
  await page.click('#list-ctr tr:nth-child(4) [data-act="edit-ctr"]');
  assert.deepEqual(await page.evaluate(() => ['c-type', 'c-statut'].map((id) => {
    const s = document.getElementById(id);
    return [s.value, s.options.length, s.selectedOptions[0].textContent];
  })), [['Licence', 8, 'Licence'], ['Expire', 5, 'Expire']]);
  assert.deepEqual(await page.evaluate(() => ['c-debut', 'c-fin', 'c-val'].map((id) => document.getElementById(id).placeholder)),
    ['01/02/2024', '31/12/2027', '12 000']);
  await page.fill('#c-partie', 'Umbra SA');
  await page.click('#btn-ctr-save');
  assert.equal(await toastAfterSave(page), 'Contrat mis a jour');
  const after = (await storedRecords(page)).db.ctr[3];
  assert.deepEqual(after, { ...IMPORTED, partie: 'Umbra SA', notes: '' });

  // a date typed by the user replaces the kept one
  await page.click('#list-ctr tr:nth-child(4) [data-act="edit-ctr"]');
  await page.fill('#c-fin', '2028-06-30');
  await page.click('#btn-ctr-save');
  assert.equal((await storedRecords(page)).db.ctr[3].fin, '2028-06-30');
}));

test('contracts: a saved edit shows at once in the register on display, and when the register is shown again after an edit made elsewhere', () => withContracts({ ctr: CONTRACTS }, async (page) => {
  const partyOf = (n) => page.textContent(`#list-ctr tr:nth-child(${n}) td:nth-child(4)`);
  await page.click('#list-ctr tr:nth-child(2) [data-act="edit-ctr"]');
  await page.fill('#c-partie', 'Helio Énergie');
  await page.click('#btn-ctr-save');
  assert.equal(await toastAfterSave(page), 'Contrat mis a jour');
  assert.equal(await partyOf(2), 'Helio Énergie');

  // as the palette and the search page open it, from another page
  await page.click('.nav-item[data-page="dashboard"]');
  await page.evaluate(() => window.editCtr(0));
  await page.fill('#c-partie', 'Kerys Industries');
  await page.click('#btn-ctr-save');
  assert.equal(await toastAfterSave(page), 'Contrat mis a jour');
  await showRegister(page, 'contrats', 'list-ctr');
  assert.equal(await partyOf(1), 'Kerys Industries');
}));

test('contracts: a deleted contract stays named in its disputes, as text', () => withContracts({ ctr: CONTRACTS, lit: DISPUTES }, async (page, dialogs) => {
  await page.click('#list-ctr tr:nth-child(1) [data-act="del-ctr"]');
  assert.deepEqual(dialogs, ['confirm:Supprimer ?']);
  const { db } = await storedRecords(page);
  assert.deepEqual(db.ctr.map((c) => c.ref), ['CTR-0002', 'CTR-0003', 'CTR-IMP-1', 'CTR-0005']);
  assert.deepEqual(db.lit.map((l) => l.ctr), ['CTR-0001', 'CTR-0005', 'CTR-0001'], 'disputes keep the reference as text');
}));

test('contracts: search, status by state, type, chips and the end-date range with ET and OU', () => withContracts({ ctr: CONTRACTS }, async (page) => {
  assert.deepEqual(await page.$$eval('#filter-ctr-stat option', (os) => os.map((o) => o.textContent)),
    ['Tous les statuts', 'En cours', 'Suspendu', 'Expire', 'Renouvele', 'Resilie']);
  assert.deepEqual(await page.$$eval('#filter-ctr-type option', (os) => os.map((o) => o.textContent)),
    ['Tous les types', 'Fourniture', 'Prestation de services', 'Distribution', 'Bail commercial', 'NDA', 'Partenariat', 'Cession']);
  assert.deepEqual(await page.$$eval('#tag-filters-ctr .reg-chip', (cs) => cs.map((c) => c.textContent)), ['RGPD', 'cadre']);

  const set = async ({ search = '', stat = '', type = '', from = '', to = '', logic = 'ET' }) => {
    await page.fill('#search-ctr', search);
    await page.selectOption('#filter-ctr-stat', stat);
    await page.selectOption('#filter-ctr-type', type);
    await page.fill('#fadv-ctr-from', from);
    await page.fill('#fadv-ctr-to', to);
    if ((await page.textContent('#fadv-ctr-logic')) !== logic) await page.click('#fadv-ctr-logic');
    return refs(page);
  };
  const cases = [
    [{ search: 'KERYS' }, ['CTR-0001']],
    [{ search: 'titre' }, ['CTR-0001', 'CTR-0002', 'CTR-0003', 'CTR-IMP-1', 'CTR-0005']],
    [{ stat: 'Expire' }, ['CTR-0002', 'CTR-IMP-1']],
    [{ stat: 'Resilie' }, ['CTR-0003']],
    [{ type: 'NDA' }, ['CTR-0002']],
    // end-date range: no end date counts as running on
    [{ from: '2026-03-10' }, ['CTR-0001', 'CTR-0002', 'CTR-0003', 'CTR-0005']],
    [{ to: '2026-03-10' }, ['CTR-0003', 'CTR-IMP-1']],
    [{ from: '2026-03-10', to: '2026-12-31' }, ['CTR-0001', 'CTR-0003']],
    [{ from: '2026-12-31', to: '2026-03-09', logic: 'OU' }, ['CTR-0002', 'CTR-IMP-1', 'CTR-0005']],
    [{ from: '2026-03-10', to: '2026-12-31', stat: 'En cours' }, ['CTR-0001']],
  ];
  for (const [view, expected] of cases) assert.deepEqual(await set(view), expected, JSON.stringify(view));

  await page.click('#fadv-ctr-reset');
  assert.deepEqual(await page.evaluate(() => ['fadv-ctr-from', 'fadv-ctr-to'].map((id) => document.getElementById(id).value)), ['', '']);
  assert.equal(await page.textContent('#fadv-ctr-logic'), 'ET');
  assert.deepEqual(await refs(page), ['CTR-0001'], 'the status filter stays');
  await set({});

  await page.click('#tag-filters-ctr .reg-chip:text-is("cadre")');
  assert.deepEqual(await refs(page), ['CTR-0001', 'CTR-0002']);
  await page.click('#tag-filters-ctr .reg-chip:text-is("RGPD")');
  assert.deepEqual(await refs(page), ['CTR-0001']);
  assert.deepEqual(await page.$$eval('#tag-filters-ctr .reg-chip', (cs) => cs.map((c) => getComputedStyle(c).backgroundColor)),
    ['rgba(201, 168, 76, 0.4)', 'rgba(201, 168, 76, 0.4)']);
  await page.click('#tag-filters-ctr .reg-chip:text-is("cadre")');
  assert.deepEqual(await refs(page), ['CTR-0001', 'CTR-IMP-1']);
}));

test('contracts: sorting by Fin puts undated contracts last, then first; the stored order never changes and row buttons act on their own contract', () => withContracts({ ctr: CONTRACTS }, async (page) => {
  const marks = () => page.$$eval('#ctr-tbl-wrap th.sortable', (ths) => ths.map((th) => [th.dataset.sort, th.querySelector('.sort-mark').textContent]));
  assert.deepEqual(await marks(), [['ref', '⇅'], ['titre', '⇅'], ['fin', '⇅'], ['stat', '⇅']]);
  await page.click('#ctr-tbl-wrap th[data-sort="fin"]');
  assert.deepEqual(await refs(page), ['CTR-IMP-1', 'CTR-0003', 'CTR-0001', 'CTR-0005', 'CTR-0002']);
  assert.deepEqual(await marks(), [['ref', '⇅'], ['titre', '⇅'], ['fin', '▲'], ['stat', '⇅']]);
  await page.click('#ctr-tbl-wrap th[data-sort="fin"]');
  assert.deepEqual(await refs(page), ['CTR-0002', 'CTR-0005', 'CTR-0001', 'CTR-0003', 'CTR-IMP-1']);
  assert.equal((await marks())[2][1], '▼');
  await page.click('#ctr-tbl-wrap th[data-sort="titre"]');
  assert.deepEqual(await refs(page), ['CTR-0003', 'CTR-0005', 'CTR-0001', 'CTR-IMP-1', 'CTR-0002']);
  assert.deepEqual(await marks(), [['ref', '⇅'], ['titre', '▲'], ['fin', '⇅'], ['stat', '⇅']]);

  // the sort orders the view only: the buttons of a sorted row change that row's contract,
  // and saves keep the stored order, which the unsorted list shows after a restart
  const stored = async () => (await storedRecords(page)).db.ctr.map((c) => [c.ref, c.titre]);
  await page.click('#list-ctr tr:nth-child(1) [data-act="edit-ctr"]');
  assert.equal(await page.inputValue('#c-titre'), 'Bail siège');
  await page.fill('#c-titre', 'Bail siège social');
  await page.click('#btn-ctr-save');
  assert.equal(await toastAfterSave(page), 'Contrat mis a jour');
  assert.deepEqual(await stored(), [['CTR-0001', 'Fourniture acier'], ['CTR-0002', 'NDA Helio'], ['CTR-0003', 'Bail siège social'],
    ['CTR-IMP-1', 'Licence logiciel'], ['CTR-0005', 'Distribution Sud']]);
  await page.click('#list-ctr tr:nth-child(2) [data-act="del-ctr"]');
  await page.waitForFunction(() => document.querySelectorAll('#list-ctr tr').length === 4);
  assert.deepEqual(await refs(page), ['CTR-0003', 'CTR-0001', 'CTR-IMP-1', 'CTR-0002']);
  assert.deepEqual((await stored()).map(([ref]) => ref), ['CTR-0001', 'CTR-0002', 'CTR-0003', 'CTR-IMP-1']);
  await page.reload();
  await showContracts(page);
  assert.deepEqual(await refs(page), ['CTR-0001', 'CTR-0002', 'CTR-0003', 'CTR-IMP-1']);
  assert.equal((await marks())[1][1], '⇅');
}));

test('contracts: table cells, countdown badges and linked-dispute pills', () => withContracts({ ctr: CONTRACTS, lit: DISPUTES }, async (page) => {
  const rows = await page.$$eval('#list-ctr tr', (trs) => trs.map((tr) => ({
    cells: [...tr.cells].slice(0, 8).map((td) => td.textContent),
    badge: tr.cells[4].querySelector('.jx')?.className ?? null,
    pills: tr.cells[6].querySelectorAll('.lit-pill .ic-alert').length,
  })));
  assert.deepEqual(rows[0], { cells: ['CTR-0001', 'Fourniture acier', 'Fourniture', 'Kerys', '15/03/2026J-5', 'RGPDcadre', 'LIT-0001 LIT-0003', 'En cours'], badge: 'jx jx-crit', pills: 2 });
  assert.deepEqual(rows[1].cells.slice(4), ['–', 'cadre', '–', 'Expiré']);
  assert.equal(rows[1].badge, null);
  assert.deepEqual([rows[2].cells[4], rows[2].badge, rows[3].cells[4], rows[3].badge], ["10/03/2026Aujourd'hui", 'jx jx-crit', '09/03/2026EXPIRÉ', 'jx jx-exp']);
  assert.deepEqual([rows[4].cells[4], rows[4].badge], ['31/01/2027J-327', 'jx jx-ok']);
}));

test('contracts: cards view follows the search at once; a card opens the detail dialog', () => withContracts({ ctr: CONTRACTS }, async (page) => {
  await page.click('#ctr-v-crd');
  assert.deepEqual(await page.evaluate(() => ['ctr-tbl-wrap', 'ctr-crd-wrap'].map((id) => getComputedStyle(document.getElementById(id)).display)), ['none', 'grid']);
  const card = (n) => page.$eval(`#ctr-crd-wrap .reg-card:nth-child(${n})`, (c) => ({
    head: c.querySelector('h4').textContent,
    facts: [...c.querySelector('.reg-card-facts').children].map((f) => f.textContent),
    foot: c.querySelector('.reg-card-foot').textContent,
  }));
  assert.deepEqual(await card(1), { head: 'CTR-0001Fourniture acier', facts: ['Fourniture', 'Kerys', '01/01/2024 → 15/03/2026J-5', '€150\u202f000 €'], foot: 'RGPDcadreEn cours' });
  assert.deepEqual(await card(2), { head: 'CTR-0002NDA Helio', facts: ['NDA', '–', '– → –'], foot: 'cadreExpiré' });
  await page.type('#search-ctr', 'bail');
  assert.deepEqual(await cardRefs(page), ['CTR-0003']);
  await page.fill('#search-ctr', '');
  await page.click('#ctr-crd-wrap .reg-card:nth-child(3)');
  assert.equal(await page.textContent('#detail-modal .modal-title'), 'CTR-0003 — Bail siège');
  assert.deepEqual(await page.$$eval('#detail-modal .ma button', (bs) => bs.map((b) => b.textContent)), ['Copier', 'Fermer', 'Modifier']);
}));

test('contracts: row popover with deadline colours, and its actions', () => withContracts({ ctr: CONTRACTS, lit: DISPUTES }, async (page) => {
  const pop = async (n) => {
    await page.click(`#list-ctr tr:nth-child(${n}) td:nth-child(2)`);
    const content = await page.$eval('.fm-pop', (p) => ({
      title: p.querySelector('.fm-pop-title').textContent,
      rows: [...p.querySelectorAll('.fm-pop-row')].map((r) => [r.children[0].textContent, r.children[1].textContent, r.children[1].className.replace('fm-pop-val', '').trim()]),
      actions: [...p.querySelectorAll('.fm-pop-foot button')].map((b) => b.textContent),
    }));
    return content;
  };
  assert.deepEqual(await pop(1), {
    title: 'Contrat CTR-0001',
    rows: [['Titre', 'Fourniture acier', ''], ['Type', 'Fourniture', ''], ['Partenaire', 'Kerys', ''], ['Valeur', '150\u202f000 €', 'c-gold'],
      ['Échéance', '15/03/2026', 'c-warn'], ['Jours restants', '5 j', 'c-red'], ['Statut', 'En cours', 'c-blue'], ['Tags', '2', ''],
      ['Litiges liés', '2', 'c-red'], ['Notes', 'Préavis de trois mois avant le terme, pa…', '']],
    actions: ['Modifier', 'Voir litiges', 'Tous contrats'],
  });
  await page.click('.fm-pop-x');
  assert.deepEqual((await pop(2)).rows, [['Titre', 'NDA Helio', ''], ['Type', 'NDA', ''], ['Partenaire', '—', ''], ['Valeur', '—', ''],
    ['Échéance', 'Sans fin', ''], ['Jours restants', '—', ''], ['Statut', 'Expiré', 'c-green'], ['Tags', '1', ''], ['Litiges liés', '0', 'c-green'], ['Notes', '—', '']]);
  await page.click('.fm-pop-x');
  await pop(1);
  await page.click('.fm-pop-foot button:text-is("Voir litiges")');
  await page.waitForFunction(() => document.querySelector('.page.active')?.id === 'page-litiges');
}));

test('contracts: "Copier" puts the contract sheet on the clipboard and confirms for two seconds', () => withContracts({ ctr: CONTRACTS }, async (page) => {
  await page.bringToFront(); // the clipboard answers the focused page only
  await page.click('#ctr-v-crd');
  await page.click('#ctr-crd-wrap .reg-card:nth-child(1)');
  const copy = page.locator('#detail-modal .ma button').first();
  await copy.click();
  await page.waitForFunction(() => document.querySelector('#detail-modal .ma button').textContent === 'Copié !');
  assert.equal(await page.$eval('#detail-modal .ma button', (b) => Boolean(b.querySelector('.ic-check'))), true);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), [
    '═══ FICHE CONTRAT ═══', 'Référence : CTR-0001', 'Titre : Fourniture acier', 'Type : Fourniture', 'Partie : Kerys',
    'Société : SOC-1', 'Début : 01/01/2024', 'Fin : 15/03/2026', 'Valeur : 150\u202f000 €', 'Statut : En cours',
    'Tags : RGPD, cadre', 'Notes : Préavis de trois mois avant le terme, par lettre recommandée.',
  ].join('\n'));
  await page.waitForFunction(() => document.querySelector('#detail-modal .ma button').textContent === 'Copier');
}));

test('contracts: tacit renewal and notice period — computed date in the dialog, bad values refused, badge, popover and detail', () => withContracts({}, async (page, dialogs) => {
  await page.click('#btn-new-ctr');
  assert.equal(await page.isHidden('#c-denonciation'), true);
  await page.fill('#c-titre', 'Bail entrepôt');
  await page.fill('#c-debut', '2025-06-01');
  await page.fill('#c-fin', '2026-05-31');
  await page.selectOption('#c-tacite', 'Oui');
  for (const [typed, message] of [
    ['-1', 'Préavis : le nombre ne peut pas être négatif.'],
    ['trois', 'Préavis : indiquez un nombre entier de jours ou de mois.'],
    ['121', 'Préavis : 10 ans au plus (3653 jours ou 120 mois).'],
  ]) {
    await page.fill('#c-preavis', typed);
    assert.equal(await page.textContent('#c-denonciation'), message);
    await page.click('#btn-ctr-save');
    assert.equal(dialogs.at(-1), `alert:${message}`);
  }
  assert.deepEqual((await storedRecords(page)).db.ctr ?? [], [], 'nothing saved while the notice is refused');
  // 31 May less three months, the end of month kept: 28 February, a Saturday in 2026.
  await page.fill('#c-preavis', '3');
  assert.equal(await page.textContent('#c-denonciation'), 'Date limite de dénonciation : 28/02/2026tombe un samedi');
  await page.selectOption('#c-preavis-unite', 'jours');
  await page.fill('#c-fin', '2026-04-01');
  await page.fill('#c-preavis', '10');
  assert.equal(await page.textContent('#c-denonciation'), 'Date limite de dénonciation : 22/03/2026tombe un dimanche');
  await page.fill('#c-preavis', '20');
  await page.click('#btn-ctr-save');
  assert.equal(await toastAfterSave(page), 'Contrat cree');
  const saved = (await storedRecords(page)).db.ctr[0];
  assert.deepEqual([saved.tacitRenewal, saved.noticePeriod], [true, { value: 20, unit: 'jours' }]);

  // Notice date 12 March: two days from the test's today.
  await page.waitForSelector('#list-ctr .jx-notice');
  assert.deepEqual(await page.$eval('#list-ctr .jx-notice', (b) => [b.textContent, b.className, b.title]),
    ['Préavis J-2', 'jx jx-crit jx-notice', 'Date limite de dénonciation : 12/03/2026']);
  await page.click('#list-ctr tr:nth-child(1) td:nth-child(2)');
  const popRows = await page.$$eval('.fm-pop-row', (rows) => rows.map((r) => [r.children[0].textContent, r.children[1].textContent]));
  assert.deepEqual(popRows.slice(6, 9), [['Reconduction tacite', 'Oui'], ['Préavis', '20 jours'], ['Date limite de dénonciation', '12/03/2026']]);
  await page.click('.fm-pop-x');
  await page.click('#ctr-v-crd');
  await page.click('#ctr-crd-wrap .reg-card:nth-child(1)');
  const lines = await page.$$eval('#detail-modal .dm-line', (ls) => ls.map((l) => l.textContent));
  assert.ok(lines.includes('Date limite de dénonciation12/03/2026'), lines.join(' | '));

  // Editing back to no notice removes the fields; the badge goes.
  await page.click('#detail-modal .ma button:text-is("Fermer")');
  await page.click('#ctr-v-tbl');
  await page.click('#list-ctr [data-act="edit-ctr"]');
  assert.equal(await page.inputValue('#c-preavis'), '20');
  await page.fill('#c-preavis', '');
  await page.selectOption('#c-tacite', '');
  await page.click('#btn-ctr-save');
  assert.equal(await toastAfterSave(page), 'Contrat mis a jour');
  const edited = (await storedRecords(page)).db.ctr[0];
  assert.equal('tacitRenewal' in edited || 'noticePeriod' in edited, false);
  assert.equal(await page.$('#list-ctr .jx-notice'), null);
}));

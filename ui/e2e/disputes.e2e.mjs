import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PID, showRegister, storedBlob, storedRecords, toastAfterSave, withProfile } from '../testing/seed.mjs';

const NOW = '2026-03-10T10:00:00';

// Imported fields the form does not carry, which every edit must keep.
const CARRIED = {
  aud: '2026-03-20',
  events: [{ date: '2025-02-01', type: 'Assignation', desc: 'Assignation délivrée', docs: [{ nom: 'Acte', url: '' }] }],
  hist: [{ date: '01/02/2025 10:00', txt: 'Fiche consultee', type: 'info' }],
  checklist: [{ task: 'Rédiger conclusions', phase: 'Instruction', done: true }],
  attachments: [{ id: 'pj-1-abcdef', name: 'acte.pdf', size: 4, data: 'data:application/pdf;base64,JVBE', date: '2025-02-01' }],
  lastAnalyse: { score: 62, ts: '01/02/2025 a 10:00', reco: 'Transiger' },
  dossier_interne: 'DJ-77',
};

const DISPUTES = [
  { ref: 'LIT-0001', obj: 'Retards de livraison', adv: 'Transports Morel', jur: 'TC Paris', risque: '15000', niv: 'Faible', date: '2025-01-15', stat: 'Actif', ctr: 'CTR-0001', tags: ['urgent', 'fournisseur'], events: [] },
  { ref: 'LIT-0002', obj: 'Licenciement contesté', adv: 'M. Petit', jur: 'CPH Lyon', risque: '900', niv: 'Modere', date: '', stat: 'Clôturé – gagné', ctr: '', tags: ['rh'], events: [] },
  { ref: 'LTG-001', obj: 'Malfaçons entrepôt', adv: 'Bâti Nord', jur: 'TC Paris', risque: 'env. 2 M€', niv: 'Élevé', date: '2024-06-01', stat: 'Expertise', ctr: 'CTR-0099', type_presc: 'Ancien', type_extra: 'x', tags: ['urgent'], notes: 'Tenter une médiation avant toute audience au fond, délai court', ...CARRIED },
];

const seed = (lit = DISPUTES, cnt = { s: 1, c: 2, l: 3, k: 1 }, pins = []) =>
  ({ db: { ctr: [{ ref: 'CTR-0001', titre: 'Accord transport' }], lit }, cnt, pins });

const withDisputes = (options, body) => withProfile({ now: NOW, name: 'Claire Martin', ...seed(...(options.seed ?? [])) }, async (page) => {
  await showRegister(page, 'litiges', 'list-lit');
  await body(page);
});

const stored = async (page) => (await storedRecords(page)).db.lit;
const shownRefs = (page) => page.$$eval('#list-lit tr.lit-row', (rows) => rows.map((r) => r.dataset.ref));
const toastText = (page) => toastAfterSave(page);

test('create, then edit an imported dispute: only the form fields change', () => withDisputes({}, async (page) => {
  await page.click('#btn-new-lit');
  assert.equal(await page.inputValue('#l-stat'), 'Actif');
  assert.equal(await page.inputValue('#l-type-presc'), '');
  assert.equal(await page.inputValue('#l-ctr-sel'), '');
  assert.deepEqual(await page.$$eval('#l-ctr-sel option', (os) => os.map((o) => o.textContent)), ['– Aucun –', 'CTR-0001 – Accord transport']);
  const alerts = [];
  page.on('dialog', (d) => { alerts.push(d.message()); d.accept(); });

  await page.fill('#l-obj', '  Contrefaçon de marque ');
  await page.fill('#l-adv', 'Sodimat');
  await page.fill('#l-risque', '42000');
  await page.selectOption('#l-niv', 'Critique');
  await page.selectOption('#l-type-presc', 'PI');
  await page.selectOption('#l-ctr-sel', 'CTR-0001');
  await page.fill('#l-date', '2026-02-01');
  await page.fill('#l-ti', 'pi,');
  await page.click('#btn-lit-save');
  assert.equal(await toastText(page), 'Litige cree');
  assert.equal(await page.$eval('#m-lit', (m) => m.classList.contains('open')), false);
  const created = (await stored(page)).at(-1);
  assert.deepEqual(created, {
    ref: 'LIT-0003', obj: 'Contrefaçon de marque', adv: 'Sodimat', jur: '', rg: '', risque: '42000', honoraires: '',
    date: '2026-02-01', date_dec: '', avocat: '', avocat_contact: '', notes: '', niv: 'Critique', type_presc: 'PI',
    stat: 'Actif', ctr: 'CTR-0001', tags: ['pi'], events: [],
  });
  assert.equal((await storedRecords(page)).cnt.l, 4);

  // the imported dispute: values outside the selects show as extra, selected options
  await page.click('#list-lit tr[data-ref="LTG-001"] [data-act="edit-lit"]');
  const selects = await page.$$eval('#m-lit select', (ss) => ss.map((s) => [s.id, s.value, s.selectedOptions[0].textContent]));
  assert.deepEqual(selects, [['l-niv', 'Élevé', 'Élevé'], ['l-type-presc', 'Ancien', 'Ancien'], ['l-stat', 'Expertise', 'Expertise'], ['l-ctr-sel', 'CTR-0099', 'CTR-0099']]);
  assert.deepEqual(await page.$$eval('#l-tw .tag-item > span', (ts) => ts.map((t) => t.textContent)), ['urgent']);
  await page.fill('#l-notes', 'Médiation acceptée');
  await page.click('#btn-lit-save');
  assert.equal(await toastText(page), 'Litige mis a jour');
  const edited = (await stored(page)).find((r) => r.ref === 'LTG-001');
  const { notes, ...rest } = edited;
  assert.equal(notes, 'Médiation acceptée');
  const { notes: _old, ...before } = DISPUTES[2];
  // the attachment's bytes are kept by its id beside the records
  const attachments = before.attachments.map(({ data, ...item }) => item);
  assert.deepEqual(rest, { ...before, attachments, rg: '', honoraires: '', date_dec: '', avocat: '', avocat_contact: '' });
  assert.equal(await storedBlob(page, 'pj-1-abcdef'), 'JVBE');
  assert.deepEqual(alerts, []);
}));

test('search, filters by state, tag chips and the advanced bar', () => withDisputes({}, async (page) => {
  const shows = async (expected, label) => assert.deepEqual(await shownRefs(page), expected, label ?? new Error().stack.split("\n")[2]);
  assert.deepEqual(await page.$$eval('#fadv-lit-jur option', (os) => os.map((o) => o.textContent)), ['Toutes', 'CPH Lyon', 'TC Paris']);
  assert.deepEqual(await page.$$eval('#tag-filters-lit .tag-chip', (cs) => cs.map((c) => c.textContent)), ['urgent', 'fournisseur', 'rh']);

  await page.fill('#search-lit', 'ASSIGNATION');
  await shows(['LTG-001'], 'search reaches events');
  await page.fill('#search-lit', '"risque"');
  await shows(['LIT-0001', 'LIT-0002', 'LTG-001'], 'field names are searched');
  await page.fill('#search-lit', '');

  await page.selectOption('#filter-lit-stat', 'Cloture - gagne');
  await shows(['LIT-0002'], 'form spelling matches the filter state');
  assert.equal(await page.getAttribute('#list-lit tr[data-ref="LIT-0002"] td:nth-child(8) .badge', 'class'), 'badge bg');
  await page.selectOption('#filter-lit-stat', '');
  await page.selectOption('#filter-lit-niv', 'Eleve');
  await shows(['LTG-001'], 'level by state');
  await page.selectOption('#filter-lit-niv', '');

  await page.click('#tag-filters-lit .tag-chip:text-is("urgent")');
  await shows(['LIT-0001', 'LTG-001']);
  await page.click('#tag-filters-lit .tag-chip:text-is("fournisseur")');
  await shows(['LIT-0001'], 'every selected tag');
  assert.deepEqual(await page.$$eval('#tag-filters-lit .tag-chip.on', (cs) => cs.map((c) => c.textContent)), ['urgent', 'fournisseur']);
  await page.click('#tag-filters-lit .tag-chip:text-is("fournisseur")');
  await page.click('#tag-filters-lit .tag-chip:text-is("urgent")');
  await shows(['LIT-0001', 'LIT-0002', 'LTG-001']);

  // court and level with ET, then OU
  await page.selectOption('#fadv-lit-jur', 'TC Paris');
  await page.selectOption('#fadv-lit-niv2', 'Faible');
  await shows(['LIT-0001'], 'ET');
  await page.click('#fadv-lit-logic');
  assert.equal(await page.textContent('#fadv-lit-logic'), 'OU');
  await shows(['LIT-0001', 'LTG-001'], 'OU');
  // "Réinit." clears the bar but keeps the search box
  await page.fill('#search-lit', 'tc paris');
  await page.click('#fadv-lit-reset');
  assert.equal(await page.textContent('#fadv-lit-logic'), 'ET');
  assert.deepEqual(await page.$$eval('#fadv-lit select, #fadv-lit input', (cs) => cs.map((c) => c.value)), ['', '', '', '']);
  assert.equal(await page.inputValue('#search-lit'), 'tc paris');
  await shows(['LIT-0001', 'LTG-001']);
  await page.fill('#search-lit', '');

  // a date bound leaves out dated disputes before it, never the undated one
  await page.fill('#fadv-lit-from', '2025-01-01');
  await shows(['LIT-0001', 'LIT-0002']);
  await page.fill('#fadv-lit-to', '2025-01-14');
  await shows(['LIT-0002']);
}));

test('sorting by Risque is numeric; pinned disputes come first and the popover pins too', () => withDisputes({}, async (page) => {
  await page.click('#lit-tbl-wrap th[data-sort="risque"]');
  await assert.deepEqual(await shownRefs(page), ['LTG-001', 'LIT-0002', 'LIT-0001']);
  assert.equal(await page.textContent('#lit-tbl-wrap th[data-sort="risque"] .sort-ind'), '▲');
  assert.equal(await page.textContent('#lit-tbl-wrap th[data-sort="ref"] .sort-ind'), '⇅');
  await page.click('#lit-tbl-wrap th[data-sort="risque"]');
  assert.deepEqual(await shownRefs(page), ['LIT-0001', 'LIT-0002', 'LTG-001']);

  // pin the third row: it moves to the top with its mark
  await page.click('#list-lit tr[data-ref="LTG-001"] [data-act="pin-lit"]');
  assert.deepEqual(await shownRefs(page), ['LTG-001', 'LIT-0001', 'LIT-0002']);
  const pinBtn = '#list-lit tr[data-ref="LTG-001"] [data-act="pin-lit"]';
  assert.equal(await page.getAttribute(pinBtn, 'title'), 'Desepingler');
  assert.equal(await page.$eval(pinBtn, (b) => b.classList.contains('pinned')), true);
  assert.ok(await page.$('#list-lit tr[data-ref="LTG-001"] td.ref .ic-pin'));
  assert.equal(await page.evaluate((pid) => localStorage.getItem(`lxp-${pid}-pins`), PID), '["LTG-001"]');

  // pinning from the popover: toast, pinned list, second pinned disputes keep the sorted order
  await page.click('#list-lit tr[data-ref="LIT-0002"] td:nth-child(3)');
  await page.click('.fm-pop-foot button:text-is("Épingler")');
  assert.equal(await toastText(page), 'Litige épinglé');
  assert.equal(await page.$('.fm-pop'), null);
  assert.deepEqual(await shownRefs(page), ['LIT-0002', 'LTG-001', 'LIT-0001']);

  // unpinning returns the dispute to its sorted place
  await page.click(pinBtn);
  await page.click('#list-lit tr[data-ref="LIT-0002"] [data-act="pin-lit"]');
  assert.deepEqual(await shownRefs(page), ['LIT-0001', 'LIT-0002', 'LTG-001']);
  assert.equal(await page.evaluate((pid) => localStorage.getItem(`lxp-${pid}-pins`), PID), '[]');
}));

test('row cells and the row popover of a dispute', () => withDisputes({ seed: [DISPUTES, undefined, ['LTG-001']] }, async (page) => {
  const cells = await page.$$eval('#list-lit tr[data-ref="LTG-001"] td', (tds) => tds.slice(0, 8).map((td) => td.textContent));
  assert.deepEqual(cells, ['LTG-001', 'Malfaçons entrepôtJ-10', 'Bâti Nord', 'TC Paris', 'CTR-0099', 'urgent', 'Élevé', 'Expertise']);
  assert.equal(await page.getAttribute('#list-lit tr[data-ref="LTG-001"] .jx', 'class'), 'jx jx-warn');
  assert.equal(await page.$eval('#list-lit tr[data-ref="LIT-0002"] td:nth-child(4)', (td) => td.textContent), 'CPH Lyon');
  assert.equal(await page.$eval('#list-lit tr[data-ref="LIT-0002"] td:nth-child(5)', (td) => td.textContent), '–');

  await page.click('#list-lit tr[data-ref="LTG-001"] td:nth-child(3)');
  const pop = await page.$eval('.fm-pop', (box) => ({
    title: box.querySelector('.fm-pop-title').textContent,
    rows: [...box.querySelectorAll('.fm-pop-row')].map((r) => [r.children[0].textContent, r.children[1].textContent, r.children[1].className]),
    actions: [...box.querySelectorAll('.fm-pop-foot button')].map((b) => b.textContent),
  }));
  assert.equal(pop.title, 'Litige LTG-001');
  assert.deepEqual(pop.rows, [
    ['Objet', 'Malfaçons entrepôt', 'fm-pop-val'],
    ['Adversaire', 'Bâti Nord', 'fm-pop-val'],
    ['Juridiction', 'TC Paris', 'fm-pop-val'],
    ['Niveau de risque', 'Élevé', 'fm-pop-val c-warn'],
    ['Risque €', '0 €', 'fm-pop-val'],
    ['Contrat lié', 'CTR-0099', 'fm-pop-val'],
    ['Audience', '20/03/2026', 'fm-pop-val'],
    ['Notes', 'Tenter une médiation avant toute audienc…', 'fm-pop-val'],
    ['Épinglé', 'Oui', 'fm-pop-val c-gold'],
  ]);
  assert.deepEqual(pop.actions, ['Ouvrir timeline', 'Modifier', 'Désépingler', 'Tous litiges']);

  // "Ouvrir timeline" runs the dispute page's operation on that dispute
  await page.evaluate(() => setRecordOps('lit', { timeline: (i) => { window.openedTimeline = i; } }));
  await page.click('.fm-pop-foot button:text-is("Ouvrir timeline")');
  assert.equal(await page.evaluate(() => window.openedTimeline), 2);
}));

test('cards view: same filtered set, detail dialog on click, and the copied dispute sheet', () => withDisputes({}, async (page) => {
  await page.click('#lit-v-crd');
  assert.equal(await page.isVisible('#lit-tbl-wrap'), false);
  assert.equal(await page.getAttribute('#lit-v-crd', 'class'), 'btn btn-sm btn-o active');
  const cards = () => page.$$eval('#lit-crd-wrap .lit-card', (cs) => cs.map((c) => [c.querySelector('h4').textContent, c.querySelector('.lit-card-foot .ref').textContent]));
  assert.deepEqual(await cards(), [['Retards de livraison', 'LIT-0001'], ['Licenciement contesté', 'LIT-0002'], ['Malfaçons entrepôt', 'LTG-001']]);
  assert.equal(await page.textContent('#lit-crd-wrap .lit-card:first-child .lit-card-risk'), '15\u202f000 €');
  assert.equal(await page.$('#lit-crd-wrap .lit-card:nth-child(3) .lit-card-risk'), null);
  await page.fill('#search-lit', 'petit');
  assert.deepEqual(await cards(), [['Licenciement contesté', 'LIT-0002']]);
  await page.fill('#search-lit', 'entrepôt');

  await page.click('#lit-crd-wrap .lit-card');
  assert.equal(await page.textContent('#detail-modal .modal-title'), 'LTG-001 — Malfaçons entrepôt');
  const copy = '#detail-modal .ma button:first-child';
  assert.equal(await page.textContent(copy), 'Copier la fiche');
  await page.click(copy);
  await page.waitForFunction((sel) => document.querySelector(sel).textContent === 'Copié !', copy);
  const sheet = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(sheet, [
    '═══ FICHE LITIGE ═══', 'Référence : LTG-001', 'Objet : Malfaçons entrepôt', 'Adversaire : Bâti Nord', 'Juridiction : TC Paris',
    'Niveau de risque : Élevé', 'Risque financier : 0 €', 'Honoraires : –', "Date d'ouverture : 01/06/2024",
    'Prochaine audience : 20/03/2026', 'Statut : Expertise', 'Tags : urgent', '',
    '═══ NOTES ═══', 'Tenter une médiation avant toute audience au fond, délai court', '',
    '═══ CHRONOLOGIE (1 événements) ═══', '01/02/2025 | Assignation | Assignation délivrée',
    '', '═══ CHECKLIST ═══', '☑ Rédiger conclusions (Instruction)',
  ].join('\n'));
  await page.waitForFunction((sel) => document.querySelector(sel)?.textContent === 'Copier la fiche', copy);

  // back to the list
  await page.click('#detail-modal .ma button:text-is("Fermer")');
  await page.click('#lit-v-tbl');
  assert.equal(await page.isVisible('#lit-crd-wrap'), false);
  assert.deepEqual(await shownRefs(page), ['LTG-001']);
}));

test('a long list shows its first rows at once and every other row as it is scrolled', () => {
  const many = Array.from({ length: 250 }, (_, i) => ({ ref: `LIT-${String(i + 1).padStart(4, '0')}`, obj: `Dossier ${i + 1}`, stat: 'Actif', niv: 'Faible', events: [] }));
  return withDisputes({ seed: [many, { s: 1, c: 1, l: 251, k: 1 }, ['LIT-0250']] }, async (page) => {
    const drawn = () => page.$$eval('#list-lit tr.lit-row', (rows) => rows.length);
    assert.ok(await drawn() < 250);
    assert.equal(await page.$eval('#list-lit tr.lit-row', (r) => r.dataset.ref), 'LIT-0250');
    for (let before = await drawn(); before < 250; before = await drawn()) {
      await page.$eval('#list-lit tr:last-child', (r) => r.scrollIntoView());
      await page.waitForFunction((n) => document.querySelectorAll('#list-lit tr.lit-row').length > n, before);
    }
    const refs = await shownRefs(page);
    assert.deepEqual(refs, ['LIT-0250', ...many.slice(0, 249).map((r) => r.ref)]);
    assert.equal(await page.$('#list-lit tr.reg-more'), null);
    await page.fill('#search-lit', 'dossier 24');
    assert.deepEqual(await shownRefs(page), ['LIT-0024', ...Array.from({ length: 10 }, (_, k) => `LIT-${String(240 + k).padStart(4, '0')}`)]);
  });
});

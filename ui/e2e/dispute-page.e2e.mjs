import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from '../testing/harness.mjs';
import { PID, profileStorage, storedRecords, toastAfterSave, withProfile } from '../testing/seed.mjs';
import { timelineLayout, ZOOM } from '../dispute/timeline-geometry.js';

const NOW = '2026-03-10T10:00:00';
const pdf = (id, name) => ({ id, name, size: 2560, data: 'data:application/pdf;base64,JVBERi0xLjQ=', date: '2025-01-22' });

// A dozen events over four years, one undated, one with two attachments, one with links.
const EVENTS = [
  { date: '2023-02-14', type: 'Mise en demeure', desc: 'Mise en demeure de payer les factures 2022', docs: [{ nom: 'LRAR 14/02', url: 'https://exemple.fr/lrar.pdf' }, { nom: 'Piège', url: 'javascript:alert(1)' }] },
  { date: '2023-05-03', type: 'Assignation', desc: 'Assignation devant le Tribunal de commerce' },
  { date: '2023-09-21', type: 'Audience', desc: 'Audience de mise en état', doc: 'RG 23/04512' },
  { date: '2024-01-11', type: 'Expertise', desc: 'Désignation de l expert judiciaire' },
  { date: '2024-04-30', type: 'Expertise', desc: 'Première réunion d expertise' },
  { date: '2024-10-08', type: 'Audience', desc: 'Audience sur rapport d expertise' },
  { date: '2025-01-20', type: 'Jugement', desc: 'Jugement au fond', attachments: [pdf('pj-1-aaaaaa', 'jugement.pdf'), pdf('pj-2-bbbbbb', 'signification.pdf')] },
  { date: '', type: 'Jugement', desc: 'Arrêt de la Cour d appel' },
  { date: '2025-02-18', type: 'Appel', desc: 'Déclaration d appel' },
  { date: '2025-09-02', type: 'Transaction', desc: 'Propositions transactionnelles' },
  { date: '2026-03-03', type: 'Audience', desc: 'Orientation devant le conseiller' },
  { date: '2026-04-15', type: 'Référé', desc: 'Référé provision' },
];

const DISPUTES = [
  {
    ref: 'LIT-0001', obj: 'Malfaçons entrepôt', adv: 'Bâti Nord', jur: 'TC Paris', rg: '23/04512', risque: '450000', honoraires: '',
    niv: 'Eleve', date: '2023-02-01', stat: 'En appel', type_presc: 'GarantieDecennale', avocat: 'Me Durand', avocat_contact: '',
    aud: '2026-03-15', notes: 'Tenter une médiation', events: EVENTS, hist: [],
  },
  { ref: 'LIT-0002', obj: 'Licenciement contesté', adv: 'M. Petit', niv: 'Faible', stat: 'Actif', events: [{ date: '2025-06-01', type: 'Audience', desc: 'Bureau de conciliation' }] },
  { ref: 'LIT-0003', obj: 'Retards de livraison', adv: 'Transports Morel', niv: 'Modere', stat: 'Actif' },
];

const SEED = { name: 'Claire Martin', db: { lit: DISPUTES }, cnt: { s: 1, c: 1, l: 4, k: 1 } };
const withApp = (body) => withProfile({ now: NOW, ...SEED }, body);

const stored = async (page) => (await storedRecords(page)).db.lit;
const toastText = (page) => toastAfterSave(page);
const histTexts = (page) => page.$$eval('#tl-hist-list .hist-txt', (els) => els.map((e) => e.textContent));
const nodeTypes = (page) => page.$$eval('#tl-wrap .tl-node .tl-b-type', (els) => els.map((e) => e.textContent));
const px = (v) => Math.round(v * 10) / 10; // style values keep fewer digits than the layout
const open = (page, i) => page.evaluate((n) => openTimeline(n), i);
const acceptDialogs = (page, seen = []) => { page.on('dialog', (d) => { seen.push(d.message()); d.accept(); }); return seen; };

test('opened from the disputes list: header, cards, tile, notes, timeline and history', () => withApp(async (page) => {
  await page.evaluate(() => goPage('litiges'));
  await page.click('#list-lit tr.lit-row[data-ref="LIT-0001"] td:nth-child(2)');
  await page.getByRole('button', { name: 'Ouvrir timeline' }).click();
  await page.waitForSelector('#page-timeline.active');
  assert.equal(await page.getAttribute('.nav-item.active', 'data-page'), 'litiges');
  assert.equal(await page.textContent('#tl-title'), 'Timeline — LIT-0001');
  assert.equal(await page.textContent('#tl-sub'), 'Malfaçons entrepôt / Bâti Nord');

  const cards = (id) => page.$$eval(`#${id} .tl-card`, (els) => els.map((c) => [c.querySelector('.tl-card-label').textContent, c.querySelector('.tl-card-val').textContent]));
  assert.deepEqual(await cards('tl-info'), [
    ['Reference', 'LIT-0001'], ['Adversaire', 'Bâti Nord'], ['Juridiction', 'TC Paris'], ['Statut', 'En appel'],
    ['Avocat / Conseil', 'Me Durand'], ['Contact', '–'],
  ]);
  assert.deepEqual(await cards('proc-info-grid'), [
    ['Type', 'Garantie décennale'], ['Juridiction', 'TC Paris'], ['N° RG', '23/04512'], ['Date ouverture', '01/02/2023'],
    ['Audience prévue', '15/03/2026J-5'], ['Avocat', 'Me Durand'], ['Expert', '–'], ['Risque estimé', `${(450000).toLocaleString('fr-FR')} €`], ['Honoraires', '–'],
  ]);
  assert.equal(await page.getAttribute('#proc-info-grid .with-countdown .jx', 'class'), 'jx jx-crit');
  assert.equal(await page.inputValue('#tl-notes-area'), 'Tenter une médiation');

  // drawing: date order with the undated event last, alternating sides, legend in order of appearance
  assert.deepEqual((await nodeTypes(page)).slice(-3), ['Audience', 'Référé', 'Jugement']);
  assert.equal(await page.textContent('#tl-wrap .tl-b-date >> nth=-1'), '—');
  assert.deepEqual(await page.$$eval('#tl-wrap .tl-node', (ns) => ns.slice(0, 3).map((n) => n.classList.contains('above'))), [true, false, true]);
  assert.equal(await page.textContent('#tl-wrap .tl-count'), '12 evts · glisser pour scroller');
  assert.deepEqual(await page.$$eval('#tl-wrap .tl-legend-item', (els) => els.map((e) => e.textContent)),
    ['Mise en demeure', 'Assignation', 'Audience', 'Expertise', 'Jugement', 'Appel', 'Transaction', 'Référé']);
  assert.equal(await page.textContent('.tl-node:has(.tl-b-pj) .tl-b-pj'), '2 PJ');
  // nodes and year marks where the geometry puts them
  const layout = timelineLayout(EVENTS, new Date(NOW));
  const lefts = await page.$$eval('#tl-wrap .tl-node', (ns) => ns.map((n) => parseFloat(n.style.left)));
  assert.deepEqual(lefts.map(px), layout.nodes.map((n) => px(n.x - 77.5)));
  assert.deepEqual(await page.$$eval('#tl-wrap .tl-year-label', (els) => els.map((e) => e.textContent)), ['2022', '2023', '2024', '2025', '2026']);

  // the history gets one "Fiche consultee" per opening
  assert.deepEqual(await histTexts(page), ['Fiche consultee']);
  await page.click('#btn-tl-back');
  await page.waitForSelector('#page-litiges.active');
  await open(page, 0);
  assert.deepEqual(await histTexts(page), ['Fiche consultee', 'Fiche consultee']);

  // the detail dialog's "Timeline" button opens another dispute, with no event
  await page.evaluate(() => showDetailModal('lit', 2));
  await page.getByRole('button', { name: 'Timeline', exact: true }).click();
  assert.equal(await page.textContent('#tl-title'), 'Timeline — LIT-0003');
  assert.equal(await page.textContent('#tl-wrap'), 'Aucun evenement');
  assert.deepEqual((await stored(page))[2].events, []);

  // notes
  await page.fill('#tl-notes-area', 'Relancer le conseil');
  await page.click('#btn-save-notes');
  assert.equal(await toastText(page), 'Notes enregistrees');
  assert.equal((await stored(page))[2].notes, 'Relancer le conseil');
}));

test('event form: a date or a description is required, links are built, the form clears', () => withApp(async (page) => {
  await open(page, 1);
  await page.click('#btn-te-save');
  assert.equal(await toastText(page), 'Date ou description requise');
  assert.equal((await stored(page))[1].events.length, 1);

  // description only: undated event, type left at Assignation
  await page.fill('#te-desc', 'Saisine du conseil');
  await page.click('#btn-te-save');
  assert.equal(await toastText(page), 'Evenement ajoute');
  assert.deepEqual((await stored(page))[1].events[1], { date: '', type: 'Assignation', desc: 'Saisine du conseil', docs: [], attachments: [] });
  assert.equal((await histTexts(page))[0], 'Evenement ajoute : Assignation');

  // date only, with two document links, one removed again
  await page.click('#btn-te-add-doc');
  assert.equal(await toastText(page), 'Saisissez un nom de document');
  for (const [name, url] of [['  Convocation ', ' https://greffe.fr/c.pdf '], ['Brouillon', ''], ['Conclusions', '']]) {
    await page.fill('#te-doc', name);
    await page.fill('#te-url', url);
    await page.click('#btn-te-add-doc');
  }
  assert.equal(await page.inputValue('#te-doc'), '');
  assert.equal(await page.getAttribute('#te-docs-list li:first-child a', 'href'), 'https://greffe.fr/c.pdf');
  await page.click('#te-docs-list li:nth-child(2) [title="Retirer"]');
  await page.fill('#te-date', '2026-05-12');
  await page.selectOption('#te-type', 'Audience');
  await page.click('#btn-te-save');
  assert.deepEqual((await stored(page))[1].events[2], {
    date: '2026-05-12', type: 'Audience', desc: '',
    docs: [{ nom: 'Convocation', url: 'https://greffe.fr/c.pdf' }, { nom: 'Conclusions', url: '' }], attachments: [],
  });
  assert.equal((await histTexts(page))[0], 'Evenement ajoute : Audience (2026-05-12)');
  assert.deepEqual([await page.inputValue('#te-date'), await page.inputValue('#te-type'), await page.$$eval('#te-docs-list li', (l) => l.length)], ['', 'Assignation', 0]);
  assert.deepEqual(await nodeTypes(page), ['Audience', 'Audience', 'Assignation']);

  // "Effacer" empties a half-filled form
  await page.fill('#te-desc', 'brouillon');
  await page.fill('#te-doc', 'Pièce');
  await page.click('#btn-te-add-doc');
  await page.click('#btn-te-clear');
  assert.deepEqual([await page.inputValue('#te-desc'), await page.$$eval('#te-docs-list li', (l) => l.length)], ['', 0]);
}));

test('event dialog: edit moves the node, cancel keeps, delete removes; each change is in the history', () => withApp(async (page) => {
  const confirms = acceptDialogs(page);
  await open(page, 1);
  await page.fill('#te-date', '2025-09-01');
  await page.fill('#te-desc', 'Audience de jugement');
  await page.selectOption('#te-type', 'Audience');
  await page.click('#btn-te-save');
  const x = (text) => page.locator('.tl-node', { hasText: text }).evaluate((n) => parseFloat(n.style.left));
  const before = await x('Bureau de conciliation');

  await page.click('.tl-node:has-text("Bureau de conciliation")');
  assert.equal(await page.$eval('#ev-modal-overlay', (o) => getComputedStyle(o).display), 'flex');
  assert.deepEqual([await page.$eval('#evm-date', (el) => el.value), await page.inputValue('#evm-type'), await page.inputValue('#evm-desc')],
    ['2025-06-01', 'Audience', 'Bureau de conciliation']);
  // Escape and the backdrop close without saving
  await page.fill('#evm-desc', 'perdu');
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#ev-modal-overlay', (o) => o.style.display), 'none');
  await page.click('.tl-node:has-text("Bureau de conciliation")');
  await page.mouse.click(5, 5);
  assert.equal(await page.$eval('#ev-modal-overlay', (o) => o.style.display), 'none');
  assert.equal((await stored(page))[1].events[0].desc, 'Bureau de conciliation');

  // an edit that empties both date and description is refused
  await page.click('.tl-node:has-text("Bureau de conciliation")');
  await page.fill('#evm-date', '');
  await page.fill('#evm-desc', '');
  await page.click('#btn-evm-save');
  assert.equal(await toastText(page), 'Date ou description requise');
  assert.equal((await stored(page))[1].events[0].date, '2025-06-01');

  await page.fill('#evm-date', '2026-01-20');
  await page.fill('#evm-desc', 'Bureau de conciliation');
  await page.selectOption('#evm-type', 'Expertise');
  await page.fill('#evm-doc', 'PV n°12');
  await page.click('#btn-evm-save');
  assert.equal(await toastText(page), 'Événement mis à jour');
  assert.equal(await page.$eval('#ev-modal-overlay', (o) => o.style.display), 'none');
  assert.deepEqual((await stored(page))[1].events[0], { date: '2026-01-20', type: 'Expertise', desc: 'Bureau de conciliation', doc: 'PV n°12', attachments: [] });
  assert.equal((await histTexts(page))[0], 'Evenement modifie : Expertise (2026-01-20)');
  assert.notEqual(await x('Bureau de conciliation'), before);
  assert.deepEqual(await nodeTypes(page), ['Audience', 'Expertise']); // now after the September hearing

  await page.click('.tl-node:has-text("Audience de jugement")');
  await page.click('#btn-evm-delete');
  assert.deepEqual(confirms, ['Supprimer cet evenement ?']);
  assert.equal(await toastText(page), 'Evenement supprime');
  assert.deepEqual((await stored(page))[1].events.map((e) => e.desc), ['Bureau de conciliation']);
  assert.equal((await histTexts(page))[0], 'Evenement supprime : Audience (2025-09-01)');
  assert.deepEqual(await nodeTypes(page), ['Expertise']);
}));

test('zoom steps, reset and drag to scroll', () => withApp(async (page) => {
  await open(page, 0);
  const zoom = async () => {
    const [factor, width] = await page.$eval('#tl-wrap .tl-canvas', (c) => [Number(c.dataset.zoom), parseFloat(c.style.width)]);
    return [factor, px(width)];
  };
  const base = timelineLayout(EVENTS, new Date(NOW), 1).width;
  const press = async (label, n) => { for (let k = 0; k < n; k++) await page.click(`#tl-wrap [title="${label}"]`); };
  await press('Zoom +', 3);
  assert.deepEqual(await zoom(), [2.05, px(base * 2.05)]);
  await press('Zoom +', 5);
  assert.equal((await zoom())[0], 3.8);
  await press('Zoom +', 2);
  assert.deepEqual(await zoom(), [ZOOM.MAX, px(base * 4)]);
  const scroll = '#tl-wrap .tl-scroll';
  assert.ok(await page.$eval(scroll, (s) => s.scrollLeft) > 0); // zooming keeps the middle in view
  await press('Reset', 1);
  assert.deepEqual([...(await zoom()), await page.$eval(scroll, (s) => s.scrollLeft)], [1, px(base), 0]);
  await press('Zoom -', 3);
  assert.equal((await zoom())[0], ZOOM.MIN);

  // pressing on the drawing and moving scrolls it, even when the release is elsewhere
  await press('Zoom +', 6);
  const box = await page.$eval(scroll, (s) => { s.scrollLeft = 0; const r = s.getBoundingClientRect(); return { x: r.x, y: r.y + 20 }; });
  await page.mouse.move(box.x + 400, box.y);
  await page.mouse.down();
  await page.mouse.move(box.x + 150, box.y, { steps: 5 });
  await page.mouse.move(box.x + 150, box.y + 600);
  await page.mouse.up();
  assert.equal(await page.$eval(scroll, (s) => s.scrollLeft), 250);
  await page.mouse.move(box.x + 100, box.y);
  assert.equal(await page.$eval(scroll, (s) => s.scrollLeft), 250);
}));

test('the bar selects events: text, type and the 7j/30j/90j/Tout window', () => withApp(async (page) => {
  await open(page, 0);
  const count = () => page.$$eval('#tl-wrap .tl-node', (n) => n.length);
  await page.fill('#tl-search-input', 'EXPERT');
  assert.deepEqual(await nodeTypes(page), ['Expertise', 'Expertise', 'Audience']);
  assert.equal(await page.textContent('#tl-wrap .tl-filtered'), 'filtre actif · 3 / 12');
  await page.fill('#tl-search-input', 'lrar'); // a document link's name
  assert.deepEqual(await nodeTypes(page), ['Mise en demeure']);
  await page.fill('#tl-search-input', '');
  await page.selectOption('#tl-search-type', 'Jugement');
  assert.deepEqual(await page.$$eval('#tl-wrap .tl-b-date', (d) => d.map((e) => e.textContent)), ['20/01/2025', '—']);
  await page.selectOption('#tl-search-type', '');

  const windowed = async (label) => {
    await page.click(`.tl-win:text-is("${label}")`);
    assert.deepEqual(await page.$$eval('.tl-win.active', (b) => b.map((e) => e.textContent)), [label]);
    return count();
  };
  assert.equal(await windowed('7j'), 1); // 03/03/2026
  assert.equal(await windowed('30j'), 1);
  assert.equal(await windowed('90j'), 2); // and 15/04/2026
  await page.fill('#tl-search-input', 'jugement');
  assert.equal(await page.textContent('#tl-wrap .tl-empty'), 'Aucun evenement ne correspond aux filtresEffacer les filtres');
  await page.click('#tl-wrap .tl-empty button');
  assert.equal(await count(), 12);
  assert.equal(await page.inputValue('#tl-search-input'), '');
  assert.deepEqual(await page.$$eval('.tl-win.active', (b) => b.map((e) => e.textContent)), ['Tout']);

  // a click on a filtered node opens the right stored event
  await page.selectOption('#tl-search-type', 'Appel');
  await page.click('#tl-wrap .tl-node');
  assert.equal(await page.inputValue('#evm-desc'), 'Déclaration d appel');
}));

test('tooltip: type, stored date, description and links, placed beside the pointer', () => withApp(async (page) => {
  await open(page, 0);
  const node = page.locator('#tl-wrap .tl-node').first();
  await node.hover();
  const tip = page.locator('#tl-tooltip');
  assert.equal(await tip.locator('.tt-date').textContent(), '2023-02-14');
  assert.equal(await tip.locator('.tt-desc').textContent(), 'Mise en demeure de payer les factures 2022');
  assert.deepEqual(await tip.locator('.tl-doc').allTextContents(), ['LRAR 14/02', 'Piège']);
  assert.equal(await tip.locator('a').count(), 1); // the script address stays plain text
  const box = await node.boundingBox();
  const x = Math.round(box.x + 40);
  const y = Math.round(box.y + 30);
  await page.mouse.move(x, y);
  assert.deepEqual(await tip.evaluate((t) => [parseFloat(t.style.left), parseFloat(t.style.top)]), [x + 16, y - 10]);
  await page.mouse.move(1300, 10); // off the node
  assert.equal(await tip.evaluate((t) => t.classList.contains('show')), false);
}));

test('switching profile leaves the dispute page, and nothing is written into the other profile', async () => {
  const seed = profileStorage(SEED);
  seed['lx-profiles'] = JSON.stringify([
    { id: PID, name: 'Claire Martin', role: 'Juriste', color: '#2E7D52', pin: '' },
    { id: 'p2', name: 'Paul Roche', role: 'Juriste', color: '#0891B2', pin: '' },
  ]);
  const other = [{ ref: 'LIT-0009', obj: 'Autre dossier', notes: 'à garder', events: [] }];
  seed['lxp-p2-data'] = JSON.stringify({ soc: [], ctr: [], lit: other, cons: [] });
  seed['lxp-p2-cnt'] = JSON.stringify({ s: 1, c: 1, l: 10, k: 1 });
  const app = await openApp({ now: NOW, storage: seed });
  try {
    const { page } = app;
    await page.click(`.pf-card[data-id="${PID}"]`);
    await page.waitForFunction(() => document.getElementById('sbp-name')?.textContent === 'Claire Martin');
    await open(page, 0);
    await page.click('#sb-pf-btn');
    await page.click('.pf-card[data-id="p2"]');
    await page.waitForSelector('#page-litiges.active');
    await page.evaluate(() => document.getElementById('btn-save-notes').click());
    const p2 = (await storedRecords(page, 'p2')).db.lit[0];
    assert.deepEqual([p2.notes, p2.hist], ['à garder', undefined]);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
});

test('attachments go with the event: from the form, kept and added in the dialog, counted on the badge', () => withApp(async (page) => {
  await open(page, 1);
  const file = (name) => ({ name, mimeType: 'application/pdf', buffer: Buffer.from(`%PDF-1.4 ${name}`) });
  await page.fill('#te-desc', 'Conclusions en réplique');
  await page.setInputFiles('#te-pj-field input[type=file]', [file('conclusions.pdf')]);
  await page.waitForSelector('#te-pj-field .pj-mini-row');
  await page.click('#btn-te-save');
  assert.deepEqual((await stored(page))[1].events[1].attachments.map((a) => a.name), ['conclusions.pdf']);
  assert.equal(await page.$$eval('#te-pj-field .pj-mini-row', (r) => r.length), 0); // the form starts empty again
  assert.equal(await page.textContent('.tl-node:has-text("Conclusions en réplique") .tl-b-pj'), '1 PJ');

  await page.click('.tl-node:has-text("Conclusions en réplique")');
  await page.setInputFiles('#evm-pj-field input[type=file]', [file('bordereau.pdf')]);
  await page.waitForFunction(() => document.querySelectorAll('#evm-pj-field .pj-mini-row').length === 2);
  await page.click('#btn-evm-save');
  await page.click('.tl-node:has-text("Conclusions en réplique")');
  assert.deepEqual(await page.$$eval('#evm-pj-field .pj-mini-name', (n) => n.map((e) => e.textContent)), ['conclusions.pdf', 'bordereau.pdf']);
  // a row removed in the dialog and then cancelled stays on the event
  await page.click('#evm-pj-field .pj-mini-row:first-child [title="Retirer"]');
  await page.click('#btn-evm-cancel');
  assert.equal((await stored(page))[1].events[1].attachments.length, 2);
  assert.equal(await page.textContent('.tl-node:has-text("Conclusions en réplique") .tl-b-pj'), '2 PJ');
  assert.equal(await page.textContent('#pj-count'), '(2)');
}));

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { showRegister, storedRecords, toastAfterSave, withProfile } from '../testing/seed.mjs';
import { settled } from '../testing/harness.mjs';

const CONSULTATIONS = [
  { ref: 'CONS-001', obj: 'Clause de non-concurrence', dem: 'DRH', pri: 'Haute', date: '', desc: 'Validité à vérifier', stat: 'Cloture', tags: [], soc: 'SOC-1', delai: '15 jours' },
  { ref: 'CONS-002', obj: 'Conditions générales de vente', dem: 'Direction commerciale', pri: 'Urgente', date: '2026-02-20', desc: '', stat: 'Répondu', tags: ['cgv', 'export'] },
  { ref: 'CONS-003', obj: 'Bail du dépôt de Lyon', dem: 'Immobilier', pri: 'Critique', date: '2026-03-01', desc: '', stat: 'Clôturé', tags: [] },
];

const withConsultations = (cons, body) => withProfile({ now: '2026-03-10T10:00:00', name: 'Claire Martin', db: { cons } }, async (page) => {
  await showRegister(page, 'consultations', 'list-cons');
  await body(page);
});

const stored = async (page) => (await storedRecords(page)).db.cons;
const rows = (page) => page.$$eval('#list-cons tr', (trs) => trs.map((tr) => [...tr.cells].slice(0, 7).map((td) => td.textContent)));

test('the first request gets CONS-0001', () => withConsultations([], async (page) => {
  await page.click('#btn-new-cons');
  assert.equal(await page.inputValue('#k-stat'), 'En attente');
  const alerts = [];
  page.on('dialog', (d) => { alerts.push(d.message()); d.accept(); });

  await page.fill('#k-obj', ' Pacte d\'associés ');
  await page.fill('#k-dem', 'Direction financière');
  await page.selectOption('#k-pri', 'Urgente');
  await page.fill('#k-date', '2026-03-09');
  await page.fill('#k-desc', 'Relecture avant signature');
  await page.fill('#k-ti', 'en révision');
  await page.press('#k-ti', 'Enter');
  await page.click('#btn-cons-save');
  assert.equal(await toastAfterSave(page), 'Consultation creee');
  assert.deepEqual(await stored(page), [{ ref: 'CONS-0001', obj: "Pacte d'associés", dem: 'Direction financière', pri: 'Urgente', date: '2026-03-09', desc: 'Relecture avant signature', stat: 'En attente', tags: ['en révision'] }]);
  assert.deepEqual(await rows(page), [['CONS-0001', "Pacte d'associés", 'Direction financière', 'Urgente', 'en révision', '09/03/2026', 'En attente']]);

  // the priority keeps the value last shown
  await page.click('#btn-new-cons');
  assert.equal(await page.inputValue('#k-pri'), 'Urgente');
  assert.equal(await page.inputValue('#k-obj'), '');
  assert.deepEqual(alerts, []);
}));

test('rows, badges by state, and an edit that keeps unlisted and imported values', () => withConsultations(CONSULTATIONS, async (page) => {
  assert.deepEqual(await rows(page), [
    ['CONS-001', 'Clause de non-concurrence', 'DRH', 'Haute', '–', '–', 'Cloture'],
    ['CONS-002', 'Conditions générales de vente', 'Direction commerciale', 'Urgente', 'cgvexport', '20/02/2026', 'Répondu'],
    ['CONS-003', 'Bail du dépôt de Lyon', 'Immobilier', 'Critique', '–', '01/03/2026', 'Clôturé'],
  ]);
  const tones = await page.$$eval('#list-cons tr', (trs) => trs.map((tr) => [tr.cells[3], tr.cells[6]].map((td) => td.querySelector('.badge').className)));
  assert.deepEqual(tones, [['badge bx', 'badge bx'], ['badge by', 'badge bg'], ['badge br', 'badge bx']]);

  // a row click outside its buttons does nothing
  await page.click('#list-cons tr:first-child td:nth-child(2)');
  await settled(page);
  assert.equal(await page.$('.fm-pop'), null);
  assert.equal(await page.$('#m-cons.open'), null);

  await page.click('#list-cons tr:first-child [data-act="edit-cons"]');
  const selects = await page.$$eval('#m-cons select', (ss) => ss.map((s) => [s.id, s.value, s.options.length]));
  assert.deepEqual(selects, [['k-pri', 'Haute', 4], ['k-stat', 'Cloture', 5]]);
  await page.fill('#k-desc', 'Clause jugée valable');
  await page.click('#btn-cons-save');
  assert.equal(await toastAfterSave(page), 'Consultation mise a jour');
  assert.deepEqual((await stored(page))[0], { ...CONSULTATIONS[0], desc: 'Clause jugée valable' });
}));

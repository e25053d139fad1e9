import { test } from 'node:test';
import assert from 'node:assert/strict';
import { KANBAN_COLS, boardColumns, boardTotals, columnFigures, columnOf, hearingLine, levelColor, moveToColumn } from './board-model.js';

const NOW = new Date(2026, 2, 10, 23, 30);

test('every spelling of a status lands in its column; other statuses in none', () => {
  const cases = [
    ['Actif', 0], ['En appel', 1], ['Transactionnel', 2],
    ['Cloture - gagne', 3], ['Clôturé – gagné', 3], ['Cloture – gagne', 3], ['Cloture gagne', 3], ['Gagné', 3],
    ['Cloture - perdu', 4], ['Clôturé – perdu', 4], ['Cloture – perdu', 4], ['Cloture perdu', 4],
    ['Expertise', -1], ['Instruction', -1], ['Cloture - transactionnel', -1], ['actif', -1], ['', -1], [undefined, -1], ['toString', -1],
  ];
  for (const [stat, col] of cases) assert.equal(columnOf(stat), col, String(stat));
  assert.deepEqual(KANBAN_COLS.map((c) => [c.stat, c.label, c.color]), [
    ['Actif', 'Actif', '#fc8181'], ['En appel', 'En appel', '#f6ad55'], ['Transactionnel', 'Transaction', '#63b3ed'],
    ['Cloture - gagne', 'Gagne', '#48bb78'], ['Cloture - perdu', 'Perdu', '#a0aec0'],
  ]);
});

const LITS = [
  { ref: 'A', stat: 'Actif', niv: 'Critique', risque: '1000', aud: '2026-03-10' },
  { ref: 'B', stat: 'Clôturé – perdu', niv: 'Critique', risque: 'n/c', aud: '2026-04-09' },
  { ref: 'C', stat: 'En appel', niv: 'Eleve', risque: '2500.5', aud: '2026-04-10' },
  { ref: 'D', stat: 'Expertise', niv: 'Faible', risque: '', aud: '2026-03-09' },
  { ref: 'E', stat: 'Actif', niv: 'Modere', risque: '400', aud: 'bientôt' },
  null,
  { ref: 'F', stat: 'Gagné', niv: 'critique', risque: '7000' },
];
const refs = (entries) => entries.map((e) => e.r.ref);

test('columns under each toggle keep stored order; other statuses are kept apart, never dropped', () => {
  const all = boardColumns(LITS, 'all');
  assert.deepEqual(all.columns.map(refs), [['A', 'E'], ['C'], [], ['F'], ['B']]);
  assert.deepEqual(refs(all.others), ['D']);
  assert.deepEqual(all.columns[0].map((e) => e.i), [0, 4]);

  const open = boardColumns(LITS, 'open');
  assert.deepEqual(open.columns.map(refs), [['A', 'E'], ['C'], [], [], []]);
  assert.deepEqual(refs(open.others), []);

  const critical = boardColumns(LITS, 'critical');
  assert.deepEqual(critical.columns.map(refs), [['A'], [], [], [], ['B']], 'a critical lost dispute stays in Perdu');
});

test('totals count every dispute whatever the toggle; unreadable amounts count as zero', () => {
  assert.deepEqual(boardTotals(LITS, NOW), { total: 6, open: 3, critical: 2, hearings30: 2, exposure: 10900.5 });
  assert.deepEqual(boardTotals([], NOW), { total: 0, open: 0, critical: 0, hearings30: 0, exposure: 0 });
});

test('column figures: count, risk, critical, first subject of the largest amount', () => {
  const entries = [
    { r: { obj: 'Premier litige au montant le plus élevé du lot', risque: '500', niv: 'Critique' } },
    { r: { obj: 'Second, même montant', risque: '500.0' } },
    { r: { obj: 'Illisible', risque: 'abc' } },
  ];
  assert.deepEqual(columnFigures(entries), { count: 3, risk: 1000, critical: 1, maxSubject: 'Premier litige au montan' });
  assert.deepEqual(columnFigures([]), { count: 0, risk: 0, critical: 0, maxSubject: null });
});

test('hearing line: past, today, within a week red, to 21 days orange, later plain', () => {
  const cases = [
    ['2026-03-09', 'Audience passee', 'urgent'], ['2026-03-10', 'Audience auj.', 'urgent'], ['2026-03-17', 'Aud. J-7', 'urgent'],
    ['2026-03-18', 'Aud. J-8', 'soon'], ['2026-03-25', 'Aud. J-15', 'soon'], ['2026-03-31', 'Aud. J-21', 'soon'], ['2026-04-01', 'Aud. J-22', ''],
  ];
  for (const [aud, text, cls] of cases) assert.deepEqual(hearingLine(aud, NOW), { text, cls }, aud);
  for (const aud of ['', undefined, '2026-02-30']) assert.equal(hearingLine(aud, NOW), null);
});

test('level pill colours by state, any other level grey', () => {
  const cases = [['Critique', '#fc8181'], ['Eleve', '#f6ad55'], ['Élevé', '#f6ad55'], ['Moyen', '#63b3ed'], ['Faible', '#48bb78'],
    ['Majeur', '#a0aec0'], ['', '#a0aec0'], ['toString', '#a0aec0']];
  for (const [niv, color] of cases) assert.equal(levelColor(niv), color, niv);
});

test('a move stores the column status with a history entry, and undoes to the exact record', () => {
  const r = { ref: 'A', stat: 'Actif', hist: [{ date: '01/03/2026 09:00', txt: 'Fiche consultee', type: 'info' }] };
  const before = structuredClone(r);
  const undo = moveToColumn(r, 3, NOW);
  assert.equal(r.stat, 'Cloture - gagne');
  assert.deepEqual(r.hist[0], { date: '10/03/2026 23:30', txt: 'Statut modifie : Actif → Cloture - gagne', type: 'edit' });
  assert.equal(r.hist.length, 2);
  undo();
  assert.deepEqual(r, before);

  const bare = { ref: 'B' };
  moveToColumn(bare, 0, NOW)();
  assert.deepEqual(bare, { ref: 'B' });

  // the undo takes back the move only: a history line written meanwhile stays
  const busy = { ref: 'C', stat: 'Actif', hist: [] };
  const undoMove = moveToColumn(busy, 1, NOW);
  busy.hist.unshift({ date: '10/03/2026 23:31', txt: 'Evenement ajoute : Audience', type: 'add' });
  undoMove();
  assert.deepEqual(busy, { ref: 'C', stat: 'Actif', hist: [{ date: '10/03/2026 23:31', txt: 'Evenement ajoute : Audience', type: 'add' }] });

  assert.equal(moveToColumn({ stat: 'Clôturé – gagné' }, 3, NOW), null, 'already in that state: nothing to do');
  assert.equal(moveToColumn({ stat: 'Actif' }, 9, NOW), null);
});

import test from 'node:test';
import assert from 'node:assert/strict';
import { longDate, printDate, reportFigures } from './report-figures.js';

const NOW = new Date(2025, 2, 7, 10, 0); // vendredi 7 mars 2025, local time
const lit = (ref, stat, risque, extra = {}) => ({ ref, obj: `Objet ${ref}`, stat, risque, niv: 'Modere', ...extra });

test('dates of the header, the footer and the print header', () => {
  assert.equal(longDate(NOW), 'vendredi 07 mars 2025');
  assert.equal(printDate(new Date(2025, 11, 1)), '01 décembre 2025');
  assert.equal(reportFigures({}, NOW).footerDate, 'Edité le 07/03/2025');
});

test('priority disputes: active only, largest risk first, six at most, unpriced ones fill in', () => {
  const db = { lit: [
    lit('L1', 'Actif', '1000'), lit('L2', 'En appel', '90000'), lit('L3', 'Actif', ''), lit('L4', 'Clôturé – gagné', '999999'),
    lit('L5', 'Actif', '5000'), lit('L6', 'Actif', '5000'), lit('L7', 'Actif', '20000'), lit('L8', 'Transactionnel', '70000'),
  ] };
  assert.deepEqual(reportFigures(db, NOW).priority.map((l) => l.ref), ['L2', 'L7', 'L5', 'L6', 'L1', 'L3']);
  db.lit.push(lit('L9', 'Actif', '1'));
  assert.deepEqual(reportFigures(db, NOW).priority.map((l) => l.ref), ['L2', 'L7', 'L5', 'L6', 'L1', 'L9']);
});

test('indicators, deadlines and hearings over the 30-day window', () => {
  const db = {
    ctr: [
      { titre: 'Dans 30 jours', fin: '2025-04-06', stat: 'En cours' },
      { titre: 'Hier', fin: '2025-03-06', stat: 'En cours' },
      { titre: 'Aujourd hui', fin: '2025-03-07', stat: 'Résilié' },
      { titre: 'Dans 31 jours', fin: '2025-04-07', stat: 'Expire' },
    ],
    lit: [
      lit('L1', 'Cloture - gagne', '1500.5', { aud: '2025-03-17' }),
      lit('L2', 'Actif', '250000', { aud: '2025-03-08', niv: 'Élevé' }),
      lit('L3', 'Actif', 'abc', { aud: '2025-05-01', niv: 'Critique' }),
    ],
  };
  const f = reportFigures(db, NOW);
  assert.deepEqual(f.kpis.map((k) => [k.label, k.value, k.sub]), [
    ['Litiges ouverts', '2', '3 total'],
    ['Risque total', `${(251500.5).toLocaleString('fr-FR')} €`, 'Exposition'],
    ['Contrats actifs', '2', '4 total'],
    ['Échéances 30j', '2', 'À renouveler'],
  ]);
  assert.deepEqual(f.deadlines.map((c) => c.titre), ['Aujourd hui', 'Dans 30 jours']);
  assert.deepEqual(f.hearings.map((l) => l.ref), ['L2', 'L1']);
  assert.ok(!f.priority.some((l) => l.ref === 'L1'));
  assert.deepEqual(f.levels.map((b) => [b.state, b.count, b.share]), [['Critique', 1, 1], ['Eleve', 1, 1], ['Modere', 1, 1], ['Faible', 0, 0]]);
  assert.deepEqual(f.statuses.map((b) => [b.state, b.count, b.share]), [['Actif', 2, 1], ['Cloture - gagne', 1, 0.5]]);
});

test('empty data: zeros, all four level rows, no status rows', () => {
  const f = reportFigures({ soc: [], ctr: [], lit: [], cons: [] }, NOW);
  assert.deepEqual(f.kpis.map((k) => k.value), ['0', '0 €', '0', '0']);
  assert.deepEqual([f.priority, f.deadlines, f.hearings, f.statuses], [[], [], [], []]);
  assert.deepEqual(f.levels.map((b) => b.count), [0, 0, 0, 0]);
});

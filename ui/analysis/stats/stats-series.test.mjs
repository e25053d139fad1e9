import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  budgetRows, ctrByStatus, ctrByType, ctrStatusRows, ctrTypeRows, donutArcs, feeBudget, levelRows, litByLevel, litOutcome, nivCol,
  outcomeRows, riskPanel, topRiskRows,
} from './stats-series.js';
import { money } from '../../frame/format.js';
import { STAT_CONTRACTS, STAT_DISPUTES } from './stats.fixture.mjs';

const CTRS = [...STAT_CONTRACTS, null];

test('contracts: status groups by state in order of first occurrence; types of the form only', () => {
  assert.deepEqual(ctrByStatus(CTRS).labels, ['En cours', 'Expiré', 'Suspendu', 'En négociation', '']);
  assert.deepEqual(ctrByStatus(CTRS).values, [1, 2, 1, 1, 1]);
  assert.deepEqual(ctrByType(CTRS).values, [0, 0, 0, 0, 2, 0, 2], 'Maintenance and the empty type are not counted');
  assert.deepEqual(ctrStatusRows(CTRS), [['Expiré', '2', 'c-red'], ['En cours', '1', 'c-blue'], ['Suspendu', '1', undefined],
    ['En négociation', '1', undefined], ['—', '1', undefined], ['Total', '6', 'c-gold']]);
  assert.deepEqual(ctrTypeRows(CTRS), [['NDA', '2', 'c-blue'], ['Cession', '2', 'c-blue'], ['Maintenance', '1', 'c-blue'], ['—', '1', 'c-blue'], ['Total', '6', 'c-gold']]);
});

const LITS = STAT_DISPUTES;

test('disputes: level ring by state, outcome ring, unknown levels counted in none', () => {
  assert.deepEqual(litByLevel(LITS).values, [2, 1, 1, 1]);
  assert.deepEqual(litOutcome(LITS).values, [1, 1, 3, 1]);
  assert.deepEqual(outcomeRows(LITS), [['Gagnés', '1', 'c-green'], ['Perdus', '1', 'c-red'], ['Transactionnels', '1', 'c-warn'],
    ['En cours', '3', 'c-blue'], ['Taux de succès', '33%', 'c-gold']]);
  const tenUndecided = [{ stat: 'Gagné' }, { stat: 'Cloture - perdu' }, ...Array(10).fill({ stat: 'Actif' })];
  assert.equal(outcomeRows(tenUndecided).at(-1)[1], '50%', 'undecided disputes do not count in the rate');
  assert.equal(outcomeRows([{ stat: 'Actif' }]).at(-1)[1], '—');
});

test('level popover sums risk per level in money; unreadable amounts count as zero', () => {
  assert.deepEqual(levelRows(LITS), [
    ['Critique (1)', money(1000), 'c-red'], ['Élevé (1)', money(0), 'c-warn'], ['Moyen (1)', money(5000), undefined],
    ['Faible (2)', money(2500), 'c-green'], ['Risque total', money(11000), 'c-red'],
  ]);
  assert.deepEqual(levelRows([])[0], ['Critique (0)', money(0), undefined]);
  for (const [, value] of [...levelRows(LITS), ...budgetRows(LITS), ...topRiskRows(LITS)]) assert.doesNotMatch(value, /NaN/);
});

test('fee budget: total of all fees, five largest above zero with their share', () => {
  assert.deepEqual(feeBudget(LITS), { total: 950, top: [{ ref: 'LIT-0003', amount: 700, share: 74 }, { ref: 'LIT-0001', amount: 300, share: 32 }] });
  assert.deepEqual(feeBudget([{ honoraires: 'x' }]), { total: 0, top: [] });
  assert.deepEqual(budgetRows(LITS), [['LIT-0003 — Transaction en cou', money(700), 'c-gold'], ['LIT-0001 — Vices cachés compr', money(300), 'c-gold'], ['Total', money(1000), 'c-gold']]);
  assert.deepEqual(budgetRows([]), [['Aucun honoraire enregistré', '—'], ['Total', money(0), 'c-gold']]);
});

test('risk panel: undecided disputes with risk, largest first, stable on ties; gauge and bars', () => {
  const p = riskPanel(LITS);
  assert.deepEqual([p.total, p.count, p.topRef], [10000, 3, 'LIT-0003']);
  assert.deepEqual(p.segments.map((s) => [s.width, s.text, s.color]), [
    ['50.00%', 'LIT-0003', '#f6ad55'], ['25.00%', 'LIT-0004', '#48bb78'], ['25.00%', 'LIT-0006', '#48bb78'],
  ]);
  assert.equal(p.segments[0].tip, `LIT-0003 — ${(5000).toLocaleString('fr-FR')}\u00a0EUR (50%) | Niveau: Moyen`);
  assert.deepEqual(p.bars.map((b) => [b.ref, b.width]), [['LIT-0003', 100], ['LIT-0004', 50], ['LIT-0006', 50]]);

  const one = riskPanel([{ ref: 'SEUL', risque: '12', stat: 'Actif' }]);
  assert.deepEqual(one.segments.map((s) => [s.width, s.text]), [['100.00%', 'SEUL']]);
  const small = riskPanel([{ ref: 'A', risque: '90', stat: 'Actif' }, { ref: 'B', risque: '5', stat: 'Actif' }, { ref: 'C', risque: '5', stat: 'Actif' }]);
  assert.deepEqual(small.segments.map((s) => s.text), ['A', '·', '·']);
  const tiny = riskPanel([{ ref: 'A', risque: '97', stat: 'Actif' }, { ref: 'B', risque: '3', stat: 'Actif' }]);
  assert.equal(tiny.segments[1].text, '');
  assert.deepEqual(riskPanel([]), { total: 0, count: 0, topRef: null, segments: [], bars: [] });
  assert.deepEqual(['Critique', 'Eleve', 'Élevé', 'Modere', 'Moyen', 'Faible', 'Majeur', ''].map(nivCol),
    ['#e53e3e', '#fc8181', '#fc8181', '#f6ad55', '#f6ad55', '#48bb78', '#48bb78', '#48bb78']);
});

test('top risks: active and appeal only (a transactional dispute is left out)', () => {
  assert.deepEqual(topRiskRows(LITS), [['LIT-0004 — Appel', money(2500), 'c-red'], ['LIT-0005 — Actif sans montant', money(0), 'c-red'], ['Risque total', money(2500), 'c-red']]);
  assert.deepEqual(topRiskRows([{ stat: 'Transactionnel', risque: '10' }]), [['Aucun litige actif', '—', 'c-green'], ['Risque total', money(0), 'c-red']]);
});

test('ring arcs: clockwise from the top, zeros skipped, colours by position', () => {
  const { total, arcs } = donutArcs([1, 0, 3], ['#a', '#b', '#c'], 35);
  const c = 2 * Math.PI * 35;
  assert.equal(total, 4);
  assert.deepEqual(arcs.map((a) => [a.index, a.color]), [[0, '#a'], [2, '#c']]);
  assert.ok(Math.abs(arcs[0].length - c / 4) < 1e-9 && arcs[0].offset === -0);
  assert.ok(Math.abs(arcs[1].offset + c / 4) < 1e-9 && Math.abs(arcs[1].length - (3 * c) / 4) < 1e-9);
  assert.deepEqual(donutArcs([0, 0], ['#a']).arcs, []);
  assert.equal(donutArcs([1, 1, 1], ['#a', '#b']).arcs[2].color, '#a');
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { computeRiskAxes, exposure, exposureBand } from './risk-axes.js';
import { NOW, isoFromNow } from './dispute-context.fixture.mjs';

// A neutral dispute: every rule at its "without" branch, no urgency floor.
const BASE = { stat: 'Expertise', niv: '' };
const axisOf = (dispute, label) =>
  computeRiskAxes({ ...BASE, ...dispute }, NOW).axes.find((a) => a.label === label).value;
const ev = (type, desc = '') => ({ type, desc });

function checkTable(label, rows) {
  for (const [name, dispute, expected] of rows) {
    assert.equal(axisOf(dispute, label), expected, `${label}: ${name}`);
  }
}

test('the result carries six axes in order with their colours, and expo equals the sixth', () => {
  const r = computeRiskAxes({ risque: '300000', notes: 'clause' }, NOW);
  assert.deepEqual(r.axes.map((a) => [a.label, a.color]), [
    ['Risque financier', '#fc8181'], ['Complexite', '#b794f4'], ['Urgence', '#f6ad55'],
    ['Prob. de gain', '#48bb78'], ['Anciennete', '#63b3ed'], ['Exposition', '#c9a84c'],
  ]);
  assert.equal(r.expo, r.axes[5].value);
  assert.deepEqual(r.fondements, [{ code: 'Art. 1103 C.civ', label: 'Force obligatoire des contrats' }]);
});

test('financial risk: strict amount thresholds, fees, keywords, cap at 100', () => {
  checkTable('Risque financier', [
    ['no amount', {}, 0],
    ['not a number', { risque: 'beaucoup' }, 0],
    ['zero', { risque: '0' }, 0],
    ['one euro', { risque: '1' }, 8],
    ['5 000 exactly', { risque: '5000' }, 8],
    ['5 001', { risque: '5001' }, 18],
    ['20 001', { risque: '20001' }, 33],
    ['50 001', { risque: '50001' }, 47],
    ['100 001', { risque: '100001' }, 60],
    ['200 001', { risque: '200001' }, 72],
    ['500 001', { risque: '500001' }, 85],
    ['1 000 001', { risque: '1000001' }, 93],
    ['2 000 000 exactly', { risque: '2000000' }, 93],
    ['2 000 001', { risque: '2000001' }, 100],
    ['decimal amount', { risque: '8500.50' }, 18],
    ['fees above 100 000', { risque: '1', honoraires: '100001' }, 20],
    ['fees above 50 000', { risque: '1', honoraires: '50001' }, 16],
    ['fees above 20 000', { risque: '1', honoraires: '20001' }, 12],
    ['fees 20 000 exactly', { risque: '1', honoraires: '20000' }, 8],
    ['fees capped', { risque: '2000001', honoraires: '200000' }, 100],
    ['two keywords', { notes: 'provision et penalites' }, 8],
    ['keyword in an event description', { events: [ev('Autre', 'sequestre ordonne')] }, 4],
    ['keywords capped', { risque: '1000001', notes: 'astreinte, saisie' }, 100],
  ]);
});

test('complexity: events, types, lawyer, contract, appeal/expertise, court and text keywords', () => {
  checkTable('Complexite', [
    ['nothing', {}, 0],
    ['blank lawyer', { avocat: '  ' }, 0],
    ['lawyer', { avocat: 'Me Durand' }, 12],
    ['contract "Aucun"', { ctr: 'Aucun' }, 0],
    ['linked contract', { ctr: 'CTR-0001' }, 8],
    ['seven events of one type: counts capped at 30', { events: Array(7).fill(ev('Autre')) }, 36],
    ['five distinct types: types capped at 24', { events: ['A', 'B', 'C', 'D', 'E'].map((t) => ev(t)) }, 49],
    ['appeal', { events: [ev('Appel')] }, 21],
    ['expertise', { events: [ev('Expertise')] }, 19],
    ['judgment and appeal', { events: [ev('Jugement'), ev('Appel')] }, 37],
    ["cour d'appel", { jur: "Cour d'appel de Paris" }, 4],
    ['two court keywords', { jur: 'Conseil de prud\'hommes, arbitrage' }, 8],
    ['accented Conseil d\'État does not match', { jur: "Conseil d'État" }, 0],
    ['text keywords', { notes: 'renvoi puis refere, appel' }, 9],
    ['everything capped at 100', {
      avocat: 'Me X', ctr: 'CTR-1', jur: "cour d'appel, cassation, commerce, europ",
      notes: 'renvoi cassation appel refere expertise contradictoire',
      events: ['Appel', 'Expertise', 'Jugement', 'Audience', 'Autre', 'Appel'].map((t) => ev(t)),
    }, 100],
  ]);
});

test('urgency: hearing steps, level bonus, floor for running disputes, keywords', () => {
  checkTable('Urgence', [
    ['hearing yesterday', { aud: isoFromNow(-1) }, 100],
    ['hearing today', { aud: isoFromNow(0) }, 100],
    ['in 1 day', { aud: isoFromNow(1) }, 95],
    ['in 2 days', { aud: isoFromNow(2) }, 95],
    ['in 3 days', { aud: isoFromNow(3) }, 85],
    ['in 5 days', { aud: isoFromNow(5) }, 85],
    ['in 6 days', { aud: isoFromNow(6) }, 72],
    ['in 10 days', { aud: isoFromNow(10) }, 72],
    ['in 11 days', { aud: isoFromNow(11) }, 55],
    ['in 21 days', { aud: isoFromNow(21) }, 55],
    ['in 22 days', { aud: isoFromNow(22) }, 38],
    ['in 45 days', { aud: isoFromNow(45) }, 38],
    ['in 46 days', { aud: isoFromNow(46) }, 22],
    ['in 90 days', { aud: isoFromNow(90) }, 22],
    ['in 91 days', { aud: isoFromNow(91) }, 10],
    ['Critique bonus', { aud: isoFromNow(91), niv: 'Critique' }, 35],
    ['Élevé counts as Eleve', { aud: isoFromNow(91), niv: 'Élevé' }, 25],
    ['Moyen counts as Modere', { aud: isoFromNow(91), niv: 'Moyen' }, 15],
    ['bonus capped', { aud: isoFromNow(0), niv: 'Critique' }, 100],
    ['active Faible, no hearing: floor', { stat: 'Actif', niv: 'Faible' }, 20],
    ['in appeal, no hearing: floor', { stat: 'En appel' }, 20],
    ['Transactionnel, no hearing: no floor', { stat: 'Transactionnel', niv: 'Faible' }, 0],
    ['active Critique stays above the floor', { stat: 'Actif', niv: 'Critique' }, 25],
    ['unreadable hearing counts as none', { stat: 'Actif', aud: 'bientot' }, 20],
    ['floor then keyword', { stat: 'Actif', notes: 'urgent' }, 25],
    ['active with a far hearing: no floor', { stat: 'Actif', aud: isoFromNow(91) }, 10],
    ['all keywords', { notes: 'mise en demeure, injonction, refere urgent, delai, astreinte' }, 30],
  ]);
});

test('probability of winning: keyword order with clamping, status overrides, lawyer and docket', () => {
  checkTable('Prob. de gain', [
    ['nothing', {}, 50],
    ['"accord" inside désaccord', { notes: 'désaccord' }, 70],
    ['"regle" inside reglement', { notes: 'reglement' }, 65],
    ['clamped at each step, in table order', { notes: 'accord transaction gagne perdu' }, 65],
    ['floor at 5', { notes: 'condamne, condamnation, perdu' }, 5],
    ['won whatever the notes say', { stat: 'Clôturé – gagné', notes: 'perdu condamnation' }, 95],
    ['won by the kanban variant', { stat: 'Cloture - gagne', avocat: 'Me X' }, 95],
    ['lost with a lawyer and an 11-character docket', { stat: 'Clôturé – perdu', avocat: 'Me X', rg: '24/01234-AB' }, 16],
    ['Transactionnel', { stat: 'Transactionnel' }, 70],
    ['docket of 10 characters', { rg: '24/0123456' }, 50],
    ['docket of 11 characters', { rg: '24/01234567' }, 55],
    ['keyword in an event description', { events: [ev('Jugement', 'deboute')] }, 25],
  ]);
});

test('age: days since opening, strict steps, 0 without a date', () => {
  checkTable('Anciennete', [
    ['no date', {}, 0],
    ['unreadable date', { date: '31/12/2020' }, 0],
    ['1826 days', { date: isoFromNow(-1826) }, 100],
    ['1825 days', { date: isoFromNow(-1825) }, 82],
    ['1096 days', { date: isoFromNow(-1096) }, 82],
    ['1095 days', { date: isoFromNow(-1095) }, 65],
    ['731 days', { date: isoFromNow(-731) }, 65],
    ['730 days', { date: isoFromNow(-730) }, 45],
    ['366 days', { date: isoFromNow(-366) }, 45],
    ['365 days', { date: isoFromNow(-365) }, 28],
    ['181 days', { date: isoFromNow(-181) }, 28],
    ['180 days', { date: isoFromNow(-180) }, 14],
    ['91 days', { date: isoFromNow(-91) }, 14],
    ['90 days', { date: isoFromNow(-90) }, 5],
    ['today', { date: isoFromNow(0) }, 5],
    ['opening date in the future', { date: isoFromNow(10) }, 5],
  ]);
});

test('global exposure: weighted sum, halves rounded up', () => {
  const bare = { niv: 'Faible', stat: 'Expertise' };
  assert.equal(computeRiskAxes(bare, NOW).expo, 8); // 0.15 x 50 = 7.5
  assert.equal(computeRiskAxes({}, NOW).expo, 8); // missing fields never fail
  assert.equal(exposure({ rf: 100, cx: 100, ur: 100, pg: 5, age: 100 }), 99); // 98.25
  assert.equal(exposure({ rf: 1, cx: 0, ur: 0, pg: 100, age: 5 }), 1); // 0.3 + 0.5 = 0.8
  assert.equal(exposure({ rf: 0, cx: 0, ur: 10, pg: 100, age: 0 }), 3); // 2.5 up
});

test('exposure band boundaries', () => {
  for (const [expo, kind, label] of [
    [70, 'danger', 'Exposition elevee'], [69, 'warning', 'Exposition moderee'],
    [40, 'warning', 'Exposition moderee'], [39, 'success', 'Exposition faible'], [0, 'success', 'Exposition faible'],
  ]) assert.deepEqual(exposureBand(expo), { kind, label }, String(expo));
});

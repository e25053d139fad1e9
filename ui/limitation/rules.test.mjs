import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PRESC, PRESC_KEYS, addYears, calcPresc, detectType, getDateRef, isConsidered, isForced, mayEndWithin, ruleFor, urgencyOf } from './rules.js';
import { PRESC_TYPES } from '../records/vocabulary.js';
import { dayCounter } from '../deadlines/days.js';

const NOW = new Date(2026, 2, 10, 23, 30); // 10 March 2026, late evening local time

test('every rule key: its years, its text, and forcing it wins over any keyword', () => {
  const table = [
    ['Civil', 5, '5 ans — art. 2224 C.civ. (droit commun)', '2031-03-10'],
    ['Commercial', 5, '5 ans — L.110-4 C.com. (obligations commerciales)', '2031-03-10'],
    ['Social', 2, '2 ans — L.1471-1 C.trav. (contestation rupture)', '2028-03-10'],
    ['Pénal', 6, '6 ans — art. 8 CPP (délit)', '2032-03-10'],
    ['PI', 5, '5 ans — L.615-8 CPI (brevet/marque)', '2031-03-10'],
    ['ViceCache', 2, '2 ans depuis découverte — art. 1648 C.civ. (vices cachés fournisseur) + butoir 20 ans depuis vente', '2028-03-10'],
    ['NonConformite', 5, '5 ans depuis découverte — art. 2224 C.civ. (non-conformité livraison fournisseur/négoce)', '2031-03-10'],
    ['GarantieDecennale', 10, '10 ans depuis réception — art. 1792 C.civ. (garantie décennale constructeur)', '2036-03-10'],
    ['GarantieBiennale', 2, '2 ans depuis réception — art. 1792-3 C.civ. (garantie bon fonctionnement)', '2028-03-10'],
    ['GarantieParfaitAchevement', 1, '1 an depuis réception — art. 1792-6 C.civ. (parfait achèvement)', '2027-03-10'],
  ];
  assert.deepEqual(PRESC_KEYS, table.map(([key]) => key));
  assert.deepEqual(PRESC_KEYS, [...PRESC_TYPES], 'the dispute form offers the same keys');
  for (const [key, y, label, end] of table) {
    assert.equal(PRESC[key].y, y, key);
    assert.equal(PRESC[key].label, label, key);
    const dispute = { type_presc: key, notes: 'conseil de prud\'hommes, brevet', date: '2026-03-10' };
    const r = calcPresc(dispute, NOW);
    assert.equal(r.type, key);
    assert.equal(r.rule, PRESC[key]);
    assert.equal(r.presc, end, key);
    assert.ok(isForced(dispute));
  }
});

test('detection: keyword steps in order, first match wins, accents matched as typed', () => {
  const cases = [
    // [jur, notes, obj, expected, why]
    ['Conseil de prud\'hommes de Lyon', 'brevet', '', 'Social', 'court names prud, before PI'],
    ['', 'saisine prud\'homale', '', 'Social', 'prud in the notes'],
    ['', '', 'Licenciement — droit du travail', 'Social', 'travail in the subject'],
    ['', 'contrefaçon de marque', '', 'PI', ''],
    ['', 'action en contrefaçon et vice caché', '', 'PI', 'PI before ViceCache'],
    ['', 'brevet', '', 'PI', ''],
    ['', 'atteinte à la propriete intellectuelle', '', 'PI', 'unaccented keyword'],
    ['', 'atteinte à la propriété intellectuelle', '', 'Civil', 'accented words do not match the unaccented keyword'],
    ['', 'vice caché et fournisseur défaillant', '', 'ViceCache', 'step 3 before step 4'],
    ['', 'malfaçon fournisseur', '', 'ViceCache', ''],
    ['', 'vice rédhibitoire', '', 'ViceCache', ''],
    ['', 'non-conformité', '', 'NonConformite', ''],
    ['', 'non conformité du lot', '', 'NonConformite', ''],
    ['', 'garantie décennale et retard de livraison', '', 'NonConformite', 'livraison (step 4) before décennale (step 5)'],
    ['', 'litige de négoce', '', 'NonConformite', ''],
    ['', 'negoce', '', 'NonConformite', ''],
    ['', 'Fournisseur', '', 'NonConformite', 'case ignored'],
    ['', 'garantie décennale', '', 'GarantieDecennale', ''],
    ['', 'decennale', '', 'GarantieDecennale', ''],
    ['', 'désordres art. 1792-3', '', 'GarantieDecennale', 'art. 1792 is tested before biennale'],
    ['', 'garantie biennale', '', 'GarantieBiennale', ''],
    ['', 'défaut de bon fonctionnement', '', 'GarantieBiennale', ''],
    ['', 'parfait achevement', '', 'GarantieParfaitAchevement', ''],
    ['', 'réserves de parfait achèvement', '', 'GarantieParfaitAchevement', ''],
    ['Tribunal de Commerce de Paris', '', 'Impayés', 'Commercial', 'court names commerce'],
    ['Tribunal de Commerce de Paris', 'livraison', '', 'NonConformite', 'an earlier step wins over the court'],
    ['', 'bail commercial', '', 'Commercial', ''],
    ['', 'plainte pénale', '', 'Pénal', ''],
    ['', 'penal', '', 'Pénal', ''],
    ['', 'escroquerie', '', 'Pénal', ''],
    ['', 'plainte pour commercial', '', 'Commercial', 'step 8 before step 9'],
    ['Tribunal judiciaire', 'voisinage', 'Trouble anormal', 'Civil', 'nothing matched'],
    [undefined, undefined, undefined, 'Civil', 'empty record'],
  ];
  for (const [jur, notes, obj, expected, why] of cases) {
    assert.equal(detectType({ jur, notes, obj }), expected, `${notes || obj || jur} ${why}`);
  }
});

test('a forced key outside the table is ignored: detection, no forced marker', () => {
  for (const type_presc of ['Administratif', 'civil', '', undefined, 'toString', '__proto__']) {
    const d = { type_presc, notes: 'brevet', date: '2025-01-01' };
    assert.equal(detectType(d), 'PI', String(type_presc));
    assert.equal(isForced(d), false, String(type_presc));
  }
  assert.deepEqual(ruleFor('Administratif'), { group: '', y: 5, label: '5 ans (par défaut)', forcing: '' });
});

test('reference date: valid discovery date, else valid opening date, else none', () => {
  const cases = [
    [{ date_dec: '2024-05-02', date: '2023-01-01' }, '2024-05-02'],
    [{ date_dec: '', date: '2023-01-01' }, '2023-01-01'],
    [{ date_dec: '2024-02-30', date: '2023-01-01' }, '2023-01-01'],
    [{ date_dec: '02/05/2024', date: '2023-01-01' }, '2023-01-01'],
    [{ date: 'bientôt' }, null],
    [{}, null],
  ];
  for (const [d, expected] of cases) assert.equal(getDateRef(d), expected, JSON.stringify(d));

  const both = calcPresc({ date_dec: '2024-05-02', date: '2023-01-01' }, NOW);
  assert.equal(both.dateRefLabel, 'Découverte');
  assert.equal(calcPresc({ date_dec: 'x', date: '2023-01-01' }, NOW).dateRefLabel, 'Ouverture');
  assert.deepEqual(calcPresc({ notes: 'brevet', date: '' }, NOW), { type: 'PI', rule: PRESC.PI, dateRef: '' });
});

test('end date: whole calendar years, 29 February plus a year is 1 March', () => {
  assert.equal(calcPresc({ type_presc: 'Social', date: '2020-02-29' }, NOW).presc, '2022-03-01');
  assert.equal(addYears('2020-02-29', 4), '2024-02-29');
  assert.equal(addYears('2023-12-31', 1), '2024-12-31');
  assert.equal(addYears('2024-02-28', 1), '2025-02-28');
});

test('days remaining, expiry on the end date itself, urgency under 365 days, pct clamped', () => {
  const oneYear = (date) => calcPresc({ type_presc: 'GarantieParfaitAchevement', date }, NOW);
  const cases = [
    // [opening date, rem, expired, urgent, urgency]
    ['2025-03-10', 0, true, false, 'expired'], // ends today
    ['2025-03-11', 1, false, true, 'urgent'],
    ['2025-03-09', -1, true, false, 'expired'],
    ['2026-03-09', 364, false, true, 'urgent'],
    ['2026-03-10', 365, false, false, 'ok'],
    ['2027-01-01', 662, false, false, 'ok'], // starts in the future
  ];
  for (const [date, rem, expired, urgent, urgency] of cases) {
    const r = oneYear(date);
    assert.deepEqual([r.rem, r.expired, r.urgent, urgencyOf(r)], [rem, expired, urgent, urgency], date);
  }
  assert.equal(oneYear('2024-01-01').pct, 1);
  assert.equal(oneYear('2027-01-01').pct, 0);
  assert.equal(oneYear('2025-09-08').pct, 183 / 365);
  assert.equal(urgencyOf(calcPresc({}, NOW)), 'ok');
});

test('a period that ends within a window is never ruled out by its reference date alone', () => {
  // every reference date of the last ten years, under every rule, around 29 February and not
  const iso = (n) => new Date(n * 86400000).toISOString().slice(0, 10);
  const WINDOWS = [[-7, 7], [0, 0], [0, 30]];
  for (const now of [NOW, new Date(2028, 2, 1, 9, 0)]) {
    const today = Date.UTC(now.getFullYear(), now.getMonth(), now.getDate()) / 86400000;
    const days = dayCounter(now);
    const ruledOut = WINDOWS.map(() => 0);
    let count = 0;
    for (let n = today - 3675; n <= today + 10; n += 1) {
      for (const type_presc of PRESC_KEYS) {
        const dispute = { type_presc, date_dec: iso(n) };
        const { rem } = calcPresc(dispute, now);
        count += 1;
        WINDOWS.forEach(([from, to], w) => {
          const may = mayEndWithin(dispute, from, to, days);
          if (rem >= from && rem <= to) assert.ok(may, `${type_presc} from ${iso(n)} ends in ${rem} days`);
          if (!may) ruledOut[w] += 1;
        });
      }
    }
    for (const out of ruledOut) assert.ok(out > 0.9 * count, 'most are ruled out without detecting their rule');
  }
  const days = dayCounter(NOW);
  assert.equal(mayEndWithin({ date: '', date_dec: '2026-02-30' }, -7, 7, days), false, 'no readable reference date, no end');
  assert.equal(mayEndWithin({ notes: 'sans mot-clé', date: '2021-03-12' }, -7, 7, days), true, 'the default rule of 5 years');
  assert.equal(mayEndWithin({ date: '2021-03-12', date_dec: '2019-01-01' }, -7, 7, days), false, 'the discovery date first');
});

test('the same answer at any hour of the day', () => {
  const d = { type_presc: 'Civil', date: '2021-03-11' };
  for (const hour of [0, 1, 12, 23]) assert.equal(calcPresc(d, new Date(2026, 2, 10, hour, 59)).rem, 1);
});

test('disputes considered: all but won or lost, whatever their spelling', () => {
  const stats = ['Actif', 'Cloture - gagne', 'Clôturé – gagné', 'Gagné', 'Cloture gagne', 'Clôturé – perdu', 'Cloture perdu',
    'Cloture - transactionnel', 'Transactionnel', 'Expertise', 'Cloture - désistement', '', undefined, 'cloture - gagne'];
  const kept = stats.filter((stat) => isConsidered({ stat }));
  assert.deepEqual(kept, ['Actif', 'Cloture - transactionnel', 'Transactionnel', 'Expertise', 'Cloture - désistement', '', undefined, 'cloture - gagne']);
});

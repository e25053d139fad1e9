import { test } from 'node:test';
import assert from 'node:assert/strict';
import { rankRecords, highlightPieces, searchQuery } from './ranking.js';
import { recordsMayHaveChanged, scoreRecord } from './record-text.js';
import { buildCmdItems } from './palette-items.js';

const DB = {
  soc: [
    { ref: 'SOC-1', nom: 'ALPHA', forme: 'SAS', pays: 'France', stat: 'Active', tags: [] },
    { ref: 'SOC-2', nom: 'Béta Industries', forme: 'SA', pays: 'Belgique', stat: 'Active', tags: ['alpha-groupe'] },
  ],
  ctr: [
    { ref: 'CTR-0001', titre: 'Fourniture de pièces', partie: 'ALPHA SAS', type: 'Fourniture', stat: 'En cours', val: '1200', tags: [] },
    { ref: 'CTR-0002', titre: 'Bail commercial Lyon', partie: 'Foncière', type: 'Bail commercial', stat: 'Expiré', tags: ['bail'] },
    { ref: 'CTR-0003', titre: 'Alpha : prestation alpha', partie: 'ALPHA', type: 'Prestation', stat: 'En cours', tags: ['alpha'] },
  ],
  lit: [
    { ref: 'LIT-0001', obj: 'Impayés', adv: 'ALPHA', stat: 'Actif', niv: 'Eleve', events: [{ desc: 'object of the hearing' }] },
    { ref: 'LIT-0002', obj: 'Contrefaçon', adv: 'Gamma', stat: 'En appel', risque: 150000, events: [] },
  ],
  cons: [{ ref: 'CONS-0001', obj: 'Avis bail', dem: 'Service juridique ALPHA', stat: 'En attente' }],
};

const order = (ranked) => Object.fromEntries(Object.entries(ranked).map(([k, { best }]) => [k, best.map(({ i, score }) => `${i}:${score}`)]));

test('a table of queries and the expected order of each kind', () => {
  const cases = [
    // company ALPHA: title 8 + one occurrence; the contract naming ALPHA SAS lists under contracts
    ['alpha', 'all', { ctr: ['2:17', '0:1'], lit: ['0:1'], soc: ['0:9', '1:6'], cons: ['0:1'] }],
    ['  ALPHA ', 'soc', { ctr: [], lit: [], soc: ['0:9', '1:6'], cons: [] }],
    ['ctr-000', 'all', { ctr: ['0:11', '1:11', '2:11'], lit: [], soc: [], cons: [] }], // equal scores keep collection order
    ['en cours', 'ctr', { ctr: ['0:5', '2:5'], lit: [], soc: [], cons: [] }],
    ['bail', 'all', { ctr: ['1:16'], lit: [], soc: [], cons: ['0:9'] }],
    ['object', 'all', { ctr: [], lit: [], soc: [], cons: [] }], // events are not searched, nor field names
    ['150000', 'lit', { ctr: [], lit: ['1:1'], soc: [], cons: [] }], // numbers are text too
    ['a', 'all', { ctr: [], lit: [], soc: [], cons: [] }], // one character: nothing
  ];
  for (const [input, filter, expected] of cases) assert.deepEqual(order(rankRecords(DB, searchQuery(input), filter)), expected, input);
  const kept = rankRecords(DB, 'ctr-000', 'ctr', 2).ctr;
  assert.deepEqual([kept.total, kept.best.map((b) => b.i)], [3, [0, 1]]); // the count of all, the best two kept
});

test('a record edited in place and saved is scored on its new text', () => {
  const record = { ref: 'CTR-0009', titre: 'Ancien titre', tags: ['x'] };
  assert.equal(scoreRecord(record, 'nouveau'), 0);
  record.titre = 'Nouveau titre';
  recordsMayHaveChanged();
  assert.equal(scoreRecord(record, 'nouveau'), 9);
  record.tags.push('nouveau');
  recordsMayHaveChanged();
  assert.equal(scoreRecord(record, 'nouveau'), 8 + 5 + 2);
});

test('bad queries neither throw nor match by accident', () => {
  for (const q of ['.*([', ' '.repeat(30), 'x'.repeat(10000), '\u0000', '<img src=x>']) {
    assert.doesNotThrow(() => rankRecords(DB, searchQuery(q), 'all'));
    assert.deepEqual(Object.values(rankRecords(DB, searchQuery(q), 'all')).map((k) => k.total), [0, 0, 0, 0]);
    assert.doesNotThrow(() => buildCmdItems(DB, q));
  }
});

test('highlighting marks literal, case-blind occurrences', () => {
  assert.deepEqual(highlightPieces('Alpha et ALPHA', 'alpha'), [
    { text: 'Alpha', mark: true }, { text: ' et ', mark: false }, { text: 'ALPHA', mark: true },
  ]);
  assert.deepEqual(highlightPieces('a.*(b', '.*('), [{ text: 'a', mark: false }, { text: '.*(', mark: true }, { text: 'b', mark: false }]);
  assert.deepEqual(highlightPieces('', 'x'), [{ text: '', mark: false }]);
});

test('palette: pages first, then records, cut to ten, the four late pages slipped in sixth, cut to twelve', () => {
  assert.deepEqual(buildCmdItems(DB, '').map((i) => i.title), [
    'Dashboard', 'Societes', 'Contrats', 'Litiges', 'Calendrier', 'Apparence', 'Prescription', 'Prévisionnel',
    'Relations (Graphe)', 'Statistiques', 'Kanban', 'Vue 360',
  ]);
  const alpha = buildCmdItems(DB, 'ALPHA');
  assert.deepEqual(alpha.map((i) => [i.title, i.sub, i.open]), [
    ['LIT-0001 — Impayés', 'ALPHA | Actif', { lit: 0 }],
    ['CTR-0003 — Alpha : prestation alpha', 'Prestation | En cours', { ctr: 2 }],
    ['ALPHA', 'SAS | France', { page: 'societes' }],
  ]);
  assert.deepEqual(buildCmdItems(DB, 'éch').map((i) => i.title), ['Prévisionnel']);
  // a query never matches across two fields; a field changed in place is matched on its new text
  const lits = [{ ref: 'LIT-0009', obj: 'Bail', adv: 'Omega' }];
  assert.deepEqual(buildCmdItems({ lit: lits }, 'bail\u0001lit').length, 0);
  assert.deepEqual(buildCmdItems({ lit: lits }, 'baillit').length, 0);
  lits[0].adv = 'Zeta Conseil';
  assert.deepEqual(buildCmdItems({ lit: lits }, 'zeta').map((i) => i.title), ['LIT-0009 — Bail']);
});

import test from 'node:test';
import assert from 'node:assert/strict';
import { changesFromEntries } from './shared-entries.js';
import { bindRecordId } from './store/entries.js';

// A DB whose records carry the ids they have in the store.
function dbOf(lists) {
  const db = {};
  for (const [member, records] of Object.entries(lists)) {
    db[member] = records.map(([id, fields]) => {
      const record = { ...fields };
      bindRecordId(record, id);
      return record;
    });
  }
  return db;
}

const DB_NOW = () => dbOf({
  soc: [['s1', { ref: 'SOC-1', nom: 'Alpha' }]],
  ctr: [['c1', { ref: 'CTR-0001', titre: 'Bail' }], ['c2', { ref: 'CTR-0002', titre: 'Licence' }]],
  lit: [],
  cons: [],
});

test('server entries become the changes the door applies', () => {
  const cases = [
    ['a new version of a record is of the kind holding it',
      { 'r:c2': { ref: 'CTR-0002', titre: 'Licence revue' } },
      [{ kind: 'ctr', op: 'update', key: 'c2', record: { ref: 'CTR-0002', titre: 'Licence revue' } }]],
    ['a new record takes the kind of the order list naming it, added last when that is its place',
      { 'r:l9': { ref: 'LIT-0009', obj: 'Impayé' }, 'o:lit': ['l9'] },
      [{ kind: 'lit', op: 'add', key: 'l9', record: { ref: 'LIT-0009', obj: 'Impayé' } }]],
    ['a new record placed before others puts its kind in order',
      { 'r:c0': { titre: 'Cadre' }, 'o:ctr': ['c0', 'c1', 'c2'] },
      [{ kind: 'ctr', op: 'add', key: 'c0', record: { titre: 'Cadre' } }, { kind: 'ctr', op: 'order', ids: ['c0', 'c1', 'c2'] }]],
    ['a deleted record is removed from its kind',
      { 'r:c1': null, 'o:ctr': ['c2'] },
      [{ kind: 'ctr', op: 'remove', key: 'c1' }]],
    ['removals come first, then versions, additions, orders and counters, whatever the entries\' order',
      { cnt: { s: 2, c: 4, l: 1, k: 1 }, 'o:ctr': ['c3', 'c2', 'c1'], 'r:c3': { titre: 'Cession' }, 'r:s1': { nom: 'Alpha SA' }, 'r:c1': null },
      [{ kind: 'ctr', op: 'remove', key: 'c1' }, { kind: 'soc', op: 'update', key: 's1', record: { nom: 'Alpha SA' } },
        { kind: 'ctr', op: 'add', key: 'c3', record: { titre: 'Cession' } }, { kind: 'ctr', op: 'order', ids: ['c3', 'c2', 'c1'] },
        { op: 'counters', cnt: { s: 2, c: 4, l: 1, k: 1 } }]],
    ['a list the profile never had comes with its records',
      { 'r:n1': { txt: 'Appeler le greffe' }, 'o:_notes': ['n1'] },
      [{ kind: '_notes', op: 'add', key: 'n1', record: { txt: 'Appeler le greffe' } }]],
    ['a reordered kind',
      { 'o:ctr': ['c2', 'c1'] },
      [{ kind: 'ctr', op: 'order', ids: ['c2', 'c1'] }]],
    ['an order already as given, a deletion of a record not here and a new record no list names change nothing',
      { 'o:ctr': ['c1', 'c2'], 'r:zz': null, 'r:yy': { titre: 'Sans place' } },
      []],
    ['members kept whole and values of the wrong shape are left to the next save',
      { meta: ['soc', 'ctr', 'lit', 'cons'], 'm:_prefs': { a: 1 }, cnt: null, 'o:lit': null, 'r:c2': ['not', 'a', 'record'] },
      []],
  ];
  for (const [name, entries, expected] of cases) assert.deepEqual(changesFromEntries(entries, DB_NOW()), expected, name);
});

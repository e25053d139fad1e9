import { test } from 'node:test';
import assert from 'node:assert/strict';
import { recordSchema } from './schema.js';
import { SCHEMAS, titleIn, viewEntries } from './index.js';

const field = (name, type = 'text') => ({ name, label: name, type });

test('a schema that names what it does not hold is refused when it is made', () => {
  const cases = [
    ['unknown type', { fields: [field('a', 'number')], views: {} }, /unknown type number/],
    ['view names a missing field', { fields: [field('a')], views: { sheet: ['a', 'b'] } }, /view sheet names b/],
    ['dialog pair names a missing field', { fields: [field('a')], views: { dialog: [['a', 'c']] } }, /view dialog names c/],
    ['sortable column not in the register', { fields: [field('a'), field('b')], views: { register: ['a'] }, sortable: ['b'] }, /sortable b/],
  ];
  for (const [name, parts, message] of cases) assert.throws(() => recordSchema({ kind: 'x', ...parts }), message, name);
  assert.doesNotThrow(() => recordSchema({ kind: 'x', fields: [field('a')], lines: { n: { label: 'N' } }, views: { register: ['a', 'n'] }, sortable: ['a'] }));
});

test('every entry of every view of the four kinds has a title, and no view shows an entry twice', () => {
  for (const [kind, schema] of Object.entries(SCHEMAS)) {
    for (const view of Object.keys(schema.views)) {
      const entries = viewEntries(schema, view);
      for (const entry of entries) assert.ok(titleIn(entry, view), `${kind} ${view} ${entry.name}`);
      assert.equal(new Set(entries).size, entries.length, `${kind} ${view}`);
    }
  }
});

import test from 'node:test';
import assert from 'node:assert/strict';
import { counterFloor, copyDatabase, isEventValid, makeRef, normalizeTag, parseAmount, refNumber, tagList, takeRef } from './model.js';

test('references: company plain, others zero-filled to four digits without truncating', () => {
  const cases = [
    ['soc', 1, 'SOC-1'], ['soc', 7, 'SOC-7'], ['soc', 12345, 'SOC-12345'],
    ['ctr', 1, 'CTR-0001'], ['ctr', 7, 'CTR-0007'], ['lit', 123, 'LIT-0123'],
    ['cons', 9999, 'CONS-9999'], ['lit', 10000, 'LIT-10000'], ['ctr', 123456, 'CTR-123456'],
  ];
  for (const [kind, n, ref] of cases) {
    assert.equal(makeRef(kind, n), ref);
    assert.equal(refNumber(kind, ref), n, ref);
  }
});

test('only references of the program\'s own form have a number', () => {
  for (const [kind, ref] of [['soc', 'SOC-001'], ['ctr', 'CTR-001'], ['lit', 'LTG-001'], ['ctr', 'CTR-IMP-3'],
    ['soc', 'SOC-IMP-2'], ['cons', 'CONS-001'], ['lit', 'LIT-00012'], ['soc', undefined], ['ctr', 'CTR-0x10']]) {
    assert.equal(refNumber(kind, ref), null, String(ref));
  }
});

test('taking a reference reads the counter then adds one', () => {
  const cnt = { s: 1, c: 1, l: 3, k: 2 };
  assert.equal(takeRef(cnt, 'ctr'), 'CTR-0001');
  assert.equal(takeRef(cnt, 'soc'), 'SOC-1');
  assert.equal(takeRef(cnt, 'lit'), 'LIT-0003');
  assert.deepEqual(cnt, { s: 2, c: 2, l: 4, k: 2 });
});

test('a new reference is never one the collection already holds, whatever the counter says', () => {
  const cases = [
    // [kind, counter, references present, reference given, counter after]
    ['lit', 3, ['LIT-0007'], 'LIT-0003', 4],
    ['lit', 7, ['LIT-0007', 'LIT-0008'], 'LIT-0009', 10],
    ['cons', 1, ['CONS-0002', 'CONS-0001'], 'CONS-0003', 4],
    ['soc', 2, ['SOC-2', 'SOC-3'], 'SOC-4', 5],
    // a counter too large to count exactly, or no counter at all, continues after the program's references
    ['lit', 2.024e24, ['LIT-0004', 'LIT-20240315143000123'], 'LIT-0005', 6],
    ['ctr', undefined, ['CTR-0002'], 'CTR-0003', 4],
  ];
  for (const [kind, counter, refs, expected, after] of cases) {
    const member = { soc: 's', ctr: 'c', lit: 'l', cons: 'k' }[kind];
    const cnt = { [member]: counter };
    assert.equal(takeRef(cnt, kind, refs.map((ref) => ({ ref }))), expected, `${kind} ${counter}`);
    assert.equal(cnt[member], after);
  }
  // a reference of 17 digits is not a number the program made: the counter goes on undisturbed, three times
  const lits = [{ ref: 'LIT-20240315143000123' }];
  const cnt = { l: counterFloor({ lit: lits }, 'lit') };
  const made = [1, 2, 3].map(() => { const ref = takeRef(cnt, 'lit', lits); lits.push({ ref }); return ref; });
  assert.deepEqual(made, ['LIT-0001', 'LIT-0002', 'LIT-0003']);
});

test('counter floor continues after the highest program-made reference only', () => {
  const db = { ctr: [{ ref: 'CTR-0009' }, { ref: 'CTR-0012' }, { ref: 'CTR-900' }, { ref: 'CTR-IMP-50' }, {}], soc: [{ ref: 'SOC-001' }] };
  assert.equal(counterFloor(db, 'ctr'), 13);
  assert.equal(counterFloor(db, 'soc'), 1);
  assert.equal(counterFloor(db, 'lit'), 1);
});

test('lenient amount parse', () => {
  const cases = [['150000', 150000], ['8500.50', 8500.5], ['', 0], [undefined, 0], [null, 0], ['abc', 0],
    [' 42 ', 42], ['-3.5', -3.5], ['1e3', 1000], ['12 €', 12], [7, 7], [NaN, 0], ['Infinity', 0]];
  for (const [input, expected] of cases) assert.equal(parseAmount(input), expected, String(input));
});

test('tag normalisation trims, drops commas, refuses empty and exact duplicates', () => {
  const list = ['urgent'];
  const cases = [[' urgent, ', null], ['Urgent', 'Urgent'], [' , ', null], ['', null], ['a,b', 'ab'], ['  fiscal ', 'fiscal']];
  for (const [raw, expected] of cases) assert.equal(normalizeTag(raw, list), expected, raw);
  assert.equal(normalizeTag(' urgent, '), 'urgent');
});

test('tags stored as a text read as the tags typed one by one would give', () => {
  const cases = [
    [['a', 'b'], ['a', 'b']],
    ['a,b', ['a', 'b']],
    [' urgent , fiscal,,urgent ', ['urgent', 'fiscal']],
    ['', []], [undefined, []], [null, []], [12, []], [{ a: 1 }, []],
  ];
  for (const [stored, expected] of cases) assert.deepEqual(tagList(stored), expected, JSON.stringify(stored));
});

test('an event needs a date or a description', () => {
  assert.equal(isEventValid({ date: '2026-01-02' }), true);
  assert.equal(isEventValid({ desc: 'Conclusions' }), true);
  assert.equal(isEventValid({ date: '', desc: '  ' }), false);
  assert.equal(isEventValid({}), false);
});

test('a database copy is private and has its four collections', () => {
  const source = { soc: [{ ref: 'SOC-1' }], extra: { a: 1 } };
  const db = copyDatabase(source);
  db.soc[0].nom = 'X';
  assert.equal(source.soc[0].nom, undefined);
  assert.deepEqual(db.ctr, []);
  assert.deepEqual(db.extra, { a: 1 });
});

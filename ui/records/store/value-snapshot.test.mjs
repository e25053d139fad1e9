import test from 'node:test';
import assert from 'node:assert/strict';
import { matchesSnapshot, takeSnapshot } from './value-snapshot.js';

const record = () => ({
  ref: 'LIT-0001', montant: 1200, nan: NaN, tags: ['a', 'b'],
  events: [{ date: '2026-03-01', type: 'Audience', attachments: [{ id: 'pj-1', name: 'Assignation.pdf' }] }],
});

test('a flat copy tells every change made in place, at any depth, and nothing else', () => {
  const changes = [
    ['a value', (r) => { r.ref = 'LIT-0002'; }],
    ['a number', (r) => { r.montant = 1201; }],
    ['a key added', (r) => { r.obj = 'Référé'; }],
    ['a key removed', (r) => { delete r.montant; }],
    ['a key renamed, same count', (r) => { r.montant2 = r.montant; delete r.montant; }],
    ['an item pushed', (r) => { r.tags.push('c'); }],
    ['an item replaced', (r) => { r.tags[1] = 'c'; }],
    ['an item removed', (r) => { r.tags.pop(); }],
    ['deep inside', (r) => { r.events[0].attachments[0].name = 'Conclusions.pdf'; }],
    ['a value set to undefined', (r) => { r.ref = undefined; }],
  ];
  for (const [what, change] of changes) {
    const r = record();
    const flat = takeSnapshot(r);
    assert.equal(matchesSnapshot(r, flat), true, `${what}: unchanged before`);
    change(r);
    assert.equal(matchesSnapshot(r, flat), false, what);
  }
});

test('keys met through the prototype are not the record\'s; a value with its own JSON rule has no flat copy', () => {
  const r = record();
  const flat = takeSnapshot(r);
  Object.prototype.polluted = 'x';
  try {
    assert.equal(matchesSnapshot(r, flat), true);
    assert.deepEqual(takeSnapshot(r), flat);
  } finally {
    delete Object.prototype.polluted;
  }
  assert.equal(takeSnapshot({ ref: 'A', when: new Date(0) }), null);
});

import test from 'node:test';
import assert from 'node:assert/strict';
import { MemoryLargeStore, MemoryRecords, MemoryStore } from './fakes.mjs';
import { configureRecords, setActiveProfile, setChangeAuthor, _pfActive } from './env.js';
import { CNT, DB, flushSaves, pinsRead } from './storage.js';
import { pfInit } from './profiles.js';
import { MSG_WRITE_FAILED } from './store/saver.js';
import { HIST_MAX } from './journal.js';
import { _lxLog } from './journal-log.js';
import {
  addHistLine, addRecord, appendItems, applyChangesFromElsewhere, assignFields, keyAt, keyOfRef, onRecordsChanged,
  recordKey, recordOf, removeItems, removeRecord, togglePinned, undoTogether, updateRecord,
} from './changes.js';

const NOW = new Date(Date.UTC(2026, 2, 10, 9, 0, 0));
let clock = NOW.getTime();

/** A fresh active profile holding two contracts and a dispute; returns what the tests inspect. */
async function setUp() {
  const records = new MemoryRecords();
  const notes = [];
  clock += 1000;
  configureRecords({
    kv: new MemoryStore(), large: new MemoryLargeStore(), records,
    notify: (message, kind) => notes.push({ message, kind }),
    pageOnDisplay: () => 'page-contrats', now: () => clock,
  });
  const pid = await pfInit();
  const heard = [];
  const stop = onRecordsChanged((change) => heard.push(change));
  await addRecord('ctr', { titre: 'Bail' });
  await addRecord('ctr', { titre: 'Licence' });
  await addRecord('lit', { obj: 'Impayé', stat: 'Actif', hist: [] });
  heard.length = 0;
  return { records, notes, pid, heard, stop, stored: () => records.stored(pid).db };
}

const state = () => JSON.stringify({ db: DB, cnt: CNT });
const titles = (list) => list.map((r) => r.titre);
const moveTo = (stat) => (lit) => {
  const text = `Statut modifie : ${lit.stat} → ${stat}`;
  return undoTogether(assignFields(lit, { stat }), addHistLine(lit, text, 'edit', NOW));
};

// Each change as the pages make it, and what memory and the store hold once it is stored.
const CHANGES = [
  ['add', () => addRecord('ctr', { titre: 'Cession' }),
    () => { assert.deepEqual(titles(DB.ctr), ['Bail', 'Licence', 'Cession']); assert.equal(DB.ctr[2].ref, 'CTR-0003'); }],
  ['update', () => updateRecord('ctr', keyOfRef('ctr', 'CTR-0002'), { titre: 'Licence 2', statut: 'Actif' }),
    () => assert.deepEqual(DB.ctr[1], { ref: 'CTR-0002', titre: 'Licence 2', statut: 'Actif' })],
  ['remove', () => removeRecord('ctr', keyAt('ctr', 0)),
    () => assert.deepEqual(titles(DB.ctr), ['Licence'])],
  ['move to a column', () => updateRecord('lit', keyAt('lit', 0), moveTo('En appel')),
    () => { assert.equal(DB.lit[0].stat, 'En appel'); assert.equal(DB.lit[0].hist[0].txt, 'Statut modifie : Actif → En appel'); }],
  ['list items inside a record', () => updateRecord('lit', keyAt('lit', 0), (lit) => appendItems(lit, 'events', [{ date: '2026-03-01', desc: 'Assignation' }])),
    () => assert.deepEqual(DB.lit[0].events, [{ date: '2026-03-01', desc: 'Assignation' }])],
];

test('each change is applied, stored, and told to the listeners once stored', async () => {
  for (const [name, change, check] of CHANGES) {
    const { stored, heard, stop } = await setUp();
    assert.equal(await change(), true, name);
    check();
    assert.deepEqual(stored(), JSON.parse(JSON.stringify(DB)), `${name}: the store holds what memory holds`);
    assert.deepEqual(heard.map((c) => [c.origin, c.state]), [['user', 'applied'], ['user', 'stored']], name);
    stop();
  }
});

test('a refused save leaves memory and counters exactly as before, and the user is told', async () => {
  for (const [name, change] of CHANGES) {
    const { records, notes, stored, heard, stop } = await setUp();
    const before = state();
    const storedBefore = stored();
    records.failing = true;
    assert.equal(await change(), false, name);
    assert.equal(state(), before, `${name}: undone in memory`);
    assert.deepEqual(stored(), storedBefore, name);
    assert.deepEqual(notes.map((n) => n.message), [MSG_WRITE_FAILED], name);
    assert.deepEqual(heard.map((c) => c.state), ['applied', 'undone'], name);
    // the next save does not bring it back
    records.failing = false;
    assert.equal(await updateRecord('ctr', keyAt('ctr', 0), { note: 'x' }), true);
    assert.deepEqual(stored(), JSON.parse(JSON.stringify(DB)), name);
    stop();
  }
});

test('two changes in flight: the first one refused is taken back, the second one stays and is stored', async () => {
  for (const [name, second, check] of CHANGES) {
    const { records, stored, stop } = await setUp();
    const commit = records.commit.bind(records);
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    let calls = 0;
    records.commit = async (pid, batch) => {
      calls += 1;
      if (calls > 1) return commit(pid, batch);
      await held;
      throw new Error('disk full');
    };
    const first = updateRecord('lit', keyAt('lit', 0), { obj: 'Refusé' });
    while (calls === 0) await new Promise((resolve) => setImmediate(resolve));
    const later = second();
    release();
    assert.equal(await first, false, name);
    assert.equal(await later, true, name);
    assert.equal(DB.lit[0].obj, 'Impayé', name);
    check();
    await flushSaves();
    assert.deepEqual(stored(), JSON.parse(JSON.stringify(DB)), `${name}: the refused change was never stored`);
    stop();
  }
});

test('a field set again by a later change keeps that later value when the earlier save is refused', async () => {
  const { records, stop } = await setUp();
  const key = keyAt('ctr', 0);
  records.failing = true;
  // both ride on one refused save: undone latest first, back to the start
  const first = updateRecord('ctr', key, { titre: 'A' });
  const second = updateRecord('ctr', key, { titre: 'B' });
  assert.deepEqual([await first, await second], [false, false]);
  assert.equal(DB.ctr[0].titre, 'Bail');

  const edits = { titre: 'Bail' };
  const undoA = assignFields(edits, { titre: 'A' });
  assignFields(edits, { titre: 'B' });
  undoA();
  assert.equal(edits.titre, 'B', 'undoing the earlier change leaves the later one');
  stop();
});

test('list edits undo only their own items, back where they were', () => {
  const list = ['a', 'b', 'c', 'd'];
  const undo = removeItems(list, ['b', 'd']);
  list.push('e');
  undo();
  assert.deepEqual(list, ['a', 'b', 'c', 'd', 'e']);

  const lit = { hist: Array.from({ length: HIST_MAX }, (_, n) => ({ txt: String(n) })) };
  const undoHist = addHistLine(lit, 'nouvelle', 'edit', NOW);
  assert.equal(lit.hist.length, HIST_MAX);
  const other = addHistLine(lit, 'autre', 'edit', NOW);
  other();
  assert.deepEqual(lit.hist.map((e) => e.txt).slice(0, 2), ['nouvelle', '0']);
  undoHist();
  assert.deepEqual(lit.hist.map((e) => e.txt), Array.from({ length: HIST_MAX }, (_, n) => String(n)));

  const bare = {};
  appendItems(bare, 'attachments', [{ id: 'x' }])();
  assert.deepEqual(bare, {}, 'a list made for the change goes with it');
});

test('a change from elsewhere is applied through the same door and told with origin "elsewhere"', async () => {
  const { heard, stop } = await setUp();
  const key = recordKey({});
  assert.equal(await applyChangesFromElsewhere([
    { kind: 'cons', op: 'add', key, record: { ref: 'CONS-0009', objet: 'Avis' } },
    { kind: 'ctr', op: 'update', key: keyAt('ctr', 1), patch: { titre: 'Licence (autre fenêtre)' } },
    { kind: 'ctr', op: 'remove', key: keyAt('ctr', 0) },
  ]), true);
  assert.equal(recordOf('cons', key).objet, 'Avis');
  assert.deepEqual(titles(DB.ctr), ['Licence (autre fenêtre)']);
  assert.deepEqual(heard.map((c) => [c.kind, c.origin, c.state]), [['cons', 'elsewhere', 'stored'], ['ctr', 'elsewhere', 'stored'], ['ctr', 'elsewhere', 'stored']]);
  assert.deepEqual(heard[0].keys, [key]);
  assert.equal(await applyChangesFromElsewhere([{ kind: 'ctr', op: 'remove', key: 'gone' }]), false, 'a record no longer here changes nothing');
  stop();
});

test('a shared server\'s new version, order and counters are applied and saved through the door', async () => {
  const { heard, stop, stored } = await setUp();
  const [bail, licence] = [keyAt('ctr', 0), keyAt('ctr', 1)];
  DB.ctr[0].note = 'à revoir';
  assert.equal(await applyChangesFromElsewhere([
    { kind: 'ctr', op: 'update', key: bail, record: { ref: DB.ctr[0].ref, titre: 'Bail commercial' } },
    { kind: 'ctr', op: 'order', ids: [licence, bail] },
    { op: 'counters', cnt: { s: 1, c: 7, l: 2, k: 1 } },
  ], { save: true }), true);
  assert.deepEqual(titles(DB.ctr), ['Licence', 'Bail commercial']);
  assert.equal('note' in DB.ctr[1], false, 'a field the new version lacks is gone');
  assert.equal(CNT.c, 7);
  await flushSaves();
  assert.deepEqual(titles(stored().ctr), ['Licence', 'Bail commercial']);
  assert.deepEqual(heard.filter((c) => c.state === 'stored').map((c) => [c.kind, c.origin]), [['ctr', 'elsewhere'], ['ctr', 'elsewhere'], ['*', 'elsewhere']]);
  stop();
});

test('pinning goes through the door: listeners are told only when the pin changed', async () => {
  const { heard, stop } = await setUp();
  assert.equal(togglePinned('LIT-0001'), true);
  assert.deepEqual(pinsRead(), ['LIT-0001']);
  assert.deepEqual(heard.map((c) => [c.kind, c.keys[0] === keyAt('lit', 0)]), [['lit', true]]);
  stop();
});

test('on a shared profile the journal and the dispute history are signed by the author the host names; a profile switch forgets it', async () => {
  const { stop } = await setUp();
  const signed = () => [DB._journal?.at(-1)?.author, DB.lit[0].hist[0]?.author];
  const cases = [['Me Durand', ['Me Durand', 'Me Durand']], ['   ', [undefined, undefined]], [null, [undefined, undefined]]];
  for (const [author, expected] of cases) {
    setChangeAuthor(author);
    _lxLog('edit', 'Modification', 'Litige mis a jour');
    await updateRecord('lit', keyAt('lit', 0), moveTo('Expertise'));
    assert.deepEqual(signed(), expected, String(author));
  }
  setChangeAuthor('Me Durand');
  setActiveProfile(_pfActive);
  _lxLog('edit', 'Modification', 'Litige mis a jour');
  assert.equal(DB._journal.at(-1).author, undefined);
  stop();
});

import test from 'node:test';
import assert from 'node:assert/strict';
import { MemoryRecords, partWithHistories } from '../fakes.mjs';
import { createSaver, MSG_CONFLICT, MSG_WRITE_FAILED } from './saver.js';
import { diffEntries } from './diff.js';
import { assemble, entryText, entryTexts, recordId } from './entries.js';
import { readEntryPart } from './entry-parts.js';
import { loadedRecords } from './known-texts.js';

const PID = 'pS';
const tick = () => new Promise((resolve) => setTimeout(resolve, 5));
const pause = () => new Promise((resolve) => setImmediate(resolve));

function setUp({ lazyMs = 20 } = {}) {
  const store = new MemoryRecords();
  const notes = [];
  const saver = createSaver(PID, { seq: 0, texts: new Map() }, {
    backend: store, notify: (message, kind) => notes.push({ message, kind }), now: () => 1736500000000, lazyMs, diff: { pause },
  });
  return { store, notes, saver };
}

/** A gate the store waits on before each commit. */
function gated(store) {
  let open;
  store.gate = new Promise((resolve) => { open = resolve; });
  return () => { store.gate = null; open(); };
}

const countingClock = () => { let t = 0; return () => t++; };
const freshDb = () => ({ soc: [{ ref: 'SOC-1', nom: 'Alpha' }], ctr: [], lit: [], cons: [] });

test('requests made while a save runs are answered by one later save holding the latest state', async () => {
  const { store, saver } = setUp();
  const db = freshDb();
  const cnt = { s: 2, c: 1, l: 1, k: 1 };
  const release = gated(store);
  const first = saver.request(db, cnt);
  await tick();
  const later = [];
  for (let i = 2; i <= 6; i += 1) {
    db.soc.push({ ref: `SOC-${i}`, nom: `Société ${i}` });
    cnt.s = i + 1;
    later.push(saver.request(db, cnt));
  }
  release();
  assert.deepEqual(await Promise.all([first, ...later]), [true, true, true, true, true, true]);
  assert.deepEqual(store.commits.map((c) => c.seq), [1, 2], 'one save in flight, then one for all the rest');
  const stored = store.stored(PID);
  assert.deepEqual(stored.db.soc.map((s) => s.ref), ['SOC-1', 'SOC-2', 'SOC-3', 'SOC-4', 'SOC-5', 'SOC-6']);
  assert.deepEqual(stored.cnt, { s: 7, c: 1, l: 1, k: 1 });
});

test('nothing changed: nothing is written, and the answer is still true', async () => {
  const { store, saver } = setUp();
  const db = freshDb();
  assert.equal(await saver.request(db, { s: 2 }), true);
  assert.equal(await saver.request(db, { s: 2 }), true);
  assert.equal(store.commits.length, 1);
});

test('a save writes only the entries that changed', async () => {
  const { store, saver } = setUp();
  const db = { soc: [{ ref: 'SOC-1' }, { ref: 'SOC-2' }], lit: [{ ref: 'LIT-0001', events: [] }], settings: { a: 1 } };
  const cnt = { s: 3 };
  await saver.request(db, cnt);
  const [one, two] = db.soc.map(recordId);
  const lit = recordId(db.lit[0]);
  const cases = [
    [() => { db.lit[0].events.push({ type: 'Audience' }); }, () => [`r:${lit}`], []],
    [() => { db.soc.splice(0, 1); }, () => ['o:soc'], [`r:${one}`]],
    [() => { db.settings.a = 2; }, () => ['m:settings'], []],
    [() => { db._notes = [{ t: 'note' }]; }, () => ['meta', `r:${recordId(db._notes[0])}`, 'o:_notes'], []],
    [() => { db.soc[0].nom = 'Beta'; cnt.s = 4; }, () => ['cnt', `r:${two}`], []],
    // records already saved are edited in place, deep inside too
    [() => { db.lit[0].events[0].type = 'Jugement'; }, () => [`r:${lit}`], []],
    [() => { delete db.soc[0].nom; }, () => [`r:${two}`], []],
    [() => { db.lit[0].events.push({ type: 'Audience' }); db.lit[0].events.shift(); }, () => [`r:${lit}`], []],
    [() => { db.lit[0].clos = new Date(Date.UTC(2025, 0, 1)); }, () => [`r:${lit}`], []],
    [() => { db.lit[0].clos.setUTCFullYear(2026); }, () => [`r:${lit}`], []],
    [() => { db.lit[0].attachments = [{ id: 'pj-1', name: 'a.pdf', size: 3, data: 'data:application/pdf;base64,QUJD' }]; }, () => [`r:${lit}`], []],
  ];
  for (const [change, put, del] of cases) {
    change();
    assert.equal(await saver.request(db, cnt), true);
    const last = store.commits.at(-1);
    assert.deepEqual({ put: last.put, del: last.del }, { put: put(), del }, String(change));
  }
  assert.deepEqual(store.stored(PID).db, JSON.parse(JSON.stringify(db)));
});

test('a refused write is told, keeps nothing as stored, and the next save stores everything missed', async () => {
  const { store, notes, saver } = setUp();
  const db = freshDb();
  await saver.request(db, {});
  store.failing = true;
  db.soc[0].nom = 'Changée';
  assert.equal(await saver.request(db, {}), false);
  assert.deepEqual(notes, [{ message: MSG_WRITE_FAILED, kind: 'err' }]);
  store.failing = false;
  assert.equal(await saver.request(db, {}), true);
  assert.equal(store.stored(PID).db.soc[0].nom, 'Changée');
});

test('a store holding a newer save refuses the batch: the user is told and nothing more is written', async () => {
  const { store, notes, saver } = setUp();
  const db = freshDb();
  await saver.request(db, {});
  store.profiles.get(PID).seq = 9; // another writer went on
  db.soc[0].nom = 'Ici';
  assert.equal(await saver.request(db, {}), false);
  db.soc[0].nom = 'Encore';
  assert.equal(await saver.request(db, {}), false);
  assert.deepEqual(notes.map((n) => n.message), [MSG_CONFLICT, MSG_CONFLICT]);
  assert.equal(store.commits.length, 1);
});

test('bookkeeping waits to ride on the next save, or goes alone after a moment; flush sends it at once', async () => {
  const { store, saver } = setUp({ lazyMs: 60000 });
  const db = freshDb();
  await saver.request(db, {});
  db._journal = [{ title: 'Création' }];
  const journal = saver.request(db, {}, { lazy: true });
  await tick();
  assert.equal(store.commits.length, 1, 'not on its own at once');
  db.soc[0].nom = 'Action';
  assert.equal(await saver.request(db, {}), true);
  assert.equal(await journal, true);
  assert.equal(store.commits.length, 2, 'the action and the journal line in one save');

  db._journal.push({ title: 'Consultée' });
  const alone = saver.request(db, {}, { lazy: true });
  await saver.flush();
  assert.equal(await alone, true);
  assert.equal(store.stored(PID).db._journal.length, 2);

  const quick = setUp({ lazyMs: 5 });
  assert.equal(await quick.saver.request(freshDb(), {}, { lazy: true }), true, 'alone after the delay');
});

test('cancelling (profile deleted) answers pending requests false and writes nothing after the save under way', async () => {
  const { store, saver } = setUp();
  const db = freshDb();
  const release = gated(store);
  const running = saver.request(db, {});
  await tick();
  db.soc.push({ ref: 'SOC-2' });
  const pending = saver.request(db, {});
  const cancelled = saver.cancel();
  release();
  await cancelled;
  assert.equal(await pending, false);
  assert.equal(await running, true);
  assert.equal(await saver.request(db, {}), false);
  assert.equal(store.commits.length, 1);
});

test('the diff pauses for the page between slices', async () => {
  let now = 0;
  let pauses = 0;
  const stored = new Map();
  const entries = (function* () { for (let i = 0; i < 10; i += 1) { now += 4; yield [`r:${i}`, `{"i":${i}}`]; } }());
  stored.set('r:3', '{"i":3}');
  stored.set('r:gone', '{}');
  const { put, del } = await diffEntries(entries, stored, { sliceMs: 10, clock: () => now, pause: async () => { pauses += 1; } });
  assert.equal(put.size, 9);
  assert.deepEqual(del, ['r:gone']);
  assert.equal(pauses, 3);
});

test('a save tells that it compares the records while it does, and only then', async () => {
  const seen = [];
  let saver;
  const store = new MemoryRecords();
  const gate = gated(store);
  saver = createSaver(PID, { seq: 0, texts: new Map() }, {
    backend: store, notify: () => {}, now: () => 1736500000000,
    diff: { sliceMs: 0, clock: countingClock(), pause: async () => { seen.push(saver.comparing); } },
  });
  const saved = saver.request(freshDb(), { s: 2 });
  await tick();
  assert.equal(saver.comparing, false, 'writing');
  gate();
  assert.equal(await saved, true);
  assert.ok(seen.length > 0 && seen.every(Boolean));
  assert.equal(saver.comparing, false);
});

test('entries: lists of objects go record by record, anything else whole, in member order', () => {
  const db = { soc: [{ ref: 'A' }], flags: [1, 2], note: 'x', gone: undefined, empty: [] };
  const keys = [...entryTexts(db, { s: 1 })].map(([k]) => k.replace(/^r:.*/, 'r:id'));
  assert.deepEqual(keys, ['meta', 'cnt', 'r:id', 'o:soc', 'm:flags', 'm:note', 'o:empty']);
});

// The binding runs between the page's tasks after the load: an edit may come before it,
// between its slices or after it, and must be written each time.
for (const when of ['before the binding', 'between its slices', 'after the binding', 'with no binding']) {
  test(`records loaded, then edited ${when}: edits deep inside are written, unchanged ones keep their stored text`, async () => {
    const db = { lit: [{ ref: 'LIT-0001', events: [{ type: 'Audience' }] }, { ref: 'LIT-0002', obj: 'Référé' }, { ref: 'LIT-0003' }], soc: [] };
    const loaded = new Map([...entryTexts(db, { l: 4 })]);
    // as an earlier version stored it: accents as they are, not escaped
    loaded.set(`r:${recordId(db.lit[1])}`, JSON.stringify(db.lit[1]));
    const store = new MemoryRecords();
    const saver = createSaver(PID, { seq: 0, texts: loaded }, { backend: store, notify: () => {}, now: () => 1736500000000, diff: { pause } });
    const records = loadedRecords();
    for (const record of db.lit) records.know(`r:${recordId(record)}`, record, saver.storedText(record));
    const edit = () => {
      db.lit[0].events[0].type = 'Jugement';
      db.lit[2].obj = 'Ajouté';
    };
    // a slice per record, the edit at the pause after the first one
    let pauses = 0;
    const slicing = { sliceMs: 0, clock: () => 0, pause: async () => { if (++pauses === 2 && when === 'between its slices') edit(); } };
    if (when === 'before the binding') edit();
    if (when !== 'with no binding') await records.bindInSlices({ ...slicing, clock: countingClock() });
    if (when === 'after the binding' || when === 'with no binding') edit();
    assert.equal(await saver.request(db, { l: 4 }), true);
    assert.deepEqual(store.commits.at(-1).put, [`r:${recordId(db.lit[0])}`, `r:${recordId(db.lit[2])}`]);
    assert.equal(await saver.request(db, { l: 4 }), true);
    assert.equal(store.commits.length, 1, 'nothing changed since');
  });
}

// Histories the host sends apart stay unparsed through the binding and the saves that do
// not touch them, and every change, to a history or beside one, is still written.
for (const when of ['before the binding', 'after the binding', 'with no binding']) {
  test(`records whose histories come apart, edited ${when}: what changed is written whole, nothing is parsed for nothing`, async () => {
    const histories = { l1: [{ txt: 'Statut modifié : « Nouveau » → En cours' }], l2: [{ txt: 'Fiche créée' }], l3: [{ txt: 'Pièce ajoutée' }] };
    const part = partWithHistories([['cnt', { l: 4 }], ['meta', ['lit']], ['o:lit', ['l1', 'l2', 'l3']],
      ...Object.entries(histories).map(([id, hist]) => [`r:${id}`, { ref: id, hist, stat: 'En cours' }])]);
    const values = {};
    const texts = new Map();
    const records = loadedRecords();
    for (const key of readEntryPart(part, values, texts)) records.know(key, values[key], texts.get(key));
    const { db } = assemble((key) => values[key]);
    const store = new MemoryRecords();
    const saver = createSaver(PID, { seq: 0, texts }, { backend: store, notify: () => {}, now: () => 1736500000000, diff: { pause } });
    const unread = () => db.lit.map((r) => typeof Object.getOwnPropertyDescriptor(r, 'hist').get === 'function');
    const edit = () => {
      db.lit[0].stat = 'Clôturé';
      db.lit[2].hist.unshift({ txt: 'Statut modifié' });
      assert.equal(db.lit[1].hist.length, 1); // read, not changed
    };
    if (when === 'before the binding') edit();
    if (when !== 'with no binding') {
      await records.bindInSlices({ sliceMs: 0, clock: countingClock(), pause });
      if (when === 'after the binding') assert.deepEqual(unread(), [true, true, true], 'the binding parses no history');
    }
    if (when !== 'before the binding') edit();
    // a record changed before the binding is serialised whole by it
    assert.deepEqual(unread(), [when !== 'before the binding', false, false]);
    assert.equal(await saver.request(db, { l: 4 }), true);
    assert.deepEqual(store.commits.at(-1).put, ['r:l1', 'r:l3']);
    const written = store.profiles.get(PID).entries;
    assert.equal(written.get('r:l1'), entryText({ ref: 'l1', hist: histories.l1, stat: 'Clôturé' }));
    assert.equal(written.get('r:l3'), entryText({ ref: 'l3', hist: [{ txt: 'Statut modifié' }, ...histories.l3], stat: 'En cours' }));
    assert.deepEqual(unread(), [false, false, false], 'the save of l1 reads its history');
    assert.equal(await saver.request(db, { l: 4 }), true);
    assert.equal(store.commits.length, 1, 'nothing changed since');
  });
}

// Counts the reads of `record[field]`: a save that serialises the record reads it.
function countingReads(record, field) {
  const counter = { reads: 0 };
  const value = record[field];
  Object.defineProperty(record, field, { get() { counter.reads += 1; return value; }, enumerable: true, configurable: true });
  return counter;
}

// Before the binding, a save told which records its action changed takes the others as
// loaded; whatever another action changed unnamed is written by the full save that follows
// the binding, or by a flush if that comes first.
for (const then of ['the binding ends', 'the binding ends while that save is written', 'a flush comes first']) {
  test(`a save naming its records leaves the others unread, and ${then} writes what was changed unnamed`, async () => {
    const db = { lit: [{ ref: 'LIT-0001', stat: 'Ouvert' }, { ref: 'LIT-0002', stat: 'Ouvert' }, { ref: 'LIT-0003', stat: 'Ouvert' }], soc: [] };
    const store = new MemoryRecords();
    const saver = createSaver(PID, { seq: 0, texts: new Map([...entryTexts(db, { l: 4 })]) }, { backend: store, notify: () => {}, now: () => 1736500000000, diff: { pause } });
    const records = loadedRecords();
    for (const record of db.lit) records.know(`r:${recordId(record)}`, record, saver.storedText(record));
    const watched = countingReads(db.lit[2], 'stat');
    const key = (i) => `r:${recordId(db.lit[i])}`;

    db.lit[1].stat = 'Clos'; // changed by an action that did not say
    db.lit[0].stat = 'En cours';
    const open = then === 'the binding ends while that save is written' ? gated(store) : null;
    const saved = saver.request(db, { l: 4 }, { changed: [db.lit[0]] });
    if (open) {
      await tick();
      assert.equal(watched.reads, 0, 'records not named are not serialised');
      assert.equal(await records.bindInSlices({ sliceMs: 0, clock: countingClock(), pause }), true);
      saver.verify();
      open();
    }
    assert.equal(await saved, true);
    assert.deepEqual(store.commits[0].put, [key(0)]);
    if (!open) assert.equal(watched.reads, 0, 'records not named are not serialised');

    if (then === 'the binding ends') {
      assert.equal(await records.bindInSlices({ sliceMs: 0, clock: countingClock(), pause }), true);
      saver.verify();
    }
    if (then === 'a flush comes first') await saver.flush();
    else for (let waited = 0; store.commits.length < 2 && waited < 200; waited += 1) await tick();
    assert.deepEqual(store.commits.at(-1).put, [key(1)]);
    assert.equal(store.commits.length, 2);
    await saver.flush();
    assert.equal(store.commits.length, 2, 'checked once');
  });
}

// Once bound, a save naming its records takes the others' last texts without walking
// them; a change no action named is written by the check a while later, or by a flush.
for (const then of ['the check comes', 'a flush comes first']) {
  test(`bound records: a save naming its records walks no other, and when ${then} what was changed unnamed is written`, async () => {
    const db = { lit: [{ ref: 'LIT-0001', stat: 'Ouvert' }, { ref: 'LIT-0002', stat: 'Ouvert' }, { ref: 'LIT-0003', stat: 'Ouvert' }], soc: [] };
    const store = new MemoryRecords();
    const saver = createSaver(PID, { seq: 0, texts: new Map() }, { backend: store, notify: () => {}, now: () => 1736500000000, checkMs: 30, diff: { pause } });
    assert.equal(await saver.request(db, { l: 4 }), true);
    const watched = countingReads(db.lit[2], 'stat');
    const key = (i) => `r:${recordId(db.lit[i])}`;

    db.lit[1].stat = 'Clos'; // changed by an action that did not say
    db.lit[0].stat = 'En cours';
    assert.equal(await saver.request(db, { l: 4 }, { changed: [db.lit[0]] }), true);
    assert.deepEqual(store.commits.at(-1).put, [key(0)]);
    assert.equal(watched.reads, 0, 'records not named are not walked');

    if (then === 'a flush comes first') await saver.flush();
    else for (let waited = 0; store.commits.length < 3 && waited < 200; waited += 1) await tick();
    assert.deepEqual(store.commits.at(-1).put, [key(1)]);
    assert.equal(store.commits.length, 3);
    assert.deepEqual(store.stored(PID).db.lit.map((r) => r.stat), ['En cours', 'Clos', 'Ouvert']);
    await saver.flush();
    assert.equal(store.commits.length, 3, 'checked once');
  });
}

// A save naming its records writes them alone only while every list holds what the last
// save stored: a record added, removed or moved beside them, a member added or dropped, is
// written by that same save, with nothing taken on trust but the unnamed records' contents.
test('a save naming its records still writes the lists and members that changed beside them', async () => {
  const { store, saver } = setUp();
  const db = { soc: [{ ref: 'SOC-1' }], ctr: [{ ref: 'CTR-1', stat: 'En cours' }, { ref: 'CTR-2' }, { ref: 'CTR-3' }], settings: { a: 1 } };
  const cnt = { s: 2, c: 4 };
  assert.equal(await saver.request(db, cnt), true);
  const named = db.ctr[0];
  const cases = [
    ['a record added', () => { db.ctr.push({ ref: 'CTR-4' }); }],
    ['a record added to another list', () => { db.soc.push({ ref: 'SOC-3' }); }],
    ['a record removed', () => { db.ctr.splice(1, 1); }],
    ['records moved', () => { db.ctr.reverse(); }],
    ['a record moved to another list', () => { db.soc.push(db.ctr.pop()); }],
    ['a list replaced by one holding other records', () => { db.soc = [{ ref: 'SOC-2' }]; }],
    ['a member added', () => { db._notes = [{ t: 'note' }]; }],
    ['a member dropped', () => { delete db.settings; }],
    ['a list dropped', () => { delete db._notes; }],
    ['nothing beside the named record', () => {}],
    ['the named record taken out', () => { db.ctr.splice(db.ctr.indexOf(named), 1); }],
  ];
  for (const [what, change] of cases) {
    change();
    named.stat = named.stat === 'En cours' ? 'Résilié' : 'En cours';
    assert.equal(await saver.request(db, cnt, { changed: [named] }), true, what);
    assert.deepEqual(store.stored(PID).db, JSON.parse(JSON.stringify(db)), what);
    // and no entry is left that the profile no longer makes
    assert.deepEqual([...store.profiles.get(PID).entries.keys()].sort(), [...entryTexts(db, cnt)].map(([key]) => key).sort(), what);
  }
});

// A profile as loaded: its first save naming a record writes it alone, unless a list is not
// held in the store as the page has it (a record listed but missing), which that save writes.
for (const loaded of ['as stored', 'with a record listed but missing']) {
  test(`a profile loaded ${loaded}: the first save naming a record writes what differs from the store`, async () => {
    const db = { ctr: [{ ref: 'CTR-1', stat: 'En cours' }, { ref: 'CTR-2' }, { ref: 'CTR-3' }] };
    const store = new MemoryRecords();
    const texts = new Map([...entryTexts(db, { c: 4 })]);
    if (loaded !== 'as stored') texts.set('o:ctr', entryText([...db.ctr.map(recordId), 'perdu000000']));
    const saver = createSaver(PID, { seq: 0, texts, db }, { backend: store, notify: () => {}, now: () => 1736500000000, diff: { pause } });
    db.ctr[0].stat = 'Résilié';
    assert.equal(await saver.request(db, { c: 4 }, { changed: [db.ctr[0]] }), true);
    const expected = loaded === 'as stored' ? [`r:${recordId(db.ctr[0])}`] : [`r:${recordId(db.ctr[0])}`, 'o:ctr'];
    assert.deepEqual(store.commits[0].put, expected);
  });
}

test('a list changed and changed back while a save walks it is walked again by the next save naming its records', async () => {
  const store = new MemoryRecords();
  const db = { ctr: [{ ref: 'CTR-1' }, { ref: 'CTR-2' }, { ref: 'CTR-3' }] };
  const passing = { ref: 'CTR-4' };
  let pauses = 0;
  // the walk sees the record added, which is taken out again before the save ends
  const slicing = { sliceMs: 0, clock: countingClock(), pause: async () => {
    pauses += 1;
    if (pauses === 1) db.ctr.push(passing);
    if (pauses === 6) db.ctr.pop();
  } };
  const saver = createSaver(PID, { seq: 0, texts: new Map() }, { backend: store, notify: () => {}, now: () => 1736500000000, diff: slicing });
  assert.equal(await saver.request(db, { c: 5 }), true);
  assert.equal(db.ctr.length, 3);
  assert.ok(store.commits[0].put.includes(`r:${recordId(passing)}`), 'the walk saw the passing record');
  db.ctr[0].stat = 'Résilié';
  assert.equal(await saver.request(db, { c: 5 }, { changed: [db.ctr[0]] }), true);
  assert.deepEqual(store.stored(PID).db, JSON.parse(JSON.stringify(db)));
});

test('a save whose records cannot be written out is answered false and told, and the saves after it still run', { timeout: 20000 }, async () => {
  const { store, notes, saver } = setUp();
  const unwritable = { soc: [{ ref: 'SOC-1', capital: 10n }], ctr: [], lit: [], cons: [] };
  assert.equal(await saver.request(unwritable, { s: 2 }), false);
  assert.deepEqual(notes, [{ message: MSG_WRITE_FAILED, kind: 'err' }]);
  assert.equal(await saver.request(freshDb(), { s: 2 }), true);
  assert.deepEqual(store.stored(PID).db.soc, freshDb().soc);
});

// The host skips a damaged log line; when that line was the profile's first batch, `meta`
// and the empty lists went with it while later batches kept their records.
test('entries whose meta was lost still give their records, and the next save writes meta again around them', async () => {
  const values = {
    cnt: { s: 1, c: 1, l: 4, k: 1 },
    'o:lit': ['gone', 'l2', 'l3'],
    'r:l2': { ref: 'LIT-0002', obj: 'Contrefaçon de marque' },
    'r:l3': { ref: 'LIT-0003', obj: 'Impayés fournisseur' },
  };
  const { db, missing } = assemble((key) => values[key], Object.keys(values));
  assert.deepEqual(db.lit.map((r) => r.ref), ['LIT-0002', 'LIT-0003']);
  assert.deepEqual(missing, ['gone']);
  assert.deepEqual([db.soc, db.ctr, db.cons], [[], [], []]);
  const store = new MemoryRecords();
  const saver = createSaver(PID, { seq: 0, texts: new Map() }, { backend: store, notify: () => {}, now: () => 1736500000000 });
  assert.equal(await saver.request(db, values.cnt), true);
  assert.deepEqual(store.stored(PID).db.lit.map((r) => r.ref), ['LIT-0002', 'LIT-0003']);
  assert.deepEqual(Object.keys(store.stored(PID).db), ['soc', 'ctr', 'lit', 'cons']);
});

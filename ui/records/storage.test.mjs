import test from 'node:test';
import assert from 'node:assert/strict';
import { MemoryLargeStore, MemoryRecords, MemoryStore } from './fakes.mjs';
import { configureRecords, setActiveProfile, _pfActive } from './env.js';
import { CNT, DB, MSG_BUSY, MSG_MOVE_FAILED, MSG_NO_STORE, MSG_READ_ONLY, MSG_UNREADABLE, dataFolderReadOnly, flushSaves, nextRef, persist, pfLoadData, pfLoadLegacy, pinsRead, pinsToggle } from './storage.js';
import { ACT } from './activity.js';
import { pfActivate, pfAll, pfInit, pfRemove, pfSave } from './profiles.js';
import { MSG } from './kv.js';
import { MSG_CONFLICT, MSG_WRITE_FAILED } from './store/saver.js';
import { storeMarkerKey } from './store/migration.js';
import { attachmentBase64Pieces, attachmentDataUrl, withAttachmentData } from './attachment-bytes.js';

const T0 = Date.UTC(2026, 2, 10, 9, 0, 0);
let clock = T0;
let seq = 0;

/** A fresh store and environment; returns what the test inspects. */
function setUp({ quota, large = new MemoryLargeStore(), records = new MemoryRecords() } = {}) {
  const kv = new MemoryStore(quota);
  const notes = [];
  clock = T0 + (seq += 1000);
  configureRecords({
    kv,
    large,
    records,
    notify: (message, kind) => notes.push({ message, kind }),
    pageOnDisplay: () => 'page-litiges',
    now: () => clock,
  });
  return { kv, large, records, notes, pid: () => `p-test-${seq}` };
}

const record = (ref, extra = {}) => ({ ref, ...extra });
const dbText = (db) => JSON.stringify({ soc: [], ctr: [], lit: [], cons: [], ...db });

async function seedProfile(kv, id, keys = {}) {
  const profiles = JSON.parse(kv.getItem('lx-profiles') || '[]');
  kv.setItem('lx-profiles', JSON.stringify([...profiles, { id, name: id, role: '', color: '#2E7D52', pin: '' }]));
  for (const [suffix, value] of Object.entries(keys)) kv.setItem(`lxp-${id}-${suffix}`, value);
}

const stored = (records, pid) => records.stored(pid);

test('first start with empty storage creates and opens "Profil 1"; persist stores its records and counters and logs the page', async () => {
  const { kv, records } = setUp();
  const id = await pfInit();
  const [profile] = pfAll();
  assert.deepEqual(profile, { id, name: 'Profil 1', role: 'Juriste', color: '#2E7D52', pin: '' });
  assert.equal(id, `p${clock}`);
  assert.equal(_pfActive, id);
  assert.equal(globalThis._pfActive, id);
  assert.equal(kv.getItem('lx-last-pf'), id);

  DB.ctr.push({ ref: nextRef('ctr'), titre: 'Bail' });
  assert.equal(await persist(), true);
  const { db, cnt } = stored(records, id);
  assert.deepEqual(db, JSON.parse(dbText({ ctr: [{ ref: 'CTR-0001', titre: 'Bail' }] })));
  assert.deepEqual(cnt, { s: 1, c: 2, l: 1, k: 1 });
  assert.equal(kv.getItem(`lxp-${id}-data`), null, 'no record text in the key-value store');
  assert.deepEqual(JSON.parse(kv.getItem(`lxp-${id}-act`)), [{ t: clock, l: 'Modif. litiges' }]);
});

test('first start with legacy data creates "Mon profil" and moves the legacy keys into its store', async () => {
  const { kv, records } = setUp();
  const legacy = { 'lx1': dbText({ lit: [record('LIT-0004')] }), 'lx1-cnt': '{"s":1,"c":1,"l":5,"k":1}', 'lx1-act': '[]', 'lx1-pins': '["LIT-0004"]' };
  for (const [k, v] of Object.entries(legacy)) kv.setItem(k, v);
  const id = await pfInit();
  assert.equal(pfAll()[0].name, 'Mon profil');
  for (const k of Object.keys(legacy)) assert.equal(kv.getItem(k), null, k);
  assert.equal(kv.getItem(`lxp-${id}-act`), '[]');
  assert.equal(stored(records, id).db.lit[0].ref, 'LIT-0004');
  assert.deepEqual(stored(records, id).cnt, { s: 1, c: 1, l: 5, k: 1 });
  assert.equal(DB.lit[0].ref, 'LIT-0004');
  assert.equal(nextRef('lit'), 'LIT-0005');
  assert.deepEqual(pinsRead(), ['LIT-0004']);
});

test('a legacy move that cannot be stored keeps the old data shown and untouched, tells, refuses saves, and is retried', async () => {
  const { kv, records, notes } = setUp();
  kv.setItem('lx1', dbText({ lit: [record('LIT-0007', { obj: 'Ancien' })] }));
  records.failing = true;
  const id = await pfInit();
  assert.equal(DB.lit[0].obj, 'Ancien', 'never an empty profile hiding the old data');
  assert.ok(notes.some((n) => n.message === MSG_MOVE_FAILED && n.kind === 'err'));
  DB.lit.length = 0;
  assert.equal(await persist(), false);
  assert.equal(kv.getItem('lx1') !== null, true, 'the old data stays');

  records.failing = false;
  await pfInit();
  assert.equal(_pfActive, id);
  assert.equal(DB.lit[0].obj, 'Ancien');
  assert.equal(stored(records, id).db.lit[0].obj, 'Ancien');
  assert.equal(kv.getItem('lx1'), null);
});

test('legacy text that is empty, "null" or the empty database is not moved', async () => {
  for (const text of ['', 'null', '{"soc":[],"ctr":[],"lit":[],"cons":[]}']) {
    const { kv } = setUp();
    kv.setItem('lx1', text);
    await pfInit();
    assert.equal(pfAll()[0].name, 'Profil 1', text);
    assert.equal(kv.getItem('lx1'), text);
  }
});

test('before the first activation the legacy keys are read and nothing is saved', async () => {
  const { kv, records } = setUp();
  kv.setItem('lx1', dbText({ soc: [record('SOC-2', { nom: 'Alpha' })] }));
  kv.setItem('lx1-cnt', '{"s":3,"c":1,"l":1,"k":1}');
  setActiveProfile(null);
  pfLoadLegacy();
  assert.equal(DB.soc[0].nom, 'Alpha');
  assert.equal(CNT.s, 3);
  const before = kv.keys().sort();
  assert.equal(await persist(), false);
  assert.deepEqual(kv.keys().sort(), before);
  assert.equal(records.commits.length, 0);
});

test('counters: stored ones are used as saved; missing or broken members never repeat a reference', async () => {
  const db = dbText({
    soc: [record('SOC-1'), record('SOC-6')],
    ctr: [record('CTR-0002'), record('CTR-0011'), record('CTR-900')],
    lit: [record('LIT-0003'), record('LTG-IMP-40')],
    cons: [],
  });
  const cases = [
    ['{"s":4,"c":9,"l":3,"k":2}', { s: 4, c: 9, l: 3, k: 2 }],
    ['{"s":4,"l":3,"k":2}', { s: 4, c: 12, l: 3, k: 2 }],
    ['{"c":"9","l":3,"k":0}', { s: 7, c: 12, l: 3, k: 1 }],
    [null, { s: 7, c: 12, l: 4, k: 1 }],
    ['not json', { s: 7, c: 12, l: 4, k: 1 }],
    ['[1,2]', { s: 7, c: 12, l: 4, k: 1 }],
  ];
  for (const [storedCnt, expected] of cases) {
    const { kv, records, pid } = setUp();
    await seedProfile(kv, pid(), storedCnt === null ? { data: db } : { data: db, cnt: storedCnt });
    await pfActivate(pid());
    assert.deepEqual({ ...CNT }, expected, String(storedCnt));
    assert.deepEqual(stored(records, pid()).cnt, expected, 'moved with the records');
    await pfActivate(pid());
    assert.deepEqual({ ...CNT }, expected, 'and loaded back from the store');
  }
});

test('a stored dispute counter below the preloaded one brings back the preloaded counters at once', async () => {
  const { kv, records, pid } = setUp();
  globalThis._PRELOAD_CNT = { s: 5, c: 5, l: 5, k: 5 };
  try {
    await seedProfile(kv, pid(), { data: dbText({}), cnt: '{"s":9,"c":9,"l":2,"k":9}' });
    await pfActivate(pid());
    assert.deepEqual({ ...CNT }, { s: 5, c: 5, l: 5, k: 5 });
    await flushSaves();
    assert.deepEqual(stored(records, pid()).cnt, { s: 5, c: 5, l: 5, k: 5 });
  } finally {
    delete globalThis._PRELOAD_CNT;
  }
});

test('the newest complete copy is moved: the host file first, then the marked copy, then the other', async () => {
  const copy = (name) => dbText({ soc: [record('SOC-1', { nom: name })] });
  const cases = [
    ['host file wins over the web view copy', { host: copy('Hôte'), kv: copy('Clé'), large: copy('Grand') }, 'Hôte'],
    ['host file unreadable: the web view copy', { host: '{"soc":[', kv: copy('Clé') }, 'Clé'],
    ['marker: the large store holds the current copy', { kv: copy('Clé périmée'), large: copy('Grand'), marker: true }, 'Grand'],
    ['marked copy gone: the other one', { kv: copy('Clé'), marker: true }, 'Clé'],
    ['no marker: the key-value copy', { kv: copy('Clé'), large: copy('Grand périmé') }, 'Clé'],
  ];
  for (const [label, seed, expected] of cases) {
    const legacy = new Map();
    const records = new MemoryRecords({ host: 'host' in seed, legacy });
    const { kv, large, pid, notes } = setUp({ records });
    if (seed.host) legacy.set(pid(), seed.host);
    await seedProfile(kv, pid(), { ...(seed.kv ? { data: seed.kv } : {}), ...(seed.marker ? { store: 'idb' } : {}) });
    if (seed.large) large.map.set(`lxp-${pid()}-data`, seed.large);
    await pfActivate(pid());
    assert.equal(DB.soc[0]?.nom, expected, label);
    assert.equal(stored(records, pid()).db.soc[0].nom, expected, label);
    assert.deepEqual([kv.getItem(`lxp-${pid()}-data`), kv.getItem(storeMarkerKey(pid())), large.map.has(`lxp-${pid()}-data`)], [null, null, false], `${label}: old copies removed`);
    assert.deepEqual(notes, [], label);
  }
});

test('an unreadable old copy is set aside once and the next copy is taken; the user is told', async () => {
  const broken = '{"soc":[{"ref":"SOC-1"';
  const { kv, large, records, notes, pid } = setUp();
  await seedProfile(kv, pid(), { data: broken });
  large.map.set(`lxp-${pid()}-data`, dbText({ soc: [record('SOC-1', { nom: 'Sauvée' })] }));
  await pfActivate(pid());
  assert.equal(DB.soc[0].nom, 'Sauvée');
  const backups = kv.keys().filter((k) => k.includes('illisible'));
  assert.equal(backups.length, 1);
  assert.equal(kv.getItem(backups[0]), broken);
  assert.ok(notes.some((n) => n.kind === 'err' && n.message.includes(backups[0])));
  await pfActivate(pid());
  assert.equal(kv.keys().filter((k) => k.includes('illisible')).length, 1, 'not again at the next start');
  assert.equal(stored(records, pid()).db.soc[0].nom, 'Sauvée');
});

test('unreadable pins or activity: set aside, user told, no other profile\'s records kept', async () => {
  for (const [suffix, text] of [['act', '{"soc":[{"ref"'], ['pins', '{"a":1}']]) {
    const { kv, notes } = setUp();
    await seedProfile(kv, 'pA', { data: dbText({ lit: [record('LIT-0001', { obj: 'Secret A' })] }), pins: '["LIT-0001"]' });
    await seedProfile(kv, 'pB', { [suffix]: text });
    await pfActivate('pA');
    await pfActivate('pB');
    assert.deepEqual(pinsRead(), [], suffix);
    assert.ok(!JSON.stringify(DB).includes('Secret A'), `${suffix}: A's records still in memory`);
    const backups = kv.keys().filter((k) => k.startsWith('lxp-pB-') && k.includes('illisible'));
    assert.equal(backups.length, 1, `${suffix}: ${kv.keys()}`);
    assert.equal(kv.getItem(backups[0]), text);
    assert.ok(notes.some((n) => n.kind === 'err' && n.message.includes(backups[0])), suffix);
  }
});

test('a store the host repaired at its opening is told once, in French, and saves go on', async () => {
  const records = new MemoryRecords({ host: true });
  const { notes, kv, pid } = setUp({ records });
  await seedProfile(kv, pid());
  await pfActivate(pid());
  DB.soc.push({ ref: 'SOC-0001', nom: 'Alpha' });
  assert.equal(await persist(), true);
  const load = records.load.bind(records);
  let opening = 0;
  records.load = async (id) => {
    const loaded = await load(id);
    opening += 1;
    return { ...loaded, recovery: opening === 1 ? { code: 'log_lines_skipped', keys: ['r:gone'], refs: ['SOC-0002'], kept: ['records.log.illisible-20251215T120000Z'] } : null };
  };
  notes.length = 0;
  await pfActivate(pid());
  const told = notes.filter((n) => n.message.includes('journal'));
  assert.equal(told.length, 1, JSON.stringify(notes));
  assert.equal(told[0].kind, 'err');
  assert.match(told[0].message, /« SOC-0002 ».*« Données & Export »/);
  assert.doesNotMatch(told[0].message, /Unreadable|batch|set aside/);
  DB.soc.push({ ref: 'SOC-0003', nom: 'Gamma' });
  assert.equal(await persist(), true);
  await pfActivate(pid());
  assert.equal(notes.filter((n) => n.message.includes('journal')).length, 1);
  assert.deepEqual(stored(records, pid()).db.soc.map((s) => s.ref), ['SOC-0001', 'SOC-0003']);
});

test('a records store that cannot be read refuses saves so nothing empty replaces it', async () => {
  const records = new MemoryRecords();
  records.load = async () => { throw new Error('records.json illisible'); };
  const { notes, kv, pid } = setUp({ records });
  await seedProfile(kv, pid());
  await pfActivate(pid());
  const told = MSG_UNREADABLE;
  assert.ok(notes.some((n) => n.message === told));
  DB.soc.push({ ref: 'SOC-1' });
  assert.equal(await persist(), false);
  assert.equal(records.commits.length, 0);

  const { kv: kv2, pid: pid2, notes: notes2 } = setUp({ records: null }); // node has no IndexedDB
  await seedProfile(kv2, pid2());
  await pfActivate(pid2());
  assert.equal(await persist(), false);
  assert.ok(notes2.some((n) => n.message === MSG_NO_STORE));
});

test('a read-only data folder: the stored records are shown, every save is refused with the reason, nothing is written', async () => {
  const records = new MemoryRecords({ host: true });
  const { kv, notes, pid } = setUp({ records });
  await seedProfile(kv, pid(), { data: dbText({ soc: [record('SOC-1', { nom: 'Alpha' })] }) });
  await pfActivate(pid());
  const commitsBefore = records.commits.length;
  records.readOnlyReason = async () => 'Read-only file system';
  assert.equal(await dataFolderReadOnly(), 'Read-only file system');

  await pfLoadData();
  assert.equal(DB.soc[0].nom, 'Alpha');
  assert.deepEqual(notes.filter((n) => n.kind === 'err'), [], 'opening says nothing: the notice does');
  DB.soc[0].nom = 'Beta';
  assert.equal(await persist(), false);
  assert.deepEqual(notes.at(-1), { message: MSG_READ_ONLY('Read-only file system'), kind: 'err' });
  assert.equal(records.commits.length, commitsBefore);
  assert.equal(stored(records, pid()).db.soc[0].nom, 'Alpha');
});

test('a failed save is told and retried whole by the next; a newer copy on disk is never overwritten', async () => {
  const { kv, records, notes, pid } = setUp();
  await seedProfile(kv, pid(), { data: dbText({ soc: [record('SOC-1')] }) });
  await pfActivate(pid());
  records.failing = true;
  DB.soc[0].nom = 'Après';
  assert.equal(await persist(), false);
  assert.ok(notes.some((n) => n.message === MSG_WRITE_FAILED));
  assert.equal(DB.soc[0].nom, 'Après', 'memory kept');
  records.failing = false;
  assert.equal(await persist(), true);
  assert.equal(stored(records, pid()).db.soc[0].nom, 'Après');

  records.profiles.get(pid()).seq += 5;
  DB.soc[0].nom = 'Périmée';
  assert.equal(await persist(), false);
  assert.ok(notes.some((n) => n.message === MSG_CONFLICT));
  assert.equal(stored(records, pid()).db.soc[0].nom, 'Après');
});

test('attachments: bytes stored once by id, out of the records; read back, exported whole, orphans removed at load', async () => {
  const { kv, records, pid } = setUp();
  const pdf = 'data:application/pdf;base64,JVBERi0xLjQK';
  const other = 'data:application/octet-stream;base64,QUJD';
  const old = {
    soc: [], ctr: [], cons: [],
    lit: [{ ref: 'LIT-0001', attachments: [{ id: 'pj-1-aaaaaa', name: 'a.pdf', size: 9, data: pdf, date: '2025-01-05' }],
      events: [{ type: 'Audience', attachments: [{ name: 'sans-id.PDF', size: 3, data: other, date: '2025-01-06' }] }] }],
  };
  await seedProfile(kv, pid(), { data: JSON.stringify(old) });
  await pfActivate(pid());
  const saved = stored(records, pid()).db.lit[0];
  assert.deepEqual(saved.attachments, [{ id: 'pj-1-aaaaaa', name: 'a.pdf', size: 9, date: '2025-01-05' }]);
  const moved = saved.events[0].attachments[0];
  assert.match(moved.id, /^pj-\d+-[0-9a-z]{6}$/);
  assert.equal(moved.mime, 'application/octet-stream');
  assert.ok(!JSON.stringify(records.profiles.get(pid()).entries.get('o:lit')).includes('base64'));
  assert.equal(records.blobs.get(`${pid()}/pj-1-aaaaaa`), 'JVBERi0xLjQK');
  assert.equal(DB.lit[0].attachments[0].data, undefined, 'memory no longer holds the bytes');

  assert.equal(await attachmentDataUrl(DB.lit[0].attachments[0]), pdf);
  const exported = await withAttachmentData(DB);
  const expected = structuredClone(old);
  expected.lit[0].events[0].attachments[0].id = moved.id;
  assert.deepEqual(exported, expected);
  assert.equal(JSON.stringify(exported.lit[0].attachments), JSON.stringify(old.lit[0].attachments), 'same text as before');

  DB.lit[0].attachments = [];
  await persist();
  records.blobs.delete(`${pid()}/${moved.id}`);
  records.blobs.set(`${pid()}/pj-orphan`, 'eA==');
  await pfActivate(pid());
  await flushSaves();
  await new Promise((resolve) => setImmediate(resolve));
  assert.deepEqual(await records.blobList(pid()), []);
  assert.equal(await attachmentDataUrl(DB.lit[0].events[0].attachments[0]), null, 'missing bytes read as missing');
  assert.deepEqual((await withAttachmentData(DB)).lit[0].events[0].attachments[0], DB.lit[0].events[0].attachments[0]);
});

// Bytes a worker reads in the background come in pieces; a host store reads each piece apart.
for (const ranges of [false, true]) {
  test(`attachment bytes in pieces, ${ranges ? 'each read apart' : 'cut from the whole text'}: each decodes alone, together they are the file`, async () => {
    const records = new MemoryRecords();
    const reads = [];
    if (ranges) {
      records.blobGetRange = async (pid, id, offset, length) => {
        reads.push([offset, length]);
        const base64 = await records.blobGet(pid, id);
        return base64 === null ? null : Buffer.from(base64, 'base64').subarray(offset, offset + length).toString('base64');
      };
    }
    const { kv, pid } = setUp({ records });
    await seedProfile(kv, pid(), { data: dbText({}) });
    await pfActivate(pid());
    const piece = 3 * 256 * 1024;
    for (const size of [0, 1, piece - 1, piece, 2 * piece + 2]) {
      const bytes = Buffer.from(Array.from({ length: size }, (_, i) => (i * 7 + size) % 256));
      records.blobs.set(`${pid()}/pj-${size}`, bytes.toString('base64'));
      reads.length = 0;
      const pieces = [];
      for await (const text of attachmentBase64Pieces({ id: `pj-${size}` })) pieces.push(Buffer.from(text, 'base64'));
      assert.ok(pieces.every((p) => p.length === piece) || pieces.slice(0, -1).every((p) => p.length === piece), `${size}`);
      assert.deepEqual(Buffer.concat(pieces), bytes, `${size}`);
      if (ranges) assert.equal(reads.length, Math.floor(size / piece) + 1, `${size}: one read per piece, and one that finds the end`);
    }
    await assert.rejects(async () => { for await (const _ of attachmentBase64Pieces({ id: 'pj-absent' })); }, /Blob not found: pj-absent/);
    const carried = [];
    for await (const text of attachmentBase64Pieces({ id: 'pj-new', data: 'data:application/pdf;base64,JVBERi0x' })) carried.push(text);
    assert.deepEqual(carried, ['JVBERi0x'], 'an item added a moment ago gives its own data');
  });
}

test('a profile deleted while a save is pending stays deleted', async () => {
  const { kv, records } = setUp();
  await seedProfile(kv, 'pA', { data: dbText({}) });
  await seedProfile(kv, 'pB', { data: dbText({}) });
  await pfActivate('pA');
  let open;
  records.gate = new Promise((resolve) => { open = resolve; });
  DB.soc.push({ ref: 'SOC-1' });
  const first = persist();
  await new Promise((resolve) => setTimeout(resolve, 5));
  DB.soc.push({ ref: 'SOC-2' });
  const second = persist();
  pfRemove('pA');
  records.gate = null;
  open();
  assert.equal(await first, true);
  assert.equal(await second, false);
  await new Promise((resolve) => setImmediate(resolve));
  assert.equal(records.stored('pA'), null);
  assert.deepEqual(kv.keys().filter((k) => k.startsWith('lxp-pA-')), []);
});

test('an edit made while a load\'s records are bound: the named record is saved at once, a change no action named once they are bound', async () => {
  const { kv, records, pid } = setUp();
  const companies = Array.from({ length: 5000 }, (_, i) => record(`SOC-${i}`, { nom: `Société ${i}` }));
  await seedProfile(kv, pid(), { data: dbText({ soc: companies }) });
  await pfActivate(pid());
  await pfLoadData(); // read back from its store: its records are bound after this
  const last = DB.soc.at(-1);
  last.nom = 'Changée sans le dire';
  DB.soc[0].nom = 'Changée';
  assert.equal(await persist({ changed: [DB.soc[0]] }), true);
  assert.equal(stored(records, pid()).db.soc[0].nom, 'Changée');
  // no flush: the full save after the binding writes it
  for (let waited = 0; stored(records, pid()).db.soc.at(-1).nom !== last.nom && waited < 5000; waited += 10) {
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
  assert.equal(stored(records, pid()).db.soc.at(-1).nom, 'Changée sans le dire');
});

test('no save runs while a profile is being loaded, so its store never gets another profile\'s records', async () => {
  const { kv, large, records, notes } = setUp();
  await seedProfile(kv, 'pA', { data: dbText({ soc: [record('SOC-1', { nom: 'A' })] }) });
  await seedProfile(kv, 'pB', { store: 'idb' });
  large.map.set('lxp-pB-data', dbText({ soc: [record('SOC-1', { nom: 'B' })] }));
  await pfActivate('pA');
  const loading = pfActivate('pB');
  assert.equal(await persist(), false);
  assert.ok(notes.some((n) => n.message === MSG_BUSY));
  await loading;
  assert.equal(DB.soc[0].nom, 'B');
  assert.equal(stored(records, 'pA').db.soc[0].nom, 'A');
});

test('a slower activation finishing after a later one leaves the later profile in memory', async () => {
  const { kv, large } = setUp();
  await seedProfile(kv, 'pA', { store: 'idb' });
  await seedProfile(kv, 'pB', { data: dbText({ soc: [record('SOC-1', { nom: 'B' })] }) });
  large.map.set('lxp-pA-data', dbText({ soc: [record('SOC-1', { nom: 'A' })] }));
  const first = pfActivate('pA');
  await pfActivate('pB');
  await first;
  assert.equal(_pfActive, 'pB');
  assert.equal(DB.soc[0].nom, 'B');
});

test('pins are per profile, toggled at most once each', async () => {
  const { kv } = setUp();
  await seedProfile(kv, 'pA', { pins: '["LIT-0001","LIT-0001"]' });
  await seedProfile(kv, 'pB');
  await pfActivate('pA');
  assert.equal(pinsToggle('LIT-0001'), false);
  assert.equal(pinsToggle('LIT-0002'), true);
  assert.equal(pinsToggle('LIT-0003'), true);
  assert.equal(pinsToggle('LIT-0003'), false);
  assert.equal(kv.getItem('lxp-pA-pins'), '["LIT-0002"]');
  await pfActivate('pB');
  assert.deepEqual(pinsRead(), []);
});

test('a pin write the store refuses reports the pin unchanged', async () => {
  const { kv, notes } = setUp({ quota: 400 });
  await seedProfile(kv, 'pA');
  await pfActivate('pA');
  assert.equal(pinsToggle('LIT-' + 'x'.repeat(400)), false);
  assert.ok(notes.some((n) => n.message === MSG.full));
});

test('activity log keeps the last 24 hours and at most 100 entries', async () => {
  const { kv } = setUp();
  const day = 86400000;
  const old = [{ t: clock - day - 1, l: 'old' }, { t: clock - day + 1000, l: 'recent' }];
  await seedProfile(kv, 'pA', { act: JSON.stringify(old) });
  await pfActivate('pA');
  await persist();
  assert.deepEqual(ACT.map((e) => e.l), ['recent', 'Modif. litiges']);
  for (let i = 0; i < 120; i += 1) persist();
  await flushSaves();
  assert.equal(JSON.parse(kv.getItem('lxp-pA-act')).length, 100);
});

test('an unreadable profile list counts as empty and its text is kept', async () => {
  const { kv, notes } = setUp();
  kv.setItem('lx-profiles', '[{"id":');
  assert.deepEqual(pfAll(), []);
  const backup = kv.keys().find((k) => k.startsWith('lx-profiles-illisible'));
  assert.equal(kv.getItem(backup), '[{"id":');
  assert.ok(notes.length === 1 && notes[0].kind === 'err');
  pfSave([]);
});

test('messages told to the user never contain words the journal picks up', () => {
  const words = ['cree', 'créé', 'creee', 'mise a jour', 'mis a jour', 'mis à jour', 'modif', 'supprim', 'reinitial', 'import'];
  const texts = [MSG.full, MSG.failed, MSG.guarded, MSG.setAside('k', 'b'), MSG.uncopied('k'), MSG_BUSY, MSG_CONFLICT, MSG_WRITE_FAILED, MSG_MOVE_FAILED, MSG_NO_STORE, MSG_UNREADABLE];
  for (const text of texts) for (const w of words) assert.ok(!text.toLowerCase().includes(w), `${text} / ${w}`);
});

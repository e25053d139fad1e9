import test from 'node:test';
import assert from 'node:assert/strict';
import { MemoryLargeStore, MemoryStore, fakeHostDb } from './fakes.mjs';
import { configureRecords, setActiveProfile, _pfActive } from './env.js';
import { CNT, DB, MSG_BUSY, nextRef, persist, pfLoadLegacy, pfMigrate, pinsRead, pinsToggle, setDB } from './storage.js';
import { ACT } from './activity.js';
import { pfActivate, pfAll, pfInit, pfSave } from './profiles.js';
import { MSG } from './kv.js';
import { MSG_LOST, MSG_RESTORED, storeMarkerKey } from './databaseText.js';

const T0 = Date.UTC(2026, 2, 10, 9, 0, 0);
let clock = T0;
let seq = 0;

/** A fresh store and environment; returns what the test inspects. */
function setUp({ quota, large = new MemoryLargeStore(), host = null } = {}) {
  const kv = new MemoryStore(quota);
  const notes = [];
  clock = T0 + (seq += 1000);
  configureRecords({
    kv,
    large,
    hostDb: () => host,
    notify: (message, kind) => notes.push({ message, kind }),
    pageOnDisplay: () => 'page-litiges',
    now: () => clock,
  });
  return { kv, large, notes, pid: () => `p-test-${seq}` };
}

const record = (ref, extra = {}) => ({ ref, ...extra });
const dbText = (db) => JSON.stringify({ soc: [], ctr: [], lit: [], cons: [], ...db });

async function seedProfile(kv, id, keys = {}) {
  const profiles = JSON.parse(kv.getItem('lx-profiles') || '[]');
  kv.setItem('lx-profiles', JSON.stringify([...profiles, { id, name: id, role: '', color: '#2E7D52', pin: '' }]));
  for (const [suffix, value] of Object.entries(keys)) kv.setItem(`lxp-${id}-${suffix}`, value);
}

test('first start with empty storage creates and opens "Profil 1"; persist writes its keys and logs the page', async () => {
  const { kv } = setUp();
  const id = await pfInit();
  const [profile] = pfAll();
  assert.deepEqual(profile, { id, name: 'Profil 1', role: 'Juriste', color: '#2E7D52', pin: '' });
  assert.equal(id, `p${clock}`);
  assert.equal(_pfActive, id);
  assert.equal(globalThis._pfActive, id);
  assert.equal(kv.getItem('lx-last-pf'), id);

  DB.ctr.push({ ref: nextRef('ctr'), titre: 'Bail' });
  assert.equal(await persist(), true);
  assert.equal(kv.getItem(`lxp-${id}-data`), dbText({ ctr: [{ ref: 'CTR-0001', titre: 'Bail' }] }));
  assert.equal(kv.getItem(`lxp-${id}-cnt`), '{"s":1,"c":2,"l":1,"k":1}');
  assert.deepEqual(JSON.parse(kv.getItem(`lxp-${id}-act`)), [{ t: clock, l: 'Modif. litiges' }]);
});

test('first start with legacy data creates "Mon profil" and moves the four legacy keys', async () => {
  const { kv } = setUp();
  const legacy = { 'lx1': dbText({ lit: [record('LIT-0004')] }), 'lx1-cnt': '{"s":1,"c":1,"l":5,"k":1}', 'lx1-act': '[]', 'lx1-pins': '["LIT-0004"]' };
  for (const [k, v] of Object.entries(legacy)) kv.setItem(k, v);
  const id = await pfInit();
  assert.equal(pfAll()[0].name, 'Mon profil');
  const moved = { 'lx1': 'data', 'lx1-cnt': 'cnt', 'lx1-act': 'act', 'lx1-pins': 'pins' };
  for (const [k, v] of Object.entries(legacy)) {
    assert.equal(kv.getItem(k), null, k);
    assert.equal(kv.getItem(`lxp-${id}-${moved[k]}`), v, k);
  }
  assert.equal(DB.lit[0].ref, 'LIT-0004');
  assert.equal(nextRef('lit'), 'LIT-0005');
  assert.deepEqual(pinsRead(), ['LIT-0004']);
});

test('legacy text that is empty, "null" or the empty database is not migrated', async () => {
  for (const text of ['', 'null', '{"soc":[],"ctr":[],"lit":[],"cons":[]}']) {
    const { kv, pid } = setUp();
    kv.setItem('lx1', text);
    assert.equal(await pfMigrate(pid()), false, text);
    assert.equal(kv.getItem('lx1'), text);
    assert.equal(kv.getItem(`lxp-${pid()}-data`), null);
  }
});

test('before the first activation the legacy keys are read and nothing is saved', async () => {
  const { kv } = setUp();
  kv.setItem('lx1', dbText({ soc: [record('SOC-2', { nom: 'Alpha' })] }));
  kv.setItem('lx1-cnt', '{"s":3,"c":1,"l":1,"k":1}');
  setActiveProfile(null);
  pfLoadLegacy();
  assert.equal(DB.soc[0].nom, 'Alpha');
  assert.equal(CNT.s, 3);
  const before = kv.keys().sort();
  assert.equal(await persist(), false);
  assert.deepEqual(kv.keys().sort(), before);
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
  for (const [stored, expected] of cases) {
    const { kv, pid } = setUp();
    await seedProfile(kv, pid(), stored === null ? { data: db } : { data: db, cnt: stored });
    await pfActivate(pid());
    assert.deepEqual({ ...CNT }, expected, String(stored));
  }
});

test('a stored dispute counter below the preloaded one brings back the preloaded counters at once', async () => {
  const { kv, pid } = setUp();
  globalThis._PRELOAD_CNT = { s: 5, c: 5, l: 5, k: 5 };
  try {
    await seedProfile(kv, pid(), { cnt: '{"s":9,"c":9,"l":2,"k":9}' });
    await pfActivate(pid());
    assert.deepEqual({ ...CNT }, { s: 5, c: 5, l: 5, k: 5 });
    assert.equal(kv.getItem(`lxp-${pid()}-cnt`), '{"s":5,"c":5,"l":5,"k":5}');
  } finally {
    delete globalThis._PRELOAD_CNT;
  }
});

test('unreadable stored data: set aside under a backup key, user told, no other profile\'s records kept', async () => {
  const broken = '{"soc":[{"ref":"SOC-1"';
  const cases = [
    ['data', broken], ['data', '{"soc":{"x":1}}'], ['data', '"text"'], ['cnt', broken], ['act', broken], ['pins', '{"a":1}'],
  ];
  for (const [suffix, text] of cases) {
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
    assert.ok(!backups[0].includes('-data'), 'a backup key is never mirrored to the host');
    assert.ok(notes.some((n) => n.kind === 'err' && n.message.includes(backups[0])), suffix);

    await persist();
    pinsToggle('LIT-0009');
    assert.equal(kv.getItem(backups[0]), text, 'the backup survives later saves');
  }
});

test('unreadable data with no room for a copy: the key refuses writes and the user is told', async () => {
  const broken = '{' + 'x'.repeat(3000);
  const { kv, notes } = setUp({ quota: 5000, large: null });
  await seedProfile(kv, 'pB', { data: broken });
  await pfActivate('pB');
  assert.deepEqual(DB.lit, []);
  assert.ok(notes.some((n) => n.message === MSG.uncopied('lxp-pB-data')));
  DB.soc.push({ ref: 'SOC-1' });
  assert.equal(await persist(), false);
  assert.equal(kv.getItem('lxp-pB-data'), broken);
  assert.ok(notes.some((n) => n.message === MSG.guarded && n.kind === 'err'));
});

test('a database larger than the key-value store is saved to the large store and comes back whole', async () => {
  const { kv, large, notes, pid } = setUp({ quota: 50_000 });
  await seedProfile(kv, pid(), { data: dbText({ soc: [record('SOC-1', { nom: 'Ancienne' })] }) });
  await pfActivate(pid());
  const pdf = 'data:application/pdf;base64,' + 'JVBERi0xLjQK'.repeat(10_000) + '–€';
  DB.lit.push({ ref: nextRef('lit'), obj: 'Gros dossier', attachments: [{ id: 'pj-1', name: 'a.pdf', data: pdf }] });
  const text = JSON.stringify(DB);

  assert.equal(await persist(), true);
  assert.equal(large.map.get(`lxp-${pid()}-data`), text);
  assert.equal(kv.getItem(`lxp-${pid()}-data`), null, 'the stale smaller copy is gone');
  assert.equal(kv.getItem(storeMarkerKey(pid())), 'idb');
  assert.equal(kv.getItem(`lxp-${pid()}-cnt`), '{"s":2,"c":1,"l":2,"k":1}');
  assert.deepEqual(notes, []);

  setDB({ soc: [], ctr: [], lit: [], cons: [] });
  await pfActivate(pid());
  assert.equal(JSON.stringify(DB), text);

  DB.lit = [];
  assert.equal(await persist(), true);
  assert.equal(kv.getItem(`lxp-${pid()}-data`), JSON.stringify(DB), 'a save that fits moves back');
  assert.equal(kv.getItem(storeMarkerKey(pid())), null);
  await Promise.resolve();
  assert.equal(large.map.has(`lxp-${pid()}-data`), false);
});

test('store full and no large store, or the large store failing: the save is reported failed and memory kept', async () => {
  for (const large of [null, Object.assign(new MemoryLargeStore(), { failing: true })]) {
    const { kv, notes, pid } = setUp({ quota: 20_000, large });
    const old = dbText({ soc: [record('SOC-1')] });
    await seedProfile(kv, pid(), { data: old });
    await pfActivate(pid());
    DB.soc.push({ ref: 'SOC-2', notes: 'x'.repeat(30_000) });
    assert.equal(await persist(), false);
    assert.equal(kv.getItem(`lxp-${pid()}-data`), old, 'the last stored copy stays');
    assert.equal(DB.soc[1].notes.length, 30_000, 'nothing in memory is lost');
    assert.ok(notes.some((n) => n.message === MSG.full && n.kind === 'err'));
    assert.equal(kv.getItem(storeMarkerKey(pid())), null);
  }
});

test('a profile whose own copy is unreadable or gone is reloaded from the host\'s mirror', async () => {
  const hostText = dbText({ ctr: [record('CTR-0003', { titre: 'Disque' })] });
  for (const seed of [{ data: '{oops' }, { store: 'idb' }]) {
    const { kv, notes, pid } = setUp({ host: fakeHostDb() });
    const host = fakeHostDb(new Map([[pid(), hostText]]));
    configureRecords({ hostDb: () => host });
    await seedProfile(kv, pid(), seed);
    await pfActivate(pid());
    assert.equal(DB.ctr[0].titre, 'Disque', JSON.stringify(seed));
    assert.equal(CNT.c, 4);
    assert.ok(notes.some((n) => n.message === MSG_RESTORED));
  }
});

test('a profile marked as moved whose text is gone everywhere refuses saves', async () => {
  const { kv, notes, pid } = setUp();
  await seedProfile(kv, pid(), { store: 'idb' });
  await pfActivate(pid());
  assert.ok(notes.some((n) => n.message === MSG_LOST && n.kind === 'err'));
  assert.equal(await persist(), false);
  assert.equal(kv.getItem(`lxp-${pid()}-data`), null);
});

test('no save runs while a profile is being loaded, so its keys never get another profile\'s records', async () => {
  const { kv, large, notes } = setUp();
  await seedProfile(kv, 'pA', { data: dbText({ soc: [record('SOC-1', { nom: 'A' })] }) });
  await seedProfile(kv, 'pB', { store: 'idb' });
  large.map.set('lxp-pB-data', dbText({ soc: [record('SOC-1', { nom: 'B' })] }));
  await pfActivate('pA');
  const loading = pfActivate('pB');
  assert.equal(await persist(), false);
  assert.ok(notes.some((n) => n.message === MSG_BUSY));
  await loading;
  assert.equal(DB.soc[0].nom, 'B');
  assert.equal(large.map.get('lxp-pB-data'), dbText({ soc: [record('SOC-1', { nom: 'B' })] }));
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
  for (let i = 0; i < 120; i += 1) await persist();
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
  const texts = [MSG.full, MSG.failed, MSG.guarded, MSG.setAside('k', 'b'), MSG.uncopied('k'), MSG_BUSY, MSG_LOST, MSG_RESTORED];
  for (const text of texts) for (const w of words) assert.ok(!text.toLowerCase().includes(w), `${text} / ${w}`);
});

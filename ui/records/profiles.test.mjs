import test from 'node:test';
import assert from 'node:assert/strict';
import { MemoryLargeStore, MemoryRecords, MemoryStore } from './fakes.mjs';
import { configureRecords, _pfActive } from './env.js';
import { DB, persist } from './storage.js';
import { pfActivate, pfAll, pfInit, pfNewId, pfOnChoose, pfRemove } from './profiles.js';

const T0 = Date.UTC(2026, 2, 10, 9, 0, 0);

function setUp(profiles) {
  const kv = new MemoryStore();
  const large = new MemoryLargeStore();
  configureRecords({ kv, large, records: new MemoryRecords(), notify: () => {}, pageOnDisplay: () => 'page-journal', now: () => T0 });
  if (profiles) kv.setItem('lx-profiles', JSON.stringify(profiles));
  return { kv, large };
}

const profile = (id, pin = '') => ({ id, name: id, role: '', color: '#2E7D52', pin });

test('new profile ids follow the creation time and never repeat one taken', () => {
  assert.equal(pfNewId([], T0), `p${T0}`);
  assert.equal(pfNewId([profile(`p${T0}`), profile(`p${T0 + 1}`)], T0), `p${T0 + 2}`);
});

test('start-up leaves the choice to the user with several profiles or a PIN', async () => {
  let asked = 0;
  pfOnChoose(() => { asked += 1; });
  for (const list of [[profile('pa'), profile('pb')], [profile('pa', 'hwcoy')]]) {
    setUp(list);
    assert.equal(await pfInit(), null);
  }
  assert.equal(asked, 2);
});

test('removing a profile drops all its keys and only its keys; removing the active one stops saving', async () => {
  const { kv, large } = setUp([profile('pa'), profile('pb')]);
  const keys = ['data', 'cnt', 'act', 'pins', 'store', 'db-illisible-1'];
  for (const id of ['pa', 'pb']) for (const k of keys) kv.setItem(`lxp-${id}-${k}`, `${id}-${k}`);
  await large.put('lxp-pa-data', 'gros texte');
  kv.setItem('lxp-pab-data', 'autre profil au nom voisin');

  await pfActivate('pb');
  assert.equal(pfRemove('pa'), false);
  assert.equal(_pfActive, 'pb');
  await pfActivate('pb');
  assert.equal(pfRemove('pb'), true);
  assert.equal(_pfActive, null);

  assert.deepEqual(pfAll(), []);
  assert.deepEqual(kv.keys().filter((k) => k.startsWith('lxp-')), ['lxp-pab-data']);
  await new Promise((r) => setImmediate(r));
  assert.equal(await large.get('lxp-pa-data'), null);

  DB.soc.push({ ref: 'SOC-0001' });
  assert.equal(await persist(), false);
  assert.deepEqual(kv.keys().filter((k) => k.startsWith('lxp-')), ['lxp-pab-data']);
});

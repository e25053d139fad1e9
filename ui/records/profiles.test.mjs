import test from 'node:test';
import assert from 'node:assert/strict';
import { MemoryLargeStore, MemoryRecords, MemoryStore } from './fakes.mjs';
import { configureRecords, _pfActive } from './env.js';
import { DB, persist } from './storage.js';
import { pfActivate, pfAll, pfInit, pfNewId, pfOnChoose, pfRemove, pfSave } from './profiles.js';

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

// The host's copy of the profile list, as the host backend offers it.
function withListCopy(records, kept = null, { refusing = null } = {}) {
  const saved = [];
  records.profileList = {
    read: async () => kept,
    save: async (text) => {
      if (refusing) throw new Error(refusing);
      saved.push(JSON.parse(text));
      kept = JSON.parse(text);
    },
  };
  return saved;
}

const settle = () => new Promise((r) => setImmediate(r));

test('the host keeps a copy of the profile list, which brings the profiles back when local storage lost them', async () => {
  // a first start makes the list and its copy
  const records = new MemoryRecords();
  const kv = new MemoryStore();
  const notes = [];
  configureRecords({ kv, large: new MemoryLargeStore(), records, notify: (m, k) => notes.push([m, k]), pageOnDisplay: () => 'page-journal', now: () => T0 });
  const saved = withListCopy(records);
  const first = await pfInit();
  await settle();
  assert.deepEqual(saved.map((list) => list.map((p) => p.id)), [[first]]);

  // local storage lost everything (a program killed before the web view wrote it): the copy serves
  kv.removeItem('lx-profiles');
  withListCopy(records, [profile('pa'), profile('pb', 'hwcoy')]);
  assert.equal(await pfInit(), null, 'the profile screen, as before the loss');
  assert.deepEqual(pfAll().map((p) => [p.id, p.pin]), [['pa', ''], ['pb', 'hwcoy']], 'PINs kept');

  // a list still at hand wins and brings an outdated copy up to date
  const outdated = withListCopy(records, [profile('pa')]);
  assert.equal(await pfInit(), null);
  await settle();
  assert.deepEqual(outdated.map((list) => list.map((p) => p.id)), [['pa', 'pb']]);

  // a refused copy (read-only data folder) at start is no error to the user; a refused change says so
  withListCopy(records, null, { refusing: 'Modification refusée : Lexivo est ouvert en lecture seule' });
  await pfInit();
  await settle();
  assert.deepEqual(notes, []);
  pfSave([profile('pa')]);
  await settle();
  assert.deepEqual(pfAll().map((p) => p.id), ['pa']);
  assert.equal(notes.length, 1);
  assert.match(notes[0][0], /^La liste des profils n'a pas pu être enregistrée dans le dossier de données : Modification refusée/);
  assert.equal(notes[0][1], 'err');
});

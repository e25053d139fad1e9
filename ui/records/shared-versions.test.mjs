import test from 'node:test';
import assert from 'node:assert/strict';
import { MemoryLargeStore, MemoryRecords, MemoryStore } from './fakes.mjs';
import { configureRecords } from './env.js';
import { DB, flushSaves } from './storage.js';
import { pfInit } from './profiles.js';
import { addRecord, keyAt, onRecordsChanged, removeRecord } from './changes.js';
import { dropVersion, keepVersion, keptVersions, reapplyVersion, versionLines, versionTitle } from './shared-versions.js';

const AT = Date.UTC(2026, 11, 18, 9, 42);
let clock = AT;

async function setUp() {
  const kv = new MemoryStore();
  const records = new MemoryRecords();
  clock += 1000;
  configureRecords({ kv, large: new MemoryLargeStore(), records, notify: () => {}, pageOnDisplay: () => '', now: () => clock });
  const pid = await pfInit();
  await addRecord('ctr', { titre: 'Bail', stat: 'En cours' });
  await addRecord('ctr', { titre: 'Licence' });
  return { kv, pid, stored: () => records.stored(pid).db };
}

const REFUSAL = 'Enregistrement refusé : modifié par Me Durand le 18/12/2026 à 10:42';

test('a refused version is kept in the profile\'s storage, one per record, until dropped', async () => {
  const { kv, pid } = await setUp();
  const key = `r:${keyAt('ctr', 0)}`;
  assert.deepEqual(keptVersions(pid), []);
  assert.equal(keepVersion(pid, { key, message: 'premier refus', mine: { titre: 'Bail v1' } }, AT), true);
  assert.equal(keepVersion(pid, { key: 'r:other', message: REFUSAL, mine: null }, AT), true);
  assert.equal(keepVersion(pid, { key, message: REFUSAL, mine: { titre: 'Bail v2' } }, AT + 1), true);
  assert.deepEqual(keptVersions(pid), [
    { key: 'r:other', kind: null, message: REFUSAL, mine: null, at: AT },
    { key, kind: 'ctr', message: REFUSAL, mine: { titre: 'Bail v2' }, at: AT + 1 },
  ]);
  assert.ok(kv.getItem(`lxp-${pid}-refused`), 'kept under the profile\'s own key, which its deletion removes');
  assert.equal(dropVersion(pid, key), true);
  assert.deepEqual(keptVersions(pid).map((v) => v.key), ['r:other']);
});

test('a kept version is saved again through the door over the record as it is now', async () => {
  const { pid, stored } = await setUp();
  const heard = [];
  const stop = onRecordsChanged((change) => heard.push([change.kind, change.origin, change.state]));
  const [bail, licence] = [keyAt('ctr', 0), keyAt('ctr', 1)];
  const mine = { ref: DB.ctr[0].ref, titre: 'Bail commercial' };
  keepVersion(pid, { key: `r:${bail}`, message: REFUSAL, mine }, AT);
  keepVersion(pid, { key: `r:${licence}`, message: REFUSAL, mine: null }, AT);
  const [bailVersion, licenceVersion] = keptVersions(pid);

  assert.equal(await reapplyVersion(bailVersion), true);
  assert.deepEqual(DB.ctr[0], mine, 'its fields replace the current ones, the others are gone');
  assert.equal(await reapplyVersion(licenceVersion), true, 'a refused removal removes the record');
  assert.deepEqual(DB.ctr.map((r) => r.titre), ['Bail commercial']);

  await removeRecord('ctr', bail);
  assert.equal(await reapplyVersion(bailVersion), true, 'removed meanwhile: it comes back as a record');
  await flushSaves();
  assert.deepEqual(stored().ctr.map((r) => r.titre), ['Bail commercial']);
  assert.ok(heard.every(([kind, origin]) => kind === 'ctr' && origin === 'user'), 'the user\'s own change');
  assert.equal(await reapplyVersion({ key: 'r:x', kind: null, mine: {} }), false, 'a record whose kind was never known has no place');
  assert.equal(await reapplyVersion({ key: `r:${keyAt('ctr', 0)}`, kind: null, mine: { titre: 'Bail renégocié' } }), true,
    'refused while another profile was open: its kind is found in the records now');
  assert.equal(DB.ctr[0].titre, 'Bail renégocié');
  stop();
});

test('a version is read as lines of its fields, and named by its reference and title', () => {
  assert.deepEqual(versionLines({ ref: 'LIT-0002', obj: 'Impayé', events: [{}, {}], tags: [], ctrl: { a: 1 }, montant: 0 }),
    [['ref', 'LIT-0002'], ['obj', 'Impayé'], ['events', '2 éléments'], ['tags', 'aucun'], ['ctrl', '…'], ['montant', '0']]);
  assert.deepEqual(versionLines(null), []);
  // a known kind: detail titles in the detail's order, then its other fields, then the fields it does not know
  assert.deepEqual(versionLines({ ref: 'CTR-0001', extra: 'x', val: '900', stat: 'Résilié', titre: 'Bail', debut: '2025-01-01', tacitRenewal: true }, 'ctr'),
    [['Titre', 'Bail'], ['Début', '2025-01-01'], ['Valeur', '900'], ['Statut', 'Résilié'], ['Référence', 'CTR-0001'], ['Reconduction tacite', 'true'], ['extra', 'x']]);
  assert.deepEqual(versionLines({ obj: 'Impayé', risque: '10', adv: 'Morel' }, 'lit').map(([title]) => title), ['Objet', 'Adversaire', 'Risque']);
  // the view's forms by field type; a field of no known type stays as stored
  const forms = { date: (v) => `le ${v}`, money: (v) => `${v} €`, yesNo: (v) => (v ? 'Oui' : 'Non') };
  assert.deepEqual(versionLines({ titre: 'Bail', debut: '2025-01-01', val: '900', tacitRenewal: false, extra: '2025-01-01' }, 'ctr', forms),
    [['Titre', 'Bail'], ['Début', 'le 2025-01-01'], ['Valeur', '900 €'], ['Reconduction tacite', 'Non'], ['extra', '2025-01-01']]);
  const titles = [[{ ref: 'CTR-0001', titre: 'Bail' }, 'CTR-0001 — Bail'], [{ nom: 'Alpha' }, 'Alpha'], [{}, 'Dossier sans titre'], [null, 'Dossier supprimé']];
  for (const [record, title] of titles) assert.equal(versionTitle(record), title);
});

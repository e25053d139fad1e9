import test from 'node:test';
import assert from 'node:assert/strict';
import { NO_HOST, PARTS_ASKED_AHEAD, createHostFacades, createHostRecords, createInertFacades, currentProfileId } from './facades.js';
import { MemoryStore, memoryStoreWith } from '../records/fakes.mjs';

function fakeHost(answers = {}) {
  const calls = [];
  const invoke = async (command, args) => {
    calls.push([command, args]);
    const answer = answers[command];
    if (answer instanceof Error) throw answer;
    return typeof answer === 'function' ? answer(args) : answer;
  };
  const readDataUrl = async (file) => `data:${file.type || 'application/octet-stream'};base64,${Buffer.from(await file.text()).toString('base64')}`;
  return { calls, ...createHostFacades({ invoke, profileId: () => 'p42', readDataUrl }) };
}

test('profile folder of a call: active profile, else the last one, else "default"', () => {
  const store = (value) => memoryStoreWith({ 'lx-last-pf': value });
  const failing = new MemoryStore();
  failing.denied = true;
  const cases = [
    [{ _pfActive: 'p1' }, store('p2'), 'p1'], [{ _pfActive: null }, store('p2'), 'p2'],
    [{}, store(null), 'default'], [{}, store(''), 'default'], [{}, failing, 'default'],
  ];
  for (const [page, storage, expected] of cases) assert.equal(currentProfileId(page, storage), expected);
});

test('LX_Files.save sends the file as base64 with the documented defaults', async () => {
  const { calls, LX_Files } = fakeHost({ save_attachment: { id: 'a1' } });
  assert.deepEqual(await LX_Files.save({ file: new Blob(['%PDF'], { type: '' }) }), { id: 'a1' });
  await LX_Files.save({ file: new File(['AB'], 'scan.png', { type: 'image/png' }), litigeRef: 'LIT-0002', eventId: 'ev-1', fileName: 'x.png' });
  assert.deepEqual(calls.map(([, a]) => a), [
    { profileId: 'p42', litigeRef: 'unknown', eventId: '', fileName: 'document.pdf', fileDataBase64: 'JVBERg==', mimeType: 'application/pdf' },
    { profileId: 'p42', litigeRef: 'LIT-0002', eventId: 'ev-1', fileName: 'x.png', fileDataBase64: 'QUI=', mimeType: 'image/png' },
  ]);
});

test('without a file, and for dialogs the host lacks, calls reject before reaching the host', async () => {
  const { calls, LX_Files } = fakeHost();
  await assert.rejects(LX_Files.save({}), { message: 'Fichier manquant' });
  await assert.rejects(LX_Files.save(), { message: 'Fichier manquant' });
  await assert.rejects(LX_Files.exportTo('a.pdf', 'b.pdf'), { message: 'Dialog non disponible' });
  await assert.rejects(LX_Files.pickFile({ multiple: true }), { message: 'Dialog non disponible' });
  assert.deepEqual(calls, []);
});

test('the other LX_Files members map to their commands', async () => {
  const { calls, LX_Files } = fakeHost({
    read_attachment: 'QUI=', delete_attachment: true, list_attachments: [], open_in_explorer: true,
    get_storage_stats: { total_files: 1, total_size_bytes: 2, attachments_path: '/data/attachments/p42' },
  });
  assert.equal(await LX_Files.read('f.pdf'), 'QUI=');
  assert.equal(await LX_Files.remove('f.pdf', 'id1'), true);
  await LX_Files.list();
  await LX_Files.list('');
  await LX_Files.list('LIT-0001');
  await LX_Files.openFolder();
  assert.deepEqual(calls, [
    ['read_attachment', { profileId: 'p42', storedName: 'f.pdf' }],
    ['delete_attachment', { profileId: 'p42', storedName: 'f.pdf', attachmentId: 'id1' }],
    ['list_attachments', { profileId: 'p42', litigeRef: null }],
    ['list_attachments', { profileId: 'p42', litigeRef: null }],
    ['list_attachments', { profileId: 'p42', litigeRef: 'LIT-0001' }],
    ['get_storage_stats', { profileId: 'p42' }],
    ['open_in_explorer', { path: '/data/attachments/p42' }],
  ]);
});

test('a host error reaches the caller as the host\'s message', async () => {
  const { LX_Files } = fakeHost({ read_attachment: new Error('File not found: x.pdf') });
  await assert.rejects(LX_Files.read('x.pdf'), { message: 'File not found: x.pdf' });
});

test('LX_DB sends text as is or as JSON, and loads parsed JSON or null', async (t) => {
  const logged = [];
  t.mock.method(console, 'error', (...args) => logged.push(args));
  const stored = { p42: null };
  const { calls, LX_DB } = fakeHost({ save_database: true, load_database: () => stored.p42 });
  assert.equal(await LX_DB.save('{"soc":[]}'), true);
  assert.equal(await LX_DB.save({ soc: [1] }), true);
  assert.deepEqual(calls.map(([c, a]) => [c, a.dataJson]), [['save_database', '{"soc":[]}'], ['save_database', '{"soc":[1]}']]);
  for (const [text, expected] of [[null, null], ['', null], ['{"lit":[]}', { lit: [] }], ['{broken', null]]) {
    stored.p42 = text;
    assert.deepEqual(await LX_DB.load(), expected, String(text));
  }
  assert.equal(logged.length, 1);
  assert.equal(logged[0][0], '[LX-Bridge] Erreur parsing database:');
});

test('LX_Keys reads and saves one key per service through the host', async () => {
  const { calls, LX_Keys } = fakeHost({ read_service_key: 'sk-ant-x', save_service_key: true });
  assert.equal(LX_Keys.available, true);
  assert.equal(await LX_Keys.read('anthropic'), 'sk-ant-x');
  assert.equal(await LX_Keys.save('openai', ''), true);
  assert.deepEqual(calls, [['read_service_key', { service: 'anthropic' }], ['save_service_key', { service: 'openai', key: '' }]]);
});

test('LX_AI carries a request and the service addresses through the host commands', async () => {
  const addresses = { anthropic: 'http://127.0.0.1:9/a' };
  const { calls, LX_AI } = fakeHost({ ai_request: { status: 429, body: '{"error":{}}' }, ai_endpoints_read: addresses, ai_endpoints_save: addresses });
  const headers = { 'Content-Type': 'application/json', 'x-api-key': 'k' };
  assert.deepEqual(await LX_AI.request({ service: 'anthropic', url: 'https://ignored', path: '/v1/messages', headers, body: '{}' }),
    { status: 429, text: '{"error":{}}' });
  assert.deepEqual(await LX_AI.readEndpoints(), addresses);
  assert.deepEqual(await LX_AI.saveEndpoints(addresses), addresses);
  assert.deepEqual(calls, [
    ['ai_request', { service: 'anthropic', path: '/v1/messages', headersJson: JSON.stringify(headers), body: '{}' }],
    ['ai_endpoints_read', {}],
    ['ai_endpoints_save', { endpointsJson: JSON.stringify(addresses) }],
  ]);
});

test('LX_Desktop saves the view as PDF, claims and shows reminders and sets the start at login through the host', async () => {
  const { calls, LX_Desktop } = fakeHost({ print_to_pdf: '/home/j/Téléchargements/rapport.pdf', reminders_claim: ['k2'], notify_show: true, autostart_read: false, autostart_set: true });
  assert.equal(LX_Desktop.available, true);
  assert.equal(await LX_Desktop.printToPdf('rapport.pdf'), '/home/j/Téléchargements/rapport.pdf');
  assert.deepEqual(await LX_Desktop.claimReminders('pA', ['k1', 'k2']), ['k2']);
  await LX_Desktop.notify({ id: 'n1', title: 'Audience demain', body: 'LIT-0001', target: { kind: 'lit' } });
  assert.equal(await LX_Desktop.startsAtLogin(), false);
  assert.equal(await LX_Desktop.setStartAtLogin(true), true);
  assert.deepEqual(calls, [
    ['print_to_pdf', { fileName: 'rapport.pdf' }],
    ['reminders_claim', { profileId: 'pA', keysJson: '["k1","k2"]' }],
    ['notify_show', { id: 'n1', title: 'Audience demain', body: 'LIT-0001' }],
    ['autostart_read', {}],
    ['autostart_set', { state: 'on' }],
  ]);
});

test('LX_Shared joins and asks the state through the host, and hears the host\'s lx-shared events until stopped', async () => {
  const calls = [];
  const events = new EventTarget();
  const { LX_Shared } = createHostFacades({
    invoke: async (command, args) => { calls.push([command, args]); return command === 'shared_join' ? { joined: true, records: 3 } : null; },
    profileId: () => 'p42', readDataUrl: null, events,
  });
  const settings = { profileId: 'pS', host: 'pg.interne', port: 5432, database: 'lexivo', user: 'juriste', password: 's3cret', author: 'Me Martin', create: false };
  assert.deepEqual(await LX_Shared.join(settings), { joined: true, records: 3 });
  assert.equal(await LX_Shared.status('pS'), null);
  assert.deepEqual(calls, [['shared_join', { ...settings, caFile: '' }], ['shared_status', { profileId: 'pS' }]]);
  const heard = [];
  const stop = LX_Shared.listen((detail) => heard.push(detail));
  events.dispatchEvent(new CustomEvent('lx-shared', { detail: { type: 'status', profileId: 'pS', online: true, pending: 0 } }));
  stop();
  events.dispatchEvent(new CustomEvent('lx-shared', { detail: { type: 'status', profileId: 'pS', online: false, pending: 2 } }));
  assert.deepEqual(heard, [{ type: 'status', profileId: 'pS', online: true, pending: 0 }]);
});

test('outside the host the facades answer without the host', async () => {
  const { LX_Files, LX_DB, LX_Keys, LX_Desktop, LX_Shared } = createInertFacades();
  assert.equal(LX_Shared.available, false);
  await assert.rejects(LX_Shared.join({}), { message: NO_HOST });
  assert.equal(await LX_Shared.status('pA'), null, 'no profile is shared outside the host');
  LX_Shared.listen(() => assert.fail('no event outside the host'))();
  assert.equal(LX_Desktop.available, false);
  for (const call of [() => LX_Desktop.printToPdf('a.pdf'), () => LX_Desktop.claimReminders('pA', []), () => LX_Desktop.notify({}),
    () => LX_Desktop.startsAtLogin(), () => LX_Desktop.setStartAtLogin(true)]) {
    await assert.rejects(call(), { message: NO_HOST });
  }
  assert.equal(LX_Keys.available, false);
  await assert.rejects(LX_Keys.save('openai', 'k'), { message: NO_HOST });
  assert.equal(LX_Files.available, false);
  assert.equal(LX_DB.available, false);
  assert.deepEqual(await LX_Files.list('LIT-0001'), []);
  assert.deepEqual(await LX_Files.stats(), { total_files: 0, total_size_bytes: 0 });
  assert.equal(await LX_DB.load(), null);
  assert.equal('pickFile' in LX_Files, false);
  for (const call of [() => LX_Files.save({ file: 1 }), () => LX_Files.read('a'), () => LX_Files.remove('a', 'b'),
    () => LX_Files.exportTo('a', 'b'), () => LX_Files.openFolder(), () => LX_DB.save('{}')]) {
    await assert.rejects(call(), { message: NO_HOST });
  }
});

// A host holding `counts[profileId]` parts per profile, named as records_open names them.
function partsHost(counts) {
  const calls = [];
  const held = new Map();
  const invoke = async (command, args) => {
    calls.push([command, args]);
    if (command === 'records_open') {
      const count = counts[args.profileId];
      if (count === undefined) return null;
      const parts = Array.from({ length: count }, (_, i) => `${args.reading}/${i}`);
      for (const token of parts) held.set(token, `{"part":"${args.profileId} ${token.split('/')[1]}"}`);
      return { seq: 7, parts };
    }
    // commands run in call order: a part asked for before the opening's answer is held by then
    await Promise.resolve();
    if (!held.has(args.token)) throw new Error('Records part not found: it was taken already or let go');
    const text = held.get(args.token);
    held.delete(args.token);
    return text;
  };
  return { calls, invoke };
}

test('LX_Records loads every part once, the first ones asked for with the opening, and takes the early load of its profile only', async () => {
  for (const count of [0, 1, PARTS_ASKED_AHEAD, PARTS_ASKED_AHEAD + 2]) {
    const { calls, invoke } = partsHost({ pA: count });
    const loaded = await createHostRecords(invoke).load('pA');
    assert.equal(loaded.seq, 7);
    assert.deepEqual(await Promise.all(loaded.parts), Array.from({ length: count }, (_, i) => `{"part":"pA ${i}"}`), String(count));
    const asked = calls.filter(([command]) => command === 'records_part').map(([, a]) => a.token.split('/')[1]);
    assert.deepEqual(asked.map(Number).sort((a, b) => a - b), Array.from({ length: Math.max(count, PARTS_ASKED_AHEAD) }, (_, i) => i));
    assert.equal(calls.findIndex(([command]) => command === 'records_open'), 0);
  }
  const { invoke } = partsHost({ pA: 1 });
  assert.equal(await createHostRecords(invoke).load('pB'), null, 'a profile without a store');

  let early = { profileId: 'pA', loading: Promise.resolve('early') };
  const take = () => { const taken = early; early = null; return taken; };
  const records = createHostRecords(partsHost({ pA: 1, pB: 1 }).invoke, take);
  assert.equal(await records.load('pA'), 'early');
  assert.notEqual(await records.load('pA'), 'early', 'taken once');
  early = { profileId: 'pA', loading: Promise.resolve('early') };
  assert.equal((await records.load('pB')).seq, 7);
  assert.equal(early, null, 'dropped by the load of another profile');
});

test('LX_Records maps to the records, blob and snapshot commands of the profile given', async () => {
  const { calls, LX_Records } = fakeHost({
    records_commit: { seq: 4 }, blob_put: true, blob_get: 'QUI=', blob_delete: true, blob_list: ['pj-1'],
    snapshots_list: [], snapshot_restore: true, load_database: '', data_folder_state: { writable: false, reason: 'Read-only file system' },
  });
  assert.equal(LX_Records.available, true);
  await LX_Records.commit('pA', '{"seq":4}');
  await LX_Records.blobPut('pA', 'pj-1', 'QUI=');
  assert.equal(await LX_Records.blobGet('pA', 'pj-1'), 'QUI=');
  await LX_Records.blobGetRange('pA', 'pj-1', 3, 6);
  await LX_Records.blobDelete('pA', 'pj-1');
  assert.deepEqual(await LX_Records.blobList('pA'), ['pj-1']);
  await LX_Records.snapshotsList('pA');
  await LX_Records.snapshotRestore('pA', '2026-03-10');
  assert.equal(await LX_Records.legacyLoad('pA'), null, 'an empty legacy file is no copy');
  assert.deepEqual(await LX_Records.dataFolderState(), { writable: false, reason: 'Read-only file system' });
  assert.deepEqual(calls, [
    ['records_commit', { profileId: 'pA', batchJson: '{"seq":4}' }],
    ['blob_put', { profileId: 'pA', id: 'pj-1', dataBase64: 'QUI=' }],
    ['blob_get', { profileId: 'pA', id: 'pj-1' }],
    ['blob_get', { profileId: 'pA', id: 'pj-1', offset: 3, length: 6 }],
    ['blob_delete', { profileId: 'pA', id: 'pj-1' }],
    ['blob_list', { profileId: 'pA' }],
    ['snapshots_list', { profileId: 'pA' }],
    ['snapshot_restore', { profileId: 'pA', id: '2026-03-10' }],
    ['load_database', { profileId: 'pA' }],
    ['data_folder_state', {}],
  ]);
  assert.equal(createInertFacades().LX_Records.available, false);
});

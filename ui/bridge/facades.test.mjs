import test from 'node:test';
import assert from 'node:assert/strict';
import { NO_HOST, createHostFacades, createInertFacades, currentProfileId, installStorageHook, isMirroredKey } from './facades.js';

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
  const store = (value) => ({ getItem: () => value });
  const failing = { getItem() { throw new Error('denied'); } };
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

test('outside the host the facades answer without the host', async () => {
  const { LX_Files, LX_DB, LX_Keys } = createInertFacades();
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

test('only profile database keys and lx1 are mirrored', () => {
  const cases = [['lxp-p1-data', true], ['lx1', true], ['x-data-y', true], ['lxp-p1-cnt', false], ['lxp-p1-pins', false],
    ['lx1-cnt', false], ['lx-theme', false], ['lx-last-pf', false], ['lxp-p1-db-illisible-1', false], ['lxp-p1-store', false]];
  for (const [key, mirrored] of cases) assert.equal(isMirroredKey(key), mirrored, key);
});

class FakeStorage {
  constructor(limit = Infinity) { this.map = new Map(); this.limit = limit; }
  setItem(key, value) {
    if (String(value).length > this.limit) throw new DOMException('full', 'QuotaExceededError');
    this.map.set(key, String(value));
  }
}

test('the hook mirrors after the store\'s write, even when that write throws, and lets the error through', () => {
  const proto = { setItem: FakeStorage.prototype.setItem };
  const local = Object.assign(Object.create(proto), { map: new Map(), limit: 10 });
  const session = Object.assign(Object.create(proto), { map: new Map(), limit: Infinity });
  const mirrored = [];
  installStorageHook(proto, local, (value) => { mirrored.push([value, local.map.get('lxp-p1-data')]); return Promise.resolve(true); });

  proto.setItem.call(local, 'lxp-p1-data', '{"a":1}');
  proto.setItem.call(local, 'lxp-p1-cnt', '{}');
  proto.setItem.call(session, 'lxp-p1-data', '{"s":1}');
  assert.throws(() => proto.setItem.call(local, 'lxp-p1-data', '{"big":"xxxxxxxxxxxx"}'), { name: 'QuotaExceededError' });
  assert.deepEqual(mirrored, [['{"a":1}', '{"a":1}'], ['{"big":"xxxxxxxxxxxx"}', '{"a":1}']]);
  assert.equal(local.map.get('lxp-p1-cnt'), '{}');
  assert.equal(session.map.get('lxp-p1-data'), '{"s":1}');
});

test('a failing mirror, rejected or thrown, never touches the save', async () => {
  for (const mirror of [() => Promise.reject(new Error('Cannot write database: read-only')), () => { throw new Error('gone'); }]) {
    const proto = { setItem: FakeStorage.prototype.setItem };
    const local = Object.assign(Object.create(proto), { map: new Map(), limit: Infinity });
    installStorageHook(proto, local, mirror);
    proto.setItem.call(local, 'lx1', '{"soc":[]}');
    assert.equal(local.map.get('lx1'), '{"soc":[]}');
  }
  await new Promise((resolve) => setImmediate(resolve));
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEFAULT_ENDPOINTS, ENDPOINTS_KEY, readEndpoints } from './endpoints.js';
import { createEndpointsStore } from './endpoints-store.js';
import { LEGACY_KEYS_KEY, createKeyStore } from './key-store.js';
import { memoryStoreWith } from '../records/fakes.mjs';

test('service addresses: stored ones when https or on this machine, the public ones otherwise', () => {
  const stored = JSON.stringify({
    anthropic: 'http://127.0.0.1:9911', openai: 'http://evil.example.com', google: 'https://proxy.interne.fr/gl', mistral: 'https://user:pw@x.fr',
  });
  assert.deepEqual(readEndpoints(stored), {
    anthropic: 'http://127.0.0.1:9911', openai: DEFAULT_ENDPOINTS.openai, google: 'https://proxy.interne.fr/gl', mistral: DEFAULT_ENDPOINTS.mistral,
  });
  assert.deepEqual(readEndpoints(null), DEFAULT_ENDPOINTS);
  assert.deepEqual(readEndpoints('{pas du json'), DEFAULT_ENDPOINTS);
});


function fakeVault({ failSave = false } = {}) {
  const items = new Map();
  return {
    items, available: true,
    read: async (s) => items.get(s) ?? null,
    save: async (s, k) => { if (failSave) throw new Error('Keyring: locked'); if (k) items.set(s, k); else items.delete(s); return true; },
  };
}

test('legacy keys move to the vault once, then the storage key is gone', async () => {
  const kv = memoryStoreWith({ [LEGACY_KEYS_KEY]: JSON.stringify({ anthropic: ' sk-ant-OLD ', openai: '', other: 'x' }), lx_ai_model: '{}' });
  const vault = fakeVault();
  const store = createKeyStore({ vault, kv });
  assert.deepEqual(await store.loadAll(), { anthropic: 'sk-ant-OLD' });
  assert.deepEqual([...vault.items], [['anthropic', 'sk-ant-OLD']]);
  assert.equal(kv.getItem(LEGACY_KEYS_KEY), null);
  assert.equal(kv.getItem('lx_ai_model'), '{}');
  assert.equal(store.persistent, true);
  assert.equal(store.keepsLegacyKeys(), false);
});

test('a failing vault keeps the legacy keys for the next start', async (t) => {
  t.mock.method(console, 'error', () => {});
  const kv = memoryStoreWith({ [LEGACY_KEYS_KEY]: '{"google":"AIzaOLD"}' });
  await createKeyStore({ vault: fakeVault({ failSave: true }), kv }).loadAll();
  assert.equal(kv.getItem(LEGACY_KEYS_KEY), '{"google":"AIzaOLD"}');
});

test('without a lasting store, keys live in memory only and the legacy ones stay for the next start', async () => {
  for (const vault of [null, { ...fakeVault(), available: false }]) {
    const kv = memoryStoreWith({ [LEGACY_KEYS_KEY]: '{"mistral":"abcdefghijklmnopqrstuvwxyz"}' });
    const store = createKeyStore({ vault, kv });
    assert.equal(store.persistent, false);
    assert.deepEqual(await store.loadAll(), { mistral: 'abcdefghijklmnopqrstuvwxyz' });
    assert.equal(kv.getItem(LEGACY_KEYS_KEY), '{"mistral":"abcdefghijklmnopqrstuvwxyz"}');
    assert.equal(store.keepsLegacyKeys(), true);
    assert.deepEqual(await createKeyStore({ vault, kv }).loadAll(), { mistral: 'abcdefghijklmnopqrstuvwxyz' }, 'found again after a reload');
  }
  const store = createKeyStore({ vault: null, kv: memoryStoreWith({}) });
  await store.loadAll();
  assert.equal(store.keepsLegacyKeys(), false);
  await store.save('openai', ' sk-NEW ');
  assert.equal(store.get('openai'), 'sk-NEW');
  await store.save('openai', '');
  assert.equal(store.get('openai'), '');
});

// The host's setting as the commands keep it: saved whole, read back with the defaults.
function fakeHostSetting({ saved = {}, failSave = false } = {}) {
  const host = { available: true, saved: { ...DEFAULT_ENDPOINTS, ...saved }, saves: [] };
  host.readEndpoints = async () => ({ ...host.saved });
  host.saveEndpoints = async (endpoints) => {
    if (failSave) throw new Error('Cannot save the service addresses: No space left on device');
    host.saves.push(endpoints);
    host.saved = { ...DEFAULT_ENDPOINTS, ...endpoints };
    return { ...host.saved };
  };
  return host;
}

test('in the application, addresses left in the web storage move to the host setting once', async (t) => {
  const kv = memoryStoreWith({ [ENDPOINTS_KEY]: JSON.stringify({ openai: 'http://127.0.0.1:9911/openai', google: 'http://evil.example', mistral: 'https://a:b@x.fr' }) });
  const host = fakeHostSetting({ saved: { anthropic: 'https://claude.interne.fr' } });
  const store = createEndpointsStore({ host, kv });
  const expected = { ...DEFAULT_ENDPOINTS, anthropic: 'https://claude.interne.fr', openai: 'http://127.0.0.1:9911/openai' };
  assert.deepEqual(await store.load(), expected);
  assert.deepEqual(host.saves, [expected]);
  assert.equal(kv.getItem(ENDPOINTS_KEY), null);
  assert.equal(store.get('openai'), 'http://127.0.0.1:9911/openai');
  // Nothing left to move: a later store only reads.
  await createEndpointsStore({ host, kv }).load();
  assert.equal(host.saves.length, 1);

  // A host that cannot save keeps the old value for the next start; the chat still gets the host's addresses.
  t.mock.method(console, 'error', () => {});
  const kept = memoryStoreWith({ [ENDPOINTS_KEY]: '{"openai":"https://llm.interne.fr"}' });
  assert.deepEqual(await createEndpointsStore({ host: fakeHostSetting({ failSave: true }), kv: kept }).load(), DEFAULT_ENDPOINTS);
  assert.equal(kept.getItem(ENDPOINTS_KEY), '{"openai":"https://llm.interne.fr"}');
  // An unreadable or refused old value is dropped without touching the host setting.
  const junk = memoryStoreWith({ [ENDPOINTS_KEY]: '{pas du json' });
  const untouched = fakeHostSetting();
  await createEndpointsStore({ host: untouched, kv: junk }).load();
  assert.deepEqual([untouched.saves, junk.getItem(ENDPOINTS_KEY)], [[], null]);
});

test('saving addresses: refused ones change nothing and are named in French; in a browser they stay in the web storage', async () => {
  const host = fakeHostSetting();
  const store = createEndpointsStore({ host, kv: memoryStoreWith({}) });
  await assert.rejects(store.save({ anthropic: 'http://127.0.0.1:1', google: 'http://llm.example.com' }),
    { message: /^Adresse refusée pour Google AI : utilisez une adresse https:\/\/… \(ou http:\/\/ sur cet ordinateur/ });
  assert.deepEqual(host.saves, []);
  assert.deepEqual(await store.load(), DEFAULT_ENDPOINTS);
  const saved = { ...DEFAULT_ENDPOINTS, mistral: 'https://mistral.interne.fr' };
  assert.deepEqual(await store.save({ mistral: 'https://mistral.interne.fr' }), saved);
  // A page drawn after the save gets the saved addresses, not those of the first load.
  assert.deepEqual(await store.load(), saved);

  const kv = memoryStoreWith({});
  const browser = createEndpointsStore({ host: null, kv });
  assert.equal(browser.inHost, false);
  await browser.save({ ...DEFAULT_ENDPOINTS, openai: 'http://localhost:8080/v' });
  assert.equal(JSON.parse(kv.getItem(ENDPOINTS_KEY)).openai, 'http://localhost:8080/v');
  assert.equal((await createEndpointsStore({ host: null, kv }).load()).openai, 'http://localhost:8080/v');
});

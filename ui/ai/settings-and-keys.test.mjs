import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEFAULT_ENDPOINTS, readEndpoints } from './endpoints.js';
import { LEGACY_KEYS_KEY, createKeyStore } from './key-store.js';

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

function memoryKv(entries) {
  const map = new Map(Object.entries(entries));
  return { map, getItem: (k) => (map.has(k) ? map.get(k) : null), removeItem: (k) => map.delete(k) };
}

function fakeVault({ failSave = false } = {}) {
  const items = new Map();
  return {
    items, available: true,
    read: async (s) => items.get(s) ?? null,
    save: async (s, k) => { if (failSave) throw new Error('Keyring: locked'); if (k) items.set(s, k); else items.delete(s); return true; },
  };
}

test('legacy keys move to the vault once, then the storage key is gone', async () => {
  const kv = memoryKv({ [LEGACY_KEYS_KEY]: JSON.stringify({ anthropic: ' sk-ant-OLD ', openai: '', other: 'x' }), lx_ai_model: '{}' });
  const vault = fakeVault();
  const store = createKeyStore({ vault, kv });
  assert.deepEqual(await store.loadAll(), { anthropic: 'sk-ant-OLD' });
  assert.deepEqual([...vault.items], [['anthropic', 'sk-ant-OLD']]);
  assert.equal(kv.getItem(LEGACY_KEYS_KEY), null);
  assert.equal(kv.getItem('lx_ai_model'), '{}');
  assert.equal(store.persistent, true);
});

test('a failing vault keeps the legacy keys for the next start', async (t) => {
  t.mock.method(console, 'error', () => {});
  const kv = memoryKv({ [LEGACY_KEYS_KEY]: '{"google":"AIzaOLD"}' });
  await createKeyStore({ vault: fakeVault({ failSave: true }), kv }).loadAll();
  assert.equal(kv.getItem(LEGACY_KEYS_KEY), '{"google":"AIzaOLD"}');
});

test('without the host, keys live in memory only', async () => {
  const kv = memoryKv({ [LEGACY_KEYS_KEY]: '{"mistral":"abcdefghijklmnopqrstuvwxyz"}' });
  const store = createKeyStore({ vault: null, kv });
  assert.equal(store.persistent, false);
  assert.deepEqual(await store.loadAll(), { mistral: 'abcdefghijklmnopqrstuvwxyz' });
  assert.equal(kv.getItem(LEGACY_KEYS_KEY), null);
  await store.save('openai', ' sk-NEW ');
  assert.equal(store.get('openai'), 'sk-NEW');
  await store.save('openai', '');
  assert.equal(store.get('openai'), '');
});

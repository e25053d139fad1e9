// The service keys: in the system's credential store through the host (`vault`, the
// bridge's LX_Keys), or only in memory for the session outside the host. Never written to
// the web view's storage: keys an earlier version left under LEGACY_KEYS_KEY move out once
// they are stored somewhere lasting; outside the host nothing is, so they stay where they are.
import { SERVICE_IDS } from './catalogue.js';

export const LEGACY_KEYS_KEY = 'lx_ai_keys';

function legacyKeys(kv) {
  let text = null;
  try {
    text = kv.getItem(LEGACY_KEYS_KEY);
  } catch {
    return null;
  }
  if (text === null) return null;
  let parsed = null;
  try {
    parsed = JSON.parse(text);
  } catch {
    parsed = null;
  }
  const keys = {};
  for (const service of SERVICE_IDS) {
    const key = parsed?.[service];
    if (typeof key === 'string' && key.trim()) keys[service] = key.trim();
  }
  return keys;
}

/**
 * `vault`: { available, read(service), save(service, key) } (host) or null; `kv`: the
 * key-value store holding the legacy keys. `persistent` tells whether keys outlive the session;
 * `keepsLegacyKeys()` whether legacy keys were read but left in place for want of a lasting store.
 */
export function createKeyStore({ vault, kv }) {
  const persistent = Boolean(vault?.available);
  const memory = new Map();
  let legacyKept = false;

  async function save(service, key) {
    const value = String(key ?? '').trim();
    if (persistent) await vault.save(service, value);
    if (value) memory.set(service, value);
    else memory.delete(service);
  }

  /**
   * Moves the legacy keys into the store; the storage key is removed only once every
   * key is stored in the keyring, so a failing keyring loses nothing (the move is tried
   * at the next start), and a session without one keeps them for the next start.
   */
  async function moveLegacyKeys() {
    const keys = legacyKeys(kv);
    if (keys === null) return;
    for (const [service, key] of Object.entries(keys)) await save(service, key);
    if (!persistent) {
      legacyKept = Object.keys(keys).length > 0;
      return;
    }
    kv.removeItem(LEGACY_KEYS_KEY);
  }

  /** Loads every service's key; resolves with { service: key } for those stored. */
  async function loadAll() {
    try {
      await moveLegacyKeys();
    } catch (err) {
      console.error('[LX] AI keys: move to the keyring failed:', err?.message ?? err);
    }
    if (persistent) {
      for (const service of SERVICE_IDS) {
        try {
          const key = await vault.read(service);
          if (typeof key === 'string' && key) memory.set(service, key);
        } catch (err) {
          console.error('[LX] AI keys: reading the keyring failed:', err?.message ?? err);
        }
      }
    }
    return Object.fromEntries(memory);
  }

  return { persistent, save, loadAll, get: (service) => memory.get(service) ?? '', keepsLegacyKeys: () => legacyKept };
}

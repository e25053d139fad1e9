// Where a profile's database text lives. It is written to its "-data" key (which the
// bridge mirrors to the host's database.json even when the write throws). When the
// key-value store is full, the text goes to the large store instead, the stale key is
// removed and a marker key records the move; a later save that fits moves it back.
import { env, profileKey } from './env.js';
import { MSG, guardKey, parseStored, setAside, tryWrite } from './kv.js';

const LARGE = 'idb';

export const MSG_RESTORED = 'Copie locale illisible ou introuvable : les données du profil ont été rechargées depuis la copie sur disque.';
export const MSG_LOST = 'Les données de ce profil sont introuvables dans le stockage du navigateur : rien ne sera enregistré pour ce profil.';

/** Small key telling that the profile's database text is held by the large store. */
export function storeMarkerKey(pid) {
  return `lxp-${pid}-store`;
}

const latestSave = new Map();

/** Saves a profile's database text; resolves with whether it is stored. Failures are told to the user. */
export function writeDatabaseText(pid, text) {
  const key = profileKey(pid, 'lx1');
  const seq = (latestSave.get(key) ?? 0) + 1;
  latestSave.set(key, seq);
  const outcome = tryWrite(key, text);
  if (outcome === 'ok') {
    leaveLargeStore(pid, key);
    return Promise.resolve(true);
  }
  if (outcome !== 'full' || !env.large) {
    env.notify(MSG[outcome], 'err');
    return Promise.resolve(false);
  }
  return env.large.put(key, text).then(
    () => {
      // A newer save may have found room in the key-value store meanwhile: it owns the layout.
      if (latestSave.get(key) === seq) {
        env.kv.removeItem(key);
        tryWrite(storeMarkerKey(pid), LARGE);
      }
      return true;
    },
    () => {
      env.notify(MSG.full, 'err');
      return false;
    },
  );
}

function leaveLargeStore(pid, key) {
  const marker = storeMarkerKey(pid);
  if (env.kv.getItem(marker) === null) return;
  env.kv.removeItem(marker);
  env.large?.remove(key).catch(() => {});
}

/**
 * Loads a profile's database value (null when the profile has none yet).
 * When its own copy is unreadable, or marked as moved but gone, the host's mirror
 * is the last good copy; without one the key refuses writes so nothing replaces it.
 */
export async function loadDatabaseValue(pid, accepts) {
  const key = profileKey(pid, 'lx1');
  let text = env.kv.getItem(key);
  if (text === null && env.large) text = await env.large.get(key).catch(() => null);
  const read = parseStored(text, accepts);
  const lost = read.value === null && env.kv.getItem(storeMarkerKey(pid)) !== null;
  if (read.unreadable !== undefined) setAside(key, read.unreadable);
  else if (!lost) return read.value;

  const fromHost = await loadHostCopy(accepts);
  if (fromHost !== null) {
    env.notify(MSG_RESTORED, 'ok');
    return fromHost;
  }
  if (lost) {
    guardKey(key);
    env.notify(MSG_LOST, 'err');
  }
  return null;
}

async function loadHostCopy(accepts) {
  const host = env.hostDb();
  if (!host?.available) return null;
  try {
    const value = await host.load();
    return value !== null && typeof value === 'object' && accepts(value) ? value : null;
  } catch {
    return null;
  }
}

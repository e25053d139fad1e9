// Moving a profile from the old layout (its whole database as one text) into its
// records store, once, when that store is still empty. Copies by preference: the
// host's database.json (every save was mirrored there, even those the web view
// refused, so it is at least as new), then the web view's current copy (the marker
// key tells whether the key-value store or the IndexedDB text store holds it), then
// the other one, then, for the first profile, the data kept from before profiles.
// An unreadable copy is set aside once (its original removed once the backup is
// safe); the old copies are removed only after the move is stored.
import { env, profileKey } from '../env.js';
import { isGuarded, parseStored, setAside } from '../kv.js';

const LEGACY_DB = 'lx1';
const LEGACY_SIDE_KEYS = ['lx1-cnt', 'lx1-act', 'lx1-pins'];
const EMPTY_DB_TEXT = '{"soc":[],"ctr":[],"lit":[],"cons":[]}';

export const storeMarkerKey = (pid) => `lxp-${pid}-store`;

/** True when the pre-profile keys hold records worth moving. */
export function hasLegacyData() {
  const text = env.kv.getItem(LEGACY_DB);
  return text !== null && text !== '' && text !== 'null' && text !== EMPTY_DB_TEXT;
}

const kvCopy = (key) => ({ key, read: async () => env.kv.getItem(key), drop: () => env.kv.removeItem(key) });
const largeCopy = (key) => ({
  key,
  read: async () => (env.large ? env.large.get(key).catch(() => null) : null),
  drop: () => env.large?.remove(key).catch(() => {}),
});

/** The old copies of profile `pid`, best first. */
export function oldCopies(pid, { first, hostLoad }) {
  const key = profileKey(pid, 'lx1');
  const own = [kvCopy(key), largeCopy(key)];
  if (env.kv.getItem(storeMarkerKey(pid)) !== null) own.reverse();
  const copies = [];
  if (hostLoad) copies.push({ key: null, read: () => hostLoad(pid).catch(() => null), drop: () => {} });
  copies.push(...own.map((c) => ({ ...c, counters: profileKey(pid, 'lx1-cnt') })));
  if (first && hasLegacyData()) copies.push({ ...kvCopy(LEGACY_DB), counters: 'lx1-cnt', legacy: true });
  return copies;
}

function setAsideOnce(copy, text) {
  setAside(copy.key, text);
  if (!isGuarded(copy.key)) copy.drop();
}

/**
 * The newest complete copy among `copies`: `{ copy, value }`, or null when none
 * holds a database. Unreadable copies on the way are set aside.
 */
export async function chooseCopy(copies, accepts) {
  for (const copy of copies) {
    const text = await copy.read();
    if (text === null || text === undefined || text === '') continue;
    const read = parseStored(typeof text === 'string' ? text : JSON.stringify(text), accepts);
    if (read.unreadable !== undefined) {
      if (copy.key) setAsideOnce(copy, read.unreadable);
      continue;
    }
    if (read.value !== null) return { copy, value: read.value };
  }
  return null;
}

/** After the move is stored: the old copies go; pre-profile activity and pins join the profile. */
export function dropOldCopies(pid, copies, chosen) {
  for (const copy of copies) if (!copy.legacy) copy.drop();
  env.kv.removeItem(storeMarkerKey(pid));
  env.kv.removeItem(profileKey(pid, 'lx1-cnt'));
  if (!chosen?.legacy) return;
  for (const base of ['lx1-act', 'lx1-pins']) {
    const text = env.kv.getItem(base);
    const target = profileKey(pid, base);
    if (text !== null && env.kv.getItem(target) === null) {
      try { env.kv.setItem(target, text); } catch { continue; }
    }
    env.kv.removeItem(base);
  }
  env.kv.removeItem(LEGACY_DB);
  env.kv.removeItem(LEGACY_SIDE_KEYS[0]);
}

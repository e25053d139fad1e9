// Profiles: the list under lx-profiles, the first start and activation.
// The profile screen and PIN pad build on pfAll/pfSave/pfActivate.
import { _pfActive, env, profileKey, setActiveProfile } from './env.js';
import { readStored, setAside, writeStored } from './kv.js';
import { forgetProfile, pfLoadData } from './storage.js';
import { recordsBackend } from './store/backend.js';
import { hasLegacyData } from './store/migration.js';

export const PF_COLORS = Object.freeze([
  '#2E7D52', '#C5963A', '#2E5090', '#8B5CF6', '#DC2626',
  '#059669', '#D97706', '#7C3AED', '#0891B2', '#BE185D',
]);

export const PF_MAX = 5;

// A user-timing measure per activation, read by the benches.
const ACTIVATION_MEASURE = 'lx-activation';

const activationListeners = [];
const choiceListeners = [];
const removalListeners = [];

/** Registers what runs once a profile's records are loaded (sidebar, redraws); gets the profile. */
export function pfOnActivate(listener) {
  activationListeners.push(listener);
}

/** Registers what runs once a profile is deleted, for data kept outside the records (gets its id). */
export function pfOnRemove(listener) {
  removalListeners.push(listener);
}

/** Registers what runs when start-up leaves the choice of profile to the user (the profile screen). */
export function pfOnChoose(listener) {
  choiceListeners.push(listener);
}

/** The profile list; an unreadable one counts as empty (its text is set aside first). */
export function pfAll() {
  const read = readStored('lx-profiles', Array.isArray);
  if (read.unreadable !== undefined) setAside('lx-profiles', read.unreadable);
  return read.value ?? [];
}

export function pfSave(list) {
  const text = JSON.stringify(list);
  if (!writeStored('lx-profiles', text)) return false;
  saveHostCopy(text).catch((err) => {
    console.error('[LX] copie de la liste des profils', err);
    env.notify(MSG_COPY_FAILED(err), 'err');
  });
  return true;
}

const MSG_COPY_FAILED = (err) => `La liste des profils n'a pas pu être enregistrée dans le dossier de données : ${String(err?.message ?? err)}`;

// The host keeps its own copy of the list on disk: the web view writes local storage lazily,
// so a program killed just after a change could lose the list, and with it the way to the
// profiles' records.
const hostCopy = () => recordsBackend()?.profileList ?? null;

async function saveHostCopy(text) {
  await hostCopy()?.save(text);
}

/**
 * The list to start with: local storage's, or the host's copy when local storage lost it.
 * A copy that differs from a list still at hand is brought up to date, without waiting.
 */
async function startingList() {
  const list = pfAll();
  const copy = hostCopy();
  if (!copy) return list;
  if (list.length === 0) {
    const kept = await copy.read().catch((err) => {
      console.error('[LX] copie de la liste des profils', err);
      return null;
    });
    if (Array.isArray(kept) && kept.length) {
      writeStored('lx-profiles', JSON.stringify(kept));
      return kept;
    }
    return list;
  }
  const text = JSON.stringify(list);
  copy.read()
    .then((kept) => (JSON.stringify(kept) === text ? null : copy.save(text)))
    // a read-only data folder refuses it; the list in local storage still serves
    .catch((err) => console.error('[LX] copie de la liste des profils', err));
  return list;
}

/**
 * Start-up decision. Resolves with the id of the profile it activated, or null when
 * the profile screen has to let the user choose (several profiles, or a PIN).
 */
export async function pfInit() {
  const list = await startingList();
  if (list.length === 0) {
    const legacy = hasLegacyData();
    const profile = {
      id: pfNewId(list),
      name: legacy ? 'Mon profil' : 'Profil 1',
      role: 'Juriste',
      color: PF_COLORS[0],
      pin: '',
    };
    pfSave([profile]);
    // The pre-profile data moves into it while it loads (retried at each start until stored).
    await pfActivate(profile.id, { fresh: !legacy });
    return profile.id;
  }
  if (list.length === 1 && !list[0].pin) {
    await pfActivate(list[0].id);
    return list[0].id;
  }
  for (const listener of choiceListeners) listener();
  return null;
}

/**
 * Identifier of a new profile: "p" + the creation time in milliseconds, moved on
 * by a millisecond while taken (two profiles made within one tick, or a clock set back).
 */
export function pfNewId(list, now = env.now()) {
  let t = now;
  while (list.some((p) => p.id === `p${t}`)) t += 1;
  return `p${t}`;
}

/**
 * Deletes a profile: its pending saves, every key "lxp-<id>-…" (and its old database
 * text in the large store, its browser records store), then its place in the list.
 * When it was the active profile, none is active any more, so nothing of it can be
 * saved back. Returns whether it was active.
 */
export function pfRemove(id) {
  const prefix = `lxp-${id}-`;
  const keys = [];
  for (let i = 0; i < env.kv.length; i++) {
    const key = env.kv.key(i);
    if (key?.startsWith(prefix)) keys.push(key);
  }
  forgetProfile(id);
  for (const key of keys) env.kv.removeItem(key);
  env.large?.remove(profileKey(id, 'lx1')).catch(() => {});
  pfSave(pfAll().filter((p) => p.id !== id));
  for (const listener of removalListeners) {
    try {
      listener(id);
    } catch (err) {
      console.error('[LX] pfRemove', err);
    }
  }
  const wasActive = _pfActive === id;
  if (wasActive) setActiveProfile(null);
  return wasActive;
}

/** Makes a profile active: remembers it, loads its records (none for a `fresh` one), then runs the activation listeners. */
export async function pfActivate(id, { fresh = false } = {}) {
  const started = performance.now();
  setActiveProfile(id);
  writeStored('lx-last-pf', id);
  await pfLoadData({ fresh });
  if (_pfActive !== id) return;
  const profile = pfAll().find((p) => p.id === id);
  for (const listener of activationListeners) {
    try {
      listener(profile);
    } catch (err) {
      console.error('[LX] pfActivate', err);
    }
  }
  // what the benches read: records loaded and every activation listener run
  performance.measure(ACTIVATION_MEASURE, { start: started });
}

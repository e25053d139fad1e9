// Profiles: the list under lx-profiles, the first start and activation.
// The profile screen and PIN pad build on pfAll/pfSave/pfActivate.
import { _pfActive, env, setActiveProfile } from './env.js';
import { readStored, setAside, writeStored } from './kv.js';
import { hasLegacyData, pfLoadData, pfMigrate } from './storage.js';

export const PF_COLORS = Object.freeze([
  '#2E7D52', '#C5963A', '#2E5090', '#8B5CF6', '#DC2626',
  '#059669', '#D97706', '#7C3AED', '#0891B2', '#BE185D',
]);

const activationListeners = [];

/** Registers what runs once a profile's records are loaded (sidebar, redraws); gets the profile. */
export function pfOnActivate(listener) {
  activationListeners.push(listener);
}

/** The profile list; an unreadable one counts as empty (its text is set aside first). */
export function pfAll() {
  const read = readStored('lx-profiles', Array.isArray);
  if (read.unreadable !== undefined) setAside('lx-profiles', read.unreadable);
  return read.value ?? [];
}

export function pfSave(list) {
  return writeStored('lx-profiles', JSON.stringify(list));
}

/**
 * Start-up decision. Resolves with the id of the profile it activated, or null when
 * the profile screen has to let the user choose (several profiles, or a PIN).
 */
export async function pfInit() {
  const list = pfAll();
  if (list.length === 0) {
    const legacy = hasLegacyData();
    const profile = {
      id: `p${env.now()}`,
      name: legacy ? 'Mon profil' : 'Profil 1',
      role: 'Juriste',
      color: PF_COLORS[0],
      pin: '',
    };
    pfSave([profile]);
    if (legacy) await pfMigrate(profile.id);
    await pfActivate(profile.id);
    return profile.id;
  }
  if (list.length === 1 && !list[0].pin) {
    await pfActivate(list[0].id);
    return list[0].id;
  }
  return null;
}

/** Makes a profile active: remembers it, loads its records, then runs the activation listeners. */
export async function pfActivate(id) {
  setActiveProfile(id);
  writeStored('lx-last-pf', id);
  await pfLoadData();
  if (_pfActive !== id) return;
  const profile = pfAll().find((p) => p.id === id);
  for (const listener of activationListeners) {
    try {
      listener(profile);
    } catch (err) {
      console.error('[LX] pfActivate', err);
    }
  }
}

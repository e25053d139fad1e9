// What the records layer reaches outside itself, injectable so node tests can run it:
// the key-value store, the old large-text store (read when a profile moves to its
// records store), the records store (null: the host's or IndexedDB, see
// store/backend.js), the user notifier, the page on display and the clock. Also the
// active profile, which the bridge script reads as a page global.
import { createIdbTextStore } from './large-store.js';

const pendingNotes = [];

export const env = {
  kv: globalThis.localStorage ?? null,
  large: globalThis.indexedDB ? createIdbTextStore(globalThis.indexedDB) : null,
  records: null,
  // `{ lasting: true }`: a notice that stays until closed, for what the user must not miss
  notify: (...note) => pendingNotes.push(note),
  pageOnDisplay: () => '',
  now: () => Date.now(),
};

/**
 * Replaces parts of the environment. The frame wires `notify` to its toast;
 * messages raised before that (start-up reads) are delivered at that moment.
 */
export function configureRecords(parts) {
  Object.assign(env, parts);
  if (parts.notify) {
    for (const note of pendingNotes.splice(0)) parts.notify(...note);
  }
}

/** Identifier of the profile whose records are in memory, or null. */
export let _pfActive = null;

export function setActiveProfile(id) {
  _pfActive = id || null;
  globalThis._pfActive = _pfActive;
  changeAuthor = null;
}

/** Who signs this machine's journal lines and dispute histories: the name given when joining a shared profile; null on a local one. */
export let changeAuthor = null;

/** Sets the active profile's author (a shared profile's, once the host has named it). */
export function setChangeAuthor(name) {
  changeAuthor = typeof name === 'string' && name.trim() ? name.trim() : null;
}

const PROFILE_KEYS = { 'lx1': 'data', 'lx1-cnt': 'cnt', 'lx1-act': 'act', 'lx1-pins': 'pins', 'lx1-refused': 'refused' };

/** Key of a profile datum: the active profile's own key, or the legacy base key while none is active. */
export function pfDataKey(base) {
  return _pfActive ? profileKey(_pfActive, base) : base;
}

/** Key of a datum of a given profile. */
export function profileKey(pid, base) {
  return `lxp-${pid}-${PROFILE_KEYS[base]}`;
}

// The active profile's records in memory (DB, CNT), how they are loaded, saved and
// pinned, and the move of pre-profile data into the first profile.
import { _pfActive, env, pfDataKey, profileKey } from './env.js';
import { COLLECTIONS, KINDS, copyDatabase, counterFloor, takeRef } from './model.js';
import { readStored, setAside, writeStored } from './kv.js';
import { loadDatabaseValue, writeDatabaseText } from './databaseText.js';
import { loadActivity, logActivity } from './activity.js';

export const MSG_BUSY = 'Enregistrement impossible pendant le chargement du profil.';
const EMPTY_DB_TEXT = '{"soc":[],"ctr":[],"lit":[],"cons":[]}';
const LEGACY_SIDE_KEYS = ['lx1-cnt', 'lx1-act', 'lx1-pins'];

const preloadDb = () => globalThis._PRELOAD_DB ?? JSON.parse(EMPTY_DB_TEXT);
const preloadCnt = () => globalThis._PRELOAD_CNT ?? { s: 1, c: 1, l: 1, k: 1 };

/** The active profile's database (soc, ctr, lit, cons, and _notes/_journal once used). */
export let DB = copyDatabase(preloadDb());
/** The next reference number of each kind: s, c, l, k. */
export let CNT = { ...preloadCnt() };

/** Replace the whole database (import, reset). */
export function setDB(db) {
  DB = db;
}

export function setCNT(cnt) {
  CNT = cnt;
}

/** Next reference of a kind ("soc", "ctr", "lit", "cons"), taken from CNT. */
export function nextRef(kind) {
  return takeRef(CNT, kind);
}

const isObject = (v) => typeof v === 'object' && v !== null && !Array.isArray(v);
export const isDatabaseShape = (v) => isObject(v) && COLLECTIONS.every((k) => v[k] === undefined || Array.isArray(v[k]));
const isCounter = (n) => Number.isInteger(n) && n >= 1;

/**
 * Counters for a loaded database. A stored dispute counter below the preloaded one
 * brings back all preloaded counters. A member that is missing or not a counter
 * (the whole object when absent or unreadable) continues after the highest reference
 * of its collection, so a reference already in use is never made again.
 */
function countersFor(db, stored) {
  const preload = preloadCnt();
  if (isCounter(stored?.l) && stored.l < preload.l) return { cnt: { ...preload }, reset: true };
  const cnt = { ...stored };
  for (const kind of COLLECTIONS) {
    const member = KINDS[kind].counter;
    if (!isCounter(cnt[member])) cnt[member] = Math.max(preload[member], counterFloor(db, kind));
  }
  return { cnt, reset: false };
}

function readChecked(key, accepts) {
  const read = readStored(key, accepts);
  if (read.unreadable !== undefined) setAside(key, read.unreadable);
  return read.value ?? null;
}

function adopt(dbValue) {
  DB = copyDatabase(dbValue ?? preloadDb());
  const cntKey = pfDataKey('lx1-cnt');
  const { cnt, reset } = countersFor(DB, readChecked(cntKey, isObject));
  CNT = cnt;
  if (reset) writeStored(cntKey, JSON.stringify(CNT));
  loadActivity();
}

let loadsInProgress = 0;

/**
 * Loads the active profile's database, counters and activity log. A profile made
 * a moment ago (`fresh`) has no stored records anywhere: nothing is looked up.
 */
export async function pfLoadData({ fresh = false } = {}) {
  const pid = _pfActive;
  if (!pid) return pfLoadLegacy();
  loadsInProgress += 1;
  try {
    const value = fresh ? null : await loadDatabaseValue(pid, isDatabaseShape);
    // A later activation owns memory now; dropping this result keeps its records apart.
    if (_pfActive === pid) adopt(value);
  } finally {
    loadsInProgress -= 1;
  }
}

/** Before the first activation: the pre-profile keys, so pages have something to draw. */
export function pfLoadLegacy() {
  adopt(readChecked('lx1', isDatabaseShape));
}

function pageLabel() {
  return `Modif. ${String(env.pageOnDisplay() ?? '').replace(/^page-/, '')}`;
}

/**
 * Saves the active profile's DB and CNT and logs the activity. The key-value writes
 * are done on return; the promise (which callers may ignore) tells whether everything
 * is stored, which for a database too large for that store means the large store too.
 */
const persistListeners = [];

/** Registers what runs after each save of the active profile (e.g. indexing new attachments); gets the save's promise. */
export function onPersist(listener) {
  persistListeners.push(listener);
}

export function persist() {
  const pid = _pfActive;
  if (!pid) return Promise.resolve(false);
  if (loadsInProgress > 0) {
    env.notify(MSG_BUSY, 'err');
    return Promise.resolve(false);
  }
  const saved = writeDatabaseText(pid, JSON.stringify(DB));
  const counted = writeStored(profileKey(pid, 'lx1-cnt'), JSON.stringify(CNT));
  logActivity(pageLabel());
  const done = saved.then((ok) => ok && counted);
  for (const listener of persistListeners) {
    try { listener(done); } catch (err) { console.error('[LX] onPersist', err); }
  }
  return done;
}

/** The pinned dispute references of the active profile. */
export function pinsRead() {
  return readChecked(pfDataKey('lx1-pins'), Array.isArray) ?? [];
}

/** Pins or unpins a dispute; returns whether it is pinned afterwards (unchanged when the write failed). */
export function pinsToggle(ref) {
  const pins = pinsRead();
  const wasPinned = pins.includes(ref);
  const next = wasPinned ? pins.filter((r) => r !== ref) : [...pins, ref];
  const written = writeStored(pfDataKey('lx1-pins'), JSON.stringify(next));
  return written ? !wasPinned : wasPinned;
}

/** True when the pre-profile keys hold records worth moving. */
export function hasLegacyData() {
  const text = env.kv.getItem('lx1');
  return text !== null && text !== '' && text !== 'null' && text !== EMPTY_DB_TEXT;
}

/**
 * Moves the pre-profile data into profile `pid`; resolves with whether anything was
 * moved. The old keys are removed only once every copy is stored.
 */
export async function pfMigrate(pid) {
  if (!hasLegacyData()) return false;
  if (!(await writeDatabaseText(pid, env.kv.getItem('lx1')))) return false;
  const present = LEGACY_SIDE_KEYS.filter((base) => env.kv.getItem(base) !== null);
  const copied = present.every((base) => writeStored(profileKey(pid, base), env.kv.getItem(base)));
  if (copied) for (const base of ['lx1', ...present]) env.kv.removeItem(base);
  return true;
}

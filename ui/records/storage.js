// The active profile's records in memory (DB, CNT), how they are loaded from the
// profile's records store (moved there from the old layout the first time) and
// saved to it, and the pinned disputes.
import { _pfActive, env, pfDataKey } from './env.js';
import { COLLECTIONS, KINDS, copyDatabase, counterFloor, isCounter, takeRef } from './model.js';
import { readStored, setAside, writeStored } from './kv.js';
import { loadActivity, logActivity } from './activity.js';
import { recordsBackend } from './store/backend.js';
import { assemble } from './store/entries.js';
import { createSaver } from './store/saver.js';
import { loadedRecords } from './store/known-texts.js';
import { chooseCopy, dropOldCopies, oldCopies } from './store/migration.js';
import { base64Pieces, newItemId, referencedBlobIds } from './store/attachment-data.js';
import { recoveryNotice } from './store/recovery-notice.js';

export const MSG_BUSY = 'Enregistrement impossible pendant le chargement du profil.';
export const MSG_NO_STORE = "Enregistrement impossible : ce navigateur n'offre aucun stockage durable pour les données du profil.";
export const MSG_UNREADABLE = "Les données enregistrées de ce profil n'ont pas pu être lues : rien ne sera enregistré pour ne pas les écraser. Restaurez une sauvegarde automatique depuis « Données & Export ».";
export const MSG_MOVE_FAILED = "Les données de ce profil n'ont pas pu être reprises dans le nouveau stockage : elles restent affichées, ne sont pas effacées et une nouvelle tentative aura lieu au prochain démarrage. Rien ne sera enregistré d'ici là.";
export const MSG_READ_ONLY = (reason) => `Modification refusée : Lexivo est ouvert en lecture seule, car son dossier de données ne peut pas être écrit (${reason}). Rien n'est enregistré.`;
export const READ_ONLY_NOTICE = (reason) => `Lecture seule — le dossier de données de Lexivo ne peut pas être écrit (${reason}). Vos dossiers restent consultables, mais aucune modification ne sera enregistrée. Libérez de l'espace ou rendez le dossier modifiable, puis relancez Lexivo.`;
const EMPTY_DB_TEXT = '{"soc":[],"ctr":[],"lit":[],"cons":[]}';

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

/** Next reference of a kind ("soc", "ctr", "lit", "cons"), taken from CNT; never one DB already holds. */
export function nextRef(kind) {
  return takeRef(CNT, kind, DB[kind]);
}

const isObject = (v) => typeof v === 'object' && v !== null && !Array.isArray(v);
export const isDatabaseShape = (v) => isObject(v) && COLLECTIONS.every((k) => v[k] === undefined || Array.isArray(v[k]));

/**
 * Counters for a loaded database. A stored dispute counter below the preloaded one
 * brings back all preloaded counters. A member that is missing or not a counter
 * (the whole object when absent or unreadable) continues after the highest reference
 * of its collection, so a reference already in use is never made again.
 */
function countersFor(db, stored) {
  const preload = preloadCnt();
  if (isCounter(stored?.l) && stored.l < preload.l) return { cnt: { ...preload }, reset: true };
  const cnt = { ...(isObject(stored) ? stored : {}) };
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

function withCollections(db) {
  for (const kind of COLLECTIONS) if (!Array.isArray(db[kind])) db[kind] = [];
  return db;
}

// One saver per profile that saved or loaded; the active profile's is `savers.get(_pfActive)`.
const savers = new Map();

const saverDeps = () => ({ backend: recordsBackend(), notify: env.notify, now: env.now });

/**
 * The profile's store as loaded: `{ seq, texts, get(key), records, recovery }`, or null when it has none yet
 * (`recovery`: what the host repaired when it opened the store, see store/recovery-notice.js).
 * The host's backend gives the values with their texts; IndexedDB gives texts, parsed on demand.
 * Each record is noted with its text as it is parsed (`records`), to be bound to it after the load.
 */
async function readStore(backend, pid) {
  const records = loadedRecords();
  const loaded = await backend.load(pid, records.know);
  if (!loaded) return null;
  const { seq, texts, values, recovery = null } = loaded;
  if (values) return { seq, texts, get: (key) => values[key], records, recovery };
  const parsed = (key) => {
    const text = texts.get(key);
    if (text === undefined) return undefined;
    const value = JSON.parse(text);
    records.know(key, value, text);
    return value;
  };
  return { seq, texts, get: parsed, records, recovery };
}

/**
 * The profile's records: from its store, or moved there from the old layout.
 * Resolves with `{ db, cnt, saver }`; a profile whose records could not be taken gets
 * a saver that refuses, so nothing empty is ever saved over them.
 */
async function openProfile(pid, { fresh }) {
  const backend = recordsBackend();
  const readOnly = await dataFolderReadOnly();
  if (readOnly !== null) return openReadOnly(pid, backend, readOnly);
  if (fresh && backend) return { db: null, storedCnt: null, saver: createSaver(pid, { seq: 0, texts: new Map() }, saverDeps()) };
  if (!backend) return moveFromOldLayout(pid, null);
  let store;
  try {
    store = await readStore(backend, pid);
  } catch (err) {
    console.error('[LX] chargement du profil', err);
    env.notify(MSG_UNREADABLE, 'err', { lasting: true });
    return { db: null, storedCnt: null, saver: refusingSaver(pid, MSG_UNREADABLE) };
  }
  if (store) {
    if (store.recovery) env.notify(recoveryNotice(store.recovery, (key) => store.get(key)?.ref ?? null), 'err', { lasting: true });
    const { db, cnt } = assemble(store.get, store.texts.keys());
    return { db, storedCnt: cnt, saver: createSaver(pid, { ...store, db }, saverDeps()), stored: true, records: store.records };
  }
  return moveFromOldLayout(pid, backend);
}

/**
 * A data folder the host cannot write: the stored records are shown as they are and every
 * save is refused with the reason. Nothing is moved, bound for later saves or tidied.
 */
async function openReadOnly(pid, backend, reason) {
  const saver = refusingSaver(pid, MSG_READ_ONLY(reason));
  try {
    const store = await readStore(backend, pid);
    if (!store) return { db: null, storedCnt: null, saver };
    const { db, cnt } = assemble(store.get, store.texts.keys());
    return { db, storedCnt: cnt, saver };
  } catch (err) {
    console.error('[LX] chargement du profil', err);
    env.notify(MSG_UNREADABLE, 'err', { lasting: true });
    return { db: null, storedCnt: null, saver };
  }
}

/** Why the records store cannot be written for this whole run (the host's data folder is read-only), or null. */
export function dataFolderReadOnly() {
  return Promise.resolve(recordsBackend()?.readOnlyReason?.() ?? null);
}

function refusingSaver(pid, message) {
  return createSaver(pid, { seq: 0, texts: new Map() }, saverDeps(), message);
}

/** Without a records store the old copy is still shown, and saves are refused. */
async function moveFromOldLayout(pid, backend) {
  const first = (readStored('lx-profiles', Array.isArray).value ?? [])[0]?.id === pid;
  const copies = oldCopies(pid, { first, hostLoad: backend?.legacyLoad });
  const chosen = await chooseCopy(copies, isDatabaseShape);
  const saver = backend ? createSaver(pid, { seq: 0, texts: new Map() }, saverDeps()) : refusingSaver(pid, MSG_NO_STORE);
  if (!chosen) return { db: null, storedCnt: null, saver };
  const db = withCollections(chosen.value);
  const { cnt } = countersFor(db, readChecked(chosen.copy.counters, isObject));
  if (!backend) return { db, storedCnt: cnt, saver };
  if (!(await saver.request(db, cnt))) {
    env.notify(MSG_MOVE_FAILED, 'err');
    return { db, storedCnt: cnt, saver: refusingSaver(pid, MSG_MOVE_FAILED) };
  }
  dropOldCopies(pid, copies, chosen.copy);
  return { db, storedCnt: cnt, saver, stored: true };
}

/** Bytes no record refers to any more (an attachment removed, a save cut short) are removed. */
async function removeOrphanBlobs(pid) {
  const backend = recordsBackend();
  try {
    const listed = await backend.blobList(pid);
    if (_pfActive !== pid) return;
    const used = referencedBlobIds(DB);
    for (const id of listed) if (!used.has(id)) await backend.blobDelete(pid, id);
  } catch (err) {
    console.error('[LX] pièces jointes orphelines', err);
  }
}

let loadsInProgress = 0;
// Each load's records are bound to their texts until a later load replaces them.
let loadsStarted = 0;
let bindings = 0; // loads whose records are being bound

/**
 * Loads the active profile's database, counters and activity log. A profile made
 * a moment ago (`fresh`) has no stored records anywhere: nothing is looked up.
 */
export async function pfLoadData({ fresh = false } = {}) {
  const pid = _pfActive;
  if (!pid) return pfLoadLegacy();
  loadsInProgress += 1;
  const load = ++loadsStarted;
  try {
    await savers.get(pid)?.flush();
    const opened = await openProfile(pid, { fresh });
    // A later activation owns memory now; dropping this result keeps its records apart.
    if (_pfActive !== pid) return;
    savers.set(pid, opened.saver);
    DB = withCollections(opened.db ?? copyDatabase(preloadDb()));
    const { cnt, reset } = countersFor(DB, opened.storedCnt);
    CNT = cnt;
    loadActivity();
    if (reset) opened.saver.request(DB, CNT);
    if (opened.stored) removeOrphanBlobs(pid);
    if (opened.records) {
      bindings += 1;
      opened.records.bindInSlices({ wanted: () => loadsStarted === load })
        .then((bound) => { if (bound) opened.saver.verify(); })
        .catch((err) => console.error('[LX] textes des fiches', err))
        .finally(() => { bindings -= 1; });
    }
  } finally {
    loadsInProgress -= 1;
  }
}

/** Before the first activation: the pre-profile keys, so pages have something to draw. */
export function pfLoadLegacy() {
  DB = copyDatabase(readChecked('lx1', isDatabaseShape) ?? preloadDb());
  CNT = countersFor(DB, readChecked('lx1-cnt', isObject)).cnt;
  loadActivity();
}

function pageLabel() {
  return `Modif. ${String(env.pageOnDisplay() ?? '').replace(/^page-/, '')}`;
}

const persistListeners = [];

/** Registers what runs after each save of the active profile (e.g. indexing new attachments); gets the save's promise. */
export function onPersist(listener) {
  persistListeners.push(listener);
}

/**
 * Saves the active profile's DB and CNT: cheap to call, the save itself is
 * coalesced with the others (see store/saver.js). The promise tells whether
 * everything is stored; a failure has been told to the user. `lazy` is for
 * bookkeeping that can wait to ride on the next save (journal, consultations).
 * `changed`: the records the action changed in place (none for one that only adds or
 * removes records), so a save made while a load's records are bound stays short.
 * `undo` takes the action back when the save is refused, before any later save reads
 * the records, so a refused change never rides on the next one (see records/changes.js).
 */
export function persist({ lazy = false, changed, undo = null } = {}) {
  const pid = _pfActive;
  const refused = () => {
    undo?.();
    return Promise.resolve(false);
  };
  if (!pid) return refused();
  if (loadsInProgress > 0) {
    env.notify(MSG_BUSY, 'err');
    return refused();
  }
  if (lazy !== true) logActivity(pageLabel());
  const done = savers.get(pid).request(DB, CNT, { lazy: lazy === true, changed: Array.isArray(changed) ? changed : null, undo });
  for (const listener of persistListeners) {
    try { listener(done); } catch (err) { console.error('[LX] onPersist', err); }
  }
  return done;
}

/**
 * True while the records are compared with their stored texts: bound after a load, or
 * compared by a save of the active profile (see store/known-texts.js and store/saver.js).
 */
export function recordsBeingCompared() {
  return bindings > 0 || savers.get(_pfActive)?.comparing === true;
}

/** Resolves once every pending save of every profile is done. */
export function flushSaves() {
  return Promise.all([...savers.values()].map((s) => s.flush())).then(() => true);
}

globalThis.__LX_FLUSH__ = flushSaves;

/** A deleted profile: pending saves are dropped and its browser store emptied after any save under way. */
export async function forgetProfile(pid) {
  const saver = savers.get(pid);
  savers.delete(pid);
  await saver?.cancel();
  await recordsBackend()?.dropProfile(pid).catch((err) => console.error('[LX] suppression du profil', err));
}

/** The attachment bytes of the active profile: base64 text, or null when missing. */
export function readBlob(id) {
  const pid = _pfActive;
  const backend = recordsBackend();
  if (!pid || !backend) return Promise.resolve(null);
  return backend.blobGet(pid, id).catch((err) => {
    console.error('[LX] lecture pièce jointe', id, err);
    return null;
  });
}

/**
 * The same bytes as base64 pieces of `pieceBytes` bytes (see base64Pieces). Inside the host
 * each piece crosses on its own, so a large file never holds the page for long; a store
 * that cannot read pieces gives the whole text, cut. Throws when the bytes are missing.
 */
export async function* readBlobPieces(id, pieceBytes) {
  const pid = _pfActive;
  const backend = recordsBackend();
  const missing = () => new Error(`Blob not found: ${id}`);
  if (!pid || !backend) throw missing();
  if (!backend.blobGetRange) {
    const whole = await backend.blobGet(pid, id);
    if (whole === null) throw missing();
    yield* base64Pieces(whole, pieceBytes);
    return;
  }
  const pieceChars = (pieceBytes / 3) * 4;
  for (let offset = 0; ; offset += pieceBytes) {
    const piece = await backend.blobGetRange(pid, id, offset, pieceBytes);
    if (piece === null) throw missing();
    if (piece) yield piece;
    // a short or padded piece is the file's last
    if (piece.length < pieceChars || piece.endsWith('=')) return;
  }
}

/**
 * Inside the host, the active profile's backup files written and read without holding
 * the attachments' bytes: `storedIds()` lists the attachments whose bytes are in the
 * store; `write(fileName, text, marker)` has the host write `text` with each marker
 * replaced by those bytes and resolves with the path; `keep(base64)` stores bytes read
 * from a backup under a new id and resolves with it; `read(id)` gives them back.
 * Null outside the host.
 */
export function backupFiles() {
  const pid = _pfActive;
  const backend = recordsBackend();
  if (!pid || !backend?.backupExport) return null;
  return {
    storedIds: () => backend.blobList(pid),
    write: (fileName, text, marker) => backend.backupExport(pid, fileName, text, marker),
    async keep(base64) {
      const id = newItemId(env.now());
      await backend.blobPut(pid, id, base64);
      return id;
    },
    read: (id) => backend.blobGet(pid, id),
  };
}

/** The host's automatic snapshots of the active profile, or null outside the host. */
export const snapshotStore = () => recordsBackend()?.snapshots ?? null;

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

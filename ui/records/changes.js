// The one door through which records change. A dialog's save, a row's delete, a card
// moved on the board, an attachment, an event, an import: each is applied to DB here,
// saved through `persist`, and when the save is refused taken back (itself only, before
// any later save reads the records) while the storage layer tells the user why. The
// caller gets the outcome and announces a success only then. Records are addressed by
// their stored identity (`recordKey`), never by a position that shifts under them.
// Pages that draw records listen with `onRecordsChanged`; changes made elsewhere
// (another window, a shared server) come in through `applyChangesFromElsewhere` and
// reach the listeners the same way, with origin 'elsewhere'.
import { CNT, DB, nextRef, persist, pinsRead, pinsToggle, setCNT, setDB } from './storage.js';
import { bindRecordId, recordId, recordKey as entryKey } from './store/entries.js';
import { KINDS } from './model.js';
import { HIST_MAX, addHistEntry } from './journal.js';
import { changeAuthor } from './env.js';

const isRecord = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// ---- identity ----------------------------------------------------------------

/** The record's stored identity: the id its entry has in the store. */
export const recordKey = (record) => (isRecord(record) ? recordId(record) : null);

/** Identity of the record at position `i` of a kind, taken at once; null when none is there. */
export const keyAt = (kind, i) => recordKey(DB[kind]?.[i]);

/** Identity of the record of a kind whose reference is `ref`, or null. */
export function keyOfRef(kind, ref) {
  if (ref === undefined || ref === null || !Array.isArray(DB[kind])) return null;
  return recordKey(DB[kind].find((r) => isRecord(r) && r.ref === ref));
}

/** The record of a kind with identity `key`, or null (removed, or another profile's). */
export function recordOf(kind, key) {
  if (!key || !Array.isArray(DB[kind])) return null;
  // compared as entry keys, which each record keeps: no text is cut per record of a long list
  const wanted = `r:${key}`;
  return DB[kind].find((r) => isRecord(r) && entryKey(r) === wanted) ?? null;
}

/** The position of record `key` in its list now, or -1. */
export function positionOf(kind, key) {
  const record = recordOf(kind, key);
  return record ? DB[kind].indexOf(record) : -1;
}

// ---- edits: each changes a record in memory and returns its exact undo ---------

/** Sets `fields` on `target`; the undo puts back each field still holding what was set. */
export function assignFields(target, fields) {
  const before = Object.keys(fields).map((name) => [name, Object.hasOwn(target, name), target[name], fields[name]]);
  Object.assign(target, fields);
  return () => {
    for (const [name, had, old, set] of before) {
      // set again since: that later change owns the field now
      if (!Object.is(target[name], set)) continue;
      if (had) target[name] = old;
      else delete target[name];
    }
  };
}

/** Makes `target` hold exactly `fields` (a record's new version); the undo brings back the fields it dropped too. */
export function replaceFields(target, fields) {
  const dropped = Object.keys(target).filter((name) => !Object.hasOwn(fields, name)).map((name) => [name, target[name]]);
  for (const [name] of dropped) delete target[name];
  const undoSet = assignFields(target, fields);
  return () => {
    undoSet();
    for (const [name, old] of dropped) if (!Object.hasOwn(target, name)) target[name] = old;
  };
}

/** Appends `items` to the list `target[field]`, made when missing; the undo takes those items out. */
export function appendItems(target, field, items) {
  const had = Object.hasOwn(target, field);
  const old = target[field];
  if (!Array.isArray(old)) target[field] = [];
  const list = target[field];
  list.push(...items);
  return () => {
    for (const item of items) {
      const at = list.lastIndexOf(item);
      if (at >= 0) list.splice(at, 1);
    }
    if (list === old || list.length > 0 || target[field] !== list) return;
    if (had) target[field] = old;
    else delete target[field];
  };
}

/** Takes `items` out of `list`; the undo puts each back before the item that followed it. */
export function removeItems(list, items) {
  const taken = [];
  for (const item of items) {
    const at = list.indexOf(item);
    if (at < 0) continue;
    list.splice(at, 1);
    taken.push({ item, next: list[at], at });
  }
  return () => {
    for (const { item, next, at } of taken.reverse()) {
      if (list.includes(item)) continue;
      const before = next === undefined ? -1 : list.indexOf(next);
      list.splice(before >= 0 ? before : Math.min(at, list.length), 0, item);
    }
  };
}

/** A line at the top of a dispute's history, signed on a shared profile; the undo takes it out and brings back what the cap pushed off. */
export function addHistLine(lit, text, type, now) {
  const old = lit.hist;
  const pushedOff = Array.isArray(old) && old.length >= HIST_MAX ? old.slice(HIST_MAX - 1) : [];
  const entry = addHistEntry(lit, text, type, now, changeAuthor);
  const list = lit.hist;
  return () => {
    const at = list.indexOf(entry);
    if (at < 0) return;
    list.splice(at, 1);
    list.push(...pushedOff.slice(0, Math.max(0, HIST_MAX - list.length)));
    if (list !== old && list.length === 0 && lit.hist === list) {
      if (old === undefined) delete lit.hist;
      else lit.hist = old;
    }
  };
}

/** One undo of several edits made in this order. */
export const undoTogether = (...undos) => () => {
  for (const undo of undos.reverse()) undo();
};

// ---- listeners ---------------------------------------------------------------

const listeners = new Set();

/**
 * Calls `listener({ kind, keys, origin, state })` on each change: `state` is 'applied' (in
 * memory, saving), 'stored', or 'undone' (its save was refused); `origin` is 'user' or
 * 'elsewhere'. Returns the function that stops it.
 */
export function onRecordsChanged(listener) {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function tell(change) {
  for (const listener of [...listeners]) {
    try {
      listener(change);
    } catch (err) {
      console.error('[LX] onRecordsChanged', err);
    }
  }
}

// ---- the door ----------------------------------------------------------------

/**
 * Applies one change and saves it. `apply()` changes the records in memory and returns
 * `{ undo, keys, changed }` (null when there is nothing to change): `changed` lists the
 * records changed in place (null when unknown: the save then compares them all).
 * Resolves with whether it is stored; when it is not, the change has been undone and
 * the user told why by the storage layer. `lazy`: bookkeeping that rides on the next save.
 */
export async function commitChange({ kind, apply, origin = 'user', lazy = false }) {
  const made = apply();
  if (!made) return false;
  const { undo, keys = [], changed = [] } = made;
  tell({ kind, keys, origin, state: 'applied' });
  const stored = await persist({ lazy, changed: changed ?? undefined, undo });
  tell({ kind, keys, origin, state: stored ? 'stored' : 'undone' });
  return stored;
}

// The changes themselves, shared by the user's and the ones from elsewhere.
function adding(kind, fields, key = null) {
  return () => {
    if (!Array.isArray(DB[kind])) DB[kind] = [];
    const list = DB[kind];
    const counters = CNT;
    const member = KINDS[kind]?.counter;
    const counterBefore = member ? counters[member] : undefined;
    const record = member && fields.ref === undefined ? { ref: nextRef(kind), ...fields } : fields;
    const counterAfter = member ? counters[member] : undefined;
    if (key) bindRecordId(record, key);
    list.push(record);
    const undo = () => {
      const at = list.lastIndexOf(record);
      if (at >= 0) list.splice(at, 1);
      if (member && counters[member] === counterAfter) counters[member] = counterBefore;
    };
    return { undo, keys: [recordId(record)], changed: [] };
  };
}

function editing(record, edit) {
  if (!isRecord(record)) return null;
  const undo = typeof edit === 'function' ? edit(record) : assignFields(record, edit);
  return undo ? { undo, keys: [recordId(record)], changed: [record] } : null;
}

const updating = (kind, key, edit) => () => editing(recordOf(kind, key), edit);

// The records of a kind in the order of `ids`; those it does not name (not on the server yet) follow.
function ordering(kind, ids) {
  return () => {
    const list = DB[kind];
    if (!Array.isArray(list)) return null;
    const before = [...list];
    const byId = new Map(list.filter(isRecord).map((record) => [recordId(record), record]));
    const named = ids.map((id) => byId.get(id)).filter(Boolean);
    const placed = new Set(named);
    [...named, ...before.filter((record) => !placed.has(record))].forEach((record, i) => { list[i] = record; });
    const after = [...list];
    const undo = () => {
      if (list.every((record, i) => record === after[i])) before.forEach((record, i) => { list[i] = record; });
    };
    return { undo, keys: [], changed: [] };
  };
}

function settingCounters(cnt) {
  return () => {
    const before = CNT;
    const set = { ...cnt };
    setCNT(set);
    return { undo: () => { if (CNT === set) setCNT(before); }, keys: [], changed: [] };
  };
}

function removing(kind, key) {
  return () => {
    const record = recordOf(kind, key);
    if (!record) return null;
    return { undo: removeItems(DB[kind], [record]), keys: [key], changed: [] };
  };
}

/**
 * Adds a record to a kind ("soc", "ctr", "lit", "cons", or a list such as "_notes"); a
 * kind with references gives it the next one unless it carries its own.
 */
export const addRecord = (kind, fields, options = {}) => commitChange({ kind, apply: adding(kind, fields), ...options });

/**
 * Changes record `key`: `edit` is the fields to set, or `(record) => undo` for a change
 * inside it (built from the edits above). False when the record is no longer there.
 */
export const updateRecord = (kind, key, edit, options = {}) => commitChange({ kind, apply: updating(kind, key, edit), ...options });

/** `updateRecord` on the record a page holds as it is (the dispute whose history is on display). */
export const updateHeldRecord = (kind, record, edit, options = {}) => commitChange({ kind, apply: () => editing(record, edit), ...options });

/** Removes record `key`; a refused save puts it back before the record that followed it. */
export const removeRecord = (kind, key, options = {}) => commitChange({ kind, apply: removing(kind, key), ...options });

/**
 * Appends `records` to a kind with the counters `cnt` (an import). A refused save takes
 * them out again and puts the counters back.
 */
export const appendRecords = (kind, records, cnt) => commitChange({
  kind,
  apply: () => {
    const list = DB[kind];
    const counters = CNT;
    list.push(...records);
    setCNT(cnt);
    const undo = () => {
      removeItems(list, records);
      if (CNT === cnt) setCNT(counters);
    };
    return { undo, keys: records.map(recordKey), changed: [] };
  },
});

/** Replaces all the records and counters (an import, a reset); a refused save brings the previous ones back. */
export const replaceAllRecords = ({ db, cnt }) => commitChange({
  kind: '*',
  apply: () => {
    const previous = { db: DB, cnt: CNT };
    setDB(db);
    setCNT(cnt);
    const undo = () => {
      if (DB !== db) return;
      setDB(previous.db);
      setCNT(previous.cnt);
    };
    return { undo, keys: [], changed: null };
  },
});

/**
 * Pins or unpins the dispute `ref` (the pins are kept beside the records). Returns
 * whether it is pinned afterwards: unchanged when the write was refused, which is told.
 */
export function togglePinned(ref, { origin = 'user' } = {}) {
  const was = pinsRead().includes(ref);
  const pinned = pinsToggle(ref);
  if (pinned !== was) tell({ kind: 'lit', keys: [keyOfRef('lit', ref)], origin, state: 'stored' });
  return pinned;
}

/**
 * Changes made elsewhere (another window, a shared server), already stored there:
 * applied to the records in memory as the user's own are, and told to the listeners
 * with origin 'elsewhere'. Each change is `{ kind, op: 'add', key, record }`,
 * `{ kind, op: 'update', key, patch }` (or `record`: its whole new version),
 * `{ kind, op: 'remove', key }`, `{ kind, op: 'order', ids }` (the kind's records in that
 * order) or `{ op: 'counters', cnt }`, `key` being the record's stored identity. `save: true` saves them here too, as a change of one's own is.
 * Resolves with whether every change was applied (and stored when asked).
 */
export async function applyChangesFromElsewhere(changes, { save = false } = {}) {
  let allApplied = true;
  for (const { kind = '*', op, key, record, patch, ids, cnt } of changes) {
    const apply = op === 'add' ? adding(kind, { ...record }, key)
      : op === 'update' ? updating(kind, key, record ? (target) => replaceFields(target, record) : { ...patch })
        : op === 'remove' ? removing(kind, key)
          : op === 'order' ? ordering(kind, ids)
            : op === 'counters' ? settingCounters(cnt) : () => null;
    if (save) {
      allApplied = (await commitChange({ kind, apply, origin: 'elsewhere' })) && allApplied;
      continue;
    }
    const made = apply();
    if (!made) {
      allApplied = false;
      continue;
    }
    tell({ kind, keys: made.keys, origin: 'elsewhere', state: 'stored' });
  }
  return allApplied;
}

// How a profile's records are laid out in its store: a map of entries `key -> JSON`.
//   meta        the DB's top-level member names, in order
//   cnt         the counters
//   o:<member>  ids of the records of a member that is a list of objects, in order
//   r:<id>      one record (its events, history and checklist inside it)
//   m:<member>  any other member, whole
// Record ids are kept beside the records (a WeakMap), never inside them, so the
// records stay exactly what the pages and the backups know.

const ID_LENGTH = 12;
// record -> its entry's key ("r:" + id): the same key text each save, its hash kept with it
const recordKeys = new WeakMap();
const ID_AT = 2;

const isPlainObject = (v) => typeof v === 'object' && v !== null && !Array.isArray(v);

/** True for a member stored record by record: an array whose elements are all plain objects. */
export const isRecordList = (value) => Array.isArray(value) && value.every(isPlainObject);

export function randomId(random = Math.random, length = ID_LENGTH) {
  let id = '';
  while (id.length < length) id += Math.floor(random() * 36).toString(36);
  return id;
}

/** The store key of a record object ("r:" + its id), the id given on first sight. */
export function recordKey(record) {
  let key = recordKeys.get(record);
  if (key === undefined) {
    key = `r:${randomId()}`;
    recordKeys.set(record, key);
  }
  return key;
}

/** The store id of a record object, given on first sight. */
export const recordId = (record) => recordKey(record).slice(ID_AT);

/** Gives a record object the store id it has elsewhere (a change made in another window). */
export function bindRecordId(record, id) {
  recordKeys.set(record, `r:${id}`);
}

const NON_ASCII = /[^\x00-\x7f]/;
const NON_ASCII_ALL = /[^\x00-\x7f]/g;
const escapes = new Map();
const escaped = (unit) => {
  let escape = escapes.get(unit);
  if (escape === undefined) {
    escape = `\\u${unit.charCodeAt(0).toString(16).padStart(4, '0')}`;
    escapes.set(unit, escape);
  }
  return escape;
};

/**
 * A value's text as the store keeps it: its JSON with every character past ASCII written
 * as a \u escape, the form in which the host sends the records. Each entry's stored text
 * can then be taken as it arrives instead of serialising every record again at load.
 */
export function entryText(value) {
  const text = JSON.stringify(value);
  return text !== undefined && NON_ASCII.test(text) ? text.replace(NON_ASCII_ALL, escaped) : text;
}

const hexDigit = (unit, shift) => {
  const digit = (unit >> shift) & 15;
  return digit < 10 ? 48 + digit : 87 + digit; // 0-9, a-f
};

/**
 * True when `stored` is `json` in the store's form, as entryText would write it:
 * what a record's serialisation is checked against at load, without writing every
 * escape of a large profile (a walk over both texts costs a fraction of the escaping).
 */
export function isStoredFormOf(json, stored) {
  let at = 0;
  for (let i = 0; i < json.length; i++) {
    const unit = json.charCodeAt(i);
    if (unit < 0x80) {
      if (stored.charCodeAt(at) !== unit) return false;
      at += 1;
      continue;
    }
    if (stored.charCodeAt(at) !== 92 || stored.charCodeAt(at + 1) !== 117 // \u
      || stored.charCodeAt(at + 2) !== hexDigit(unit, 12) || stored.charCodeAt(at + 3) !== hexDigit(unit, 8)
      || stored.charCodeAt(at + 4) !== hexDigit(unit, 4) || stored.charCodeAt(at + 5) !== hexDigit(unit, 0)) return false;
    at += 6;
  }
  return at === stored.length;
}

/** The members of `db` that are stored, in order: JSON leaves out undefined values and functions. */
export const memberNames = (db) => Object.keys(db).filter((name) => db[name] !== undefined && typeof db[name] !== 'function');

/**
 * Every entry of `db` and `cnt` as [key, stored text], one at a time so a caller can
 * pause between them. `textOf(record)` serialises one record (the caller may strip
 * it first); members whose value JSON leaves out (undefined) are left out too.
 */
export function* entryTexts(db, cnt, textOf = entryText) {
  const members = memberNames(db);
  yield ['meta', entryText(members)];
  yield ['cnt', entryText(cnt)];
  for (const name of members) {
    const value = db[name];
    if (isRecordList(value)) yield* recordListTexts(name, value, textOf);
    else yield [`m:${name}`, entryText(value)];
  }
}

// A list's records, then its order.
function* recordListTexts(name, list, textOf) {
  const order = [];
  for (const record of list) {
    const key = recordKey(record);
    order.push(key.slice(ID_AT));
    yield [key, textOf(record)];
  }
  yield [`o:${name}`, entryText(order)];
}

/**
 * The entries a save can change when the records lists other than `walked` hold the same
 * records in the same order as at the last save (`lists`: member -> records, every list):
 * meta, counters, the members kept whole, each record of the `walked` lists and their
 * order, and `records` (ones an action changed in the other lists), as [key, stored text].
 */
export function* entryTextsOf(db, cnt, { lists, walked, records }, textOf = entryText) {
  const members = memberNames(db);
  yield ['meta', entryText(members)];
  yield ['cnt', entryText(cnt)];
  for (const name of members) {
    if (!lists.has(name)) yield [`m:${name}`, entryText(db[name])];
    else if (walked.includes(name)) yield* recordListTexts(name, db[name], textOf);
  }
  for (const record of records) yield [recordKey(record), textOf(record)];
}

// The record lists every profile has, in their stored order.
const RECORD_LISTS = ['soc', 'ctr', 'lit', 'cons'];

// The member names when `meta` itself was lost (a damaged first batch that the host skipped):
// the lists and members whose entries are there, so their records are still shown and the
// next save writes `meta` again instead of an empty profile over them.
function membersFromKeys(keys) {
  const named = new Set();
  for (const key of keys) {
    const member = /^[om]:(.+)$/.exec(key)?.[1];
    if (member) named.add(member);
  }
  return [...RECORD_LISTS, ...[...named].filter((name) => !RECORD_LISTS.includes(name))];
}

/**
 * The DB and counters an entry map stands for (`get(key)` returns a parsed value or
 * undefined; `keys` are the entries' keys). Each record object is bound to its id, so the
 * next save finds it again. A record id listed but missing is left out; returns the ids so
 * left out.
 */
export function assemble(get, keys = []) {
  const db = {};
  const missing = [];
  const stored = get('meta');
  const members = Array.isArray(stored) ? stored : membersFromKeys(keys);
  for (const name of members) {
    const order = get(`o:${name}`);
    if (!Array.isArray(order)) {
      const value = get(`m:${name}`);
      if (value !== undefined) db[name] = value;
      else if (!Array.isArray(stored) && RECORD_LISTS.includes(name)) db[name] = [];
      continue;
    }
    const list = [];
    for (const id of order) {
      const key = `r:${id}`;
      const record = get(key);
      if (!isPlainObject(record)) {
        missing.push(id);
        continue;
      }
      recordKeys.set(record, key);
      list.push(record);
    }
    db[name] = list;
  }
  return { db, cnt: get('cnt') ?? null, missing };
}

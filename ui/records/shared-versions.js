// The versions of records the shared server refused (another lawyer changed the record
// first), kept in the profile's storage until the user reapplies or abandons them, so a
// restart loses none. One version per record: a later refusal of the same record replaces it.
import { profileKey } from './env.js';
import { readStored, setAside, writeStored } from './kv.js';
import { kindsOfIds } from './shared-entries.js';
import { DB } from './storage.js';
import { addRecord, removeRecord, replaceFields, recordOf, updateRecord } from './changes.js';
import { SCHEMAS, entryOf, titleIn, viewEntries } from './schema/index.js';

const storageKey = (profileId) => profileKey(profileId, 'lx1-refused');

/** The kept versions of a profile, oldest first: `{ key, kind, message, mine, at }`. */
export function keptVersions(profileId) {
  const key = storageKey(profileId);
  const read = readStored(key, Array.isArray);
  if (read.unreadable !== undefined) setAside(key, read.unreadable);
  return read.value ?? [];
}

const save = (profileId, versions) => writeStored(storageKey(profileId), JSON.stringify(versions));

/**
 * Keeps the user's refused version of store entry `key` ("r:<id>"), with the host's
 * message; `mine` null is a removal that was refused. The record's kind is taken from the
 * records now, while it is still known. Returns whether it is kept.
 */
export function keepVersion(profileId, { key, message, mine }, at) {
  const id = String(key).replace(/^r:/, '');
  const kind = kindsOfIds(DB).get(id) ?? keptVersions(profileId).find((v) => v.key === key)?.kind ?? null;
  const others = keptVersions(profileId).filter((v) => v.key !== key);
  return save(profileId, [...others, { key, kind, message: String(message ?? ''), mine: mine ?? null, at }]);
}

/** Forgets the kept version of entry `key`. */
export function dropVersion(profileId, key) {
  return save(profileId, keptVersions(profileId).filter((v) => v.key !== key));
}

/**
 * Saves a kept version again, through the one door, over the record as it is now: its
 * fields replace the current ones, a record removed meanwhile comes back as a new one,
 * a refused removal removes it. Resolves with whether it is stored.
 */
export function reapplyVersion({ key, kind: keptKind, mine }) {
  const id = String(key).replace(/^r:/, '');
  // refused while another profile was open: its kind is known once its records are
  const kind = keptKind ?? kindsOfIds(DB).get(id);
  if (!kind) return Promise.resolve(false);
  const current = recordOf(kind, id);
  if (mine === null) return current ? removeRecord(kind, id) : Promise.resolve(true);
  if (current) return updateRecord(kind, id, (record) => replaceFields(record, { ...mine }));
  return addRecord(kind, { ...mine });
}

// Where a stored field of `schema` comes among a version's lines: the detail's fields in
// its order, then the schema's other fields in theirs; a field it does not know comes last.
function lineRank(schema) {
  const order = [...viewEntries(schema, 'detail'), ...schema.fields].filter((entry) => entry.stored).map((entry) => entry.name);
  return (name) => {
    const at = order.indexOf(name);
    return at === -1 ? order.length : at;
  };
}

/**
 * A kept or current version of a `kind` record as lines `[title, text]` to read side by
 * side: the schema's fields under their detail title and in the detail's order, a field
 * the schema does not know (or a version of no known kind) under its stored name, after
 * them; lists and objects by their size. `forms` maps a field type to how the view writes
 * such a value ({ date: (value) => text, ... }); other values are written as stored.
 */
export function versionLines(record, kind = null, forms = {}) {
  if (!record || typeof record !== 'object') return [];
  const schema = SCHEMAS[kind];
  const rank = schema ? lineRank(schema) : () => 0;
  const fieldOf = (name) => {
    const entry = schema && entryOf(schema, name);
    return entry?.stored ? entry : null;
  };
  const titleOf = (name) => {
    const entry = fieldOf(name);
    return entry ? titleIn(entry, 'detail') : name;
  };
  // the sort is stable: fields of equal rank keep their stored order
  return Object.entries(record).sort(([a], [b]) => rank(a) - rank(b)).map(([name, value]) => {
    if (Array.isArray(value)) return [titleOf(name), value.length ? `${value.length} élément${value.length > 1 ? 's' : ''}` : 'aucun'];
    if (value && typeof value === 'object') return [titleOf(name), '…'];
    const form = forms[fieldOf(name)?.type];
    return [titleOf(name), form ? form(value) : String(value ?? '')];
  });
}

/** How a kept version is named: its reference and title, from the version or else the current record. */
export function versionTitle(record) {
  if (!record) return 'Dossier supprimé';
  const title = record.titre ?? record.nom ?? record.obj ?? record.txt ?? '';
  return [record.ref, title].filter(Boolean).join(' — ') || 'Dossier sans titre';
}

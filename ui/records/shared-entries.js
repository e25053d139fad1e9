// The store entries a shared profile receives from the department's server (another
// lawyer's changes, or the host's corrections), as changes for the one door
// (applyChangesFromElsewhere): a record entry adds, replaces or removes the record of its
// kind, an order list puts its kind in order, the counters replace ours. Keys and values
// are those of the store (store/entries.js); `null` is an entry deleted on the server.
import { recordId } from './store/entries.js';

const isPlainObject = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// record id -> the member of `db` whose list holds it
export function kindsOfIds(db) {
  const kinds = new Map();
  for (const [member, value] of Object.entries(db)) {
    if (!Array.isArray(value)) continue;
    for (const record of value) if (isPlainObject(record)) kinds.set(recordId(record), member);
  }
  return kinds;
}

// Whether the kind's records, once the removals and additions are made, stand in the order of `ids`.
function alreadyInOrder(list, ids, removals, additions) {
  const removed = new Set(removals.map((change) => change.key));
  const held = (Array.isArray(list) ? list : []).filter(isPlainObject).map(recordId).filter((id) => !removed.has(id));
  const after = [...held, ...additions.map((change) => change.key)];
  return after.length === ids.length && after.every((id, i) => id === ids[i]);
}

/**
 * The changes that bring `db` to the server's `entries`, in an order the door can apply
 * one by one: removals, new versions, additions, then orders and counters. A record is of
 * the kind whose order list in `entries` names it, else of the kind holding it in `db`; a
 * new record no order list names has no place and is left out, as are deletions of records
 * not here, orders already as given, and the members kept whole (`meta`, `m:`), which the
 * next save writes from the records.
 */
export function changesFromEntries(entries, db) {
  const orders = [];
  const listedIn = new Map();
  for (const [key, ids] of Object.entries(entries)) {
    if (!key.startsWith('o:') || !Array.isArray(ids)) continue;
    orders.push([key.slice(2), ids]);
    for (const id of ids) listedIn.set(id, key.slice(2));
  }
  const held = kindsOfIds(db);
  const removals = [];
  const versions = [];
  const additions = [];
  for (const [key, value] of Object.entries(entries)) {
    if (!key.startsWith('r:')) continue;
    const id = key.slice(2);
    const kind = held.get(id);
    if (value === null) {
      if (kind) removals.push({ kind, op: 'remove', key: id });
    } else if (isPlainObject(value)) {
      if (kind) versions.push({ kind, op: 'update', key: id, record: value });
      else if (listedIn.has(id)) additions.push({ kind: listedIn.get(id), op: 'add', key: id, record: value });
    }
  }
  const ordering = orders
    .filter(([kind, ids]) => !alreadyInOrder(db[kind], ids,
      removals.filter((change) => change.kind === kind), additions.filter((change) => change.kind === kind)))
    .map(([kind, ids]) => ({ kind, op: 'order', ids }));
  const counters = isPlainObject(entries.cnt) ? [{ op: 'counters', cnt: entries.cnt }] : [];
  return [...removals, ...versions, ...additions, ...ordering, ...counters];
}

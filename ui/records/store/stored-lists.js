// The record lists as the last save stored them. A save told which records its action
// changed walks only the lists that no longer hold the same records in the same order (a
// record added, removed or moved there), and of the others writes the named records alone:
// a list of 10 000 left as it was costs it a comparison of 10 000 references instead of a
// walk over every record.
import { entryText, isRecordList, memberNames, recordId, recordKey } from './entries.js';

/** The record lists of `db` (member -> a copy of its records), taken before a save walks them. */
export function takeLists(db, names = null) {
  const lists = new Map();
  for (const name of names ?? memberNames(db)) if (isRecordList(db[name])) lists.set(name, [...db[name]]);
  return lists;
}

const sameRecords = (list, kept) => list.length === kept.length && list.every((record, i) => record === kept[i]);

/**
 * The record lists of `db` that no longer hold the records of `lists` in that order, or null
 * when its members are not those `texts` (as stored) name, or a list is one no longer.
 */
export function changedLists(db, lists, texts) {
  const members = memberNames(db);
  if (texts.get('meta') !== entryText(members)) return null;
  const changed = [];
  let found = 0;
  for (const name of members) {
    const value = db[name];
    const kept = lists.get(name);
    if (kept === undefined) {
      if (isRecordList(value)) return null;
      continue;
    }
    found += 1;
    if (Array.isArray(value) && sameRecords(value, kept)) continue;
    if (!isRecordList(value)) return null;
    changed.push(name);
  }
  return found === lists.size ? changed : null;
}

/**
 * The entry keys of the records that the `walked` lists of `lists` held and that none of
 * them holds in `db` now: the records taken out since.
 */
export function removedFrom(db, lists, walked) {
  const held = new Set(walked.flatMap((name) => db[name].map(recordKey)));
  return [...new Set(walked.flatMap((name) => lists.get(name).map(recordKey)))].filter((key) => !held.has(key));
}

/**
 * True when `texts`, as a save that walked the `walked` lists left them, hold each of them
 * in its order: that walk wrote every record of them, none came and went while it ran.
 */
export function listsStored(walked, texts) {
  for (const [name, records] of walked) if (texts.get(`o:${name}`) !== entryText(records.map(recordId))) return false;
  return true;
}

/** The record lists of `db` as assembled from `texts` at a load, when each is held there in its order, else null. */
export function listsAsLoaded(db, texts) {
  const lists = takeLists(db);
  return listsStored(lists, texts) ? lists : null;
}

// The record lists as the last save stored them. A save told which records its action
// changed, made while every list still holds the same records in the same order, has no
// record to add, remove or reorder: it writes those records alone, and a list of 10 000
// costs it a comparison of 10 000 references instead of a walk over every record.
import { entryText, isRecordList, memberNames, recordId } from './entries.js';

/** The record lists of `db` (member -> a copy of its records), taken before a save walks them. */
export function takeLists(db) {
  const lists = new Map();
  for (const name of memberNames(db)) if (isRecordList(db[name])) lists.set(name, [...db[name]]);
  return lists;
}

/**
 * True when `db` has the members `texts` (as stored) name, and its record lists are exactly
 * `lists`: the same members, each holding the same records in the same order.
 */
export function sameShape(db, lists, texts) {
  const members = memberNames(db);
  if (texts.get('meta') !== entryText(members)) return false;
  let found = 0;
  for (const name of members) {
    const value = db[name];
    const kept = lists.get(name);
    if (kept === undefined) {
      if (isRecordList(value)) return false;
      continue;
    }
    if (!Array.isArray(value) || value.length !== kept.length) return false;
    for (let i = 0; i < kept.length; i++) if (value[i] !== kept[i]) return false;
    found += 1;
  }
  return found === lists.size;
}

/**
 * True when `texts`, as a save that walked every record left them, hold each of `lists` in
 * its order: that walk wrote every record of the lists (and deleted any other), none came
 * and went while it ran.
 */
export function listsStored(lists, texts) {
  for (const [name, records] of lists) if (texts.get(`o:${name}`) !== entryText(records.map(recordId))) return false;
  return true;
}

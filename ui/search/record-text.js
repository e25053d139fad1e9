// The search text of a record: its own text and number values and its tags,
// joined by spaces and lower-cased (events, history, checklists and
// attachments are not part of it). Prepared once per record and kept until one
// of those values changes, so a keystroke over tens of thousands of records
// reads each record's fields without rebuilding its text.

const cache = new WeakMap(); // record -> { values, tags, text, ref, title, stat, tagText }

// A record may hold its history unparsed until a page shows it: reading it would parse it,
// and a history (a list) is never part of the text.
const HISTORY = 'hist';

const lower = (value) => (value === undefined || value === null ? '' : String(value).toLowerCase());

function ownValues(record) {
  const values = [];
  for (const key in record) {
    if (key === HISTORY || !Object.prototype.hasOwnProperty.call(record, key)) continue;
    const value = record[key];
    if (typeof value === 'string' || typeof value === 'number') values.push(key, value);
  }
  return values;
}

function sameValues(record, values) {
  let at = 0;
  for (const key in record) {
    if (key === HISTORY || !Object.prototype.hasOwnProperty.call(record, key)) continue;
    const value = record[key];
    if (typeof value !== 'string' && typeof value !== 'number') continue;
    if (values[at] !== key || !Object.is(values[at + 1], value)) return false;
    at += 2;
  }
  return at === values.length;
}

const tagsOf = (record) => (Array.isArray(record.tags) ? record.tags : []);

function sameTags(tags, kept) {
  if (tags.length !== kept.length) return false;
  for (let i = 0; i < tags.length; i++) if (tags[i] !== kept[i]) return false;
  return true;
}

function prepare(record) {
  const values = ownValues(record);
  const tags = tagsOf(record).slice();
  const parts = [];
  for (let i = 1; i < values.length; i += 2) parts.push(String(values[i]));
  for (const tag of tags) parts.push(String(tag ?? ''));
  return {
    values,
    tags,
    text: parts.join(' ').toLowerCase(),
    ref: lower(record.ref),
    title: lower(record.titre || record.obj || record.nom),
    stat: lower(record.stat),
    tagText: tags.map((t) => String(t ?? '')).join(' ').toLowerCase(),
  };
}

// Records change only through an action that then saves, or when other records
// are loaded: between two such moments a text checked once is still right, so a
// keystroke does not compare every field of every record again.
let generation = 0;

/** Records may have changed: every prepared text is checked again at its next use. */
export function recordsMayHaveChanged() {
  generation += 1;
}

/** The prepared search text of `record`, rebuilt when its own values or tags changed. */
export function recordText(record) {
  let entry = cache.get(record);
  if (entry?.checked === generation) return entry;
  if (!entry || !sameValues(record, entry.values) || !sameTags(tagsOf(record), entry.tags)) {
    entry = prepare(record);
    cache.set(record, entry);
  }
  entry.checked = generation;
  return entry;
}

/**
 * Prepares the search text of the records of `lists` not prepared yet, ahead of
 * the first keystroke; stops when `shouldStop()` says so and returns false then.
 */
export function warmRecordTexts(lists, shouldStop = () => false) {
  for (const list of lists) {
    if (!Array.isArray(list)) continue;
    for (const record of list) {
      if (!record || typeof record !== 'object' || cache.has(record)) continue;
      if (shouldStop()) return false;
      recordText(record);
    }
  }
  return true;
}

/** Non-overlapping occurrences of `q` in `text`. */
export function occurrences(text, q) {
  let count = 0;
  for (let at = text.indexOf(q); at !== -1; at = text.indexOf(q, at + q.length)) count += 1;
  return count;
}

/**
 * Relevance of `record` for the lower-case query `q`: 0 when its search text
 * lacks q; else 10 for the reference, 8 for the title, 4 for the status, 5 for
 * the tags, plus 1 per occurrence in the search text.
 */
export function scoreRecord(record, q) {
  if (!record || typeof record !== 'object' || !q) return 0;
  const entry = recordText(record);
  if (!entry.text.includes(q)) return 0;
  return (entry.ref.includes(q) ? 10 : 0) + (entry.title.includes(q) ? 8 : 0) + (entry.stat.includes(q) ? 4 : 0)
    + (entry.tagText.includes(q) ? 5 : 0) + occurrences(entry.text, q);
}

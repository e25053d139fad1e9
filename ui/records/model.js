// Record kinds, references, amounts and tags: the pure rules every page shares.

/** The four collections of a database, with their counter member and reference prefix. */
export const KINDS = Object.freeze({
  soc: Object.freeze({ counter: 's', prefix: 'SOC-', width: 0 }),
  ctr: Object.freeze({ counter: 'c', prefix: 'CTR-', width: 4 }),
  lit: Object.freeze({ counter: 'l', prefix: 'LIT-', width: 4 }),
  cons: Object.freeze({ counter: 'k', prefix: 'CONS-', width: 4 }),
});

export const COLLECTIONS = Object.freeze(Object.keys(KINDS));

/** Reference the program gives to record number `n` of a kind; padding never truncates. */
export function makeRef(kind, n) {
  const { prefix, width } = KINDS[kind];
  return prefix + String(n).padStart(width, '0');
}

/** Number of a reference made by the program for that kind, or null for any other form. */
export function refNumber(kind, ref) {
  const { prefix } = KINDS[kind];
  if (typeof ref !== 'string' || !ref.startsWith(prefix)) return null;
  const digits = ref.slice(prefix.length);
  if (!/^\d+$/.test(digits)) return null;
  const n = Number(digits);
  return makeRef(kind, n) === ref ? n : null;
}

/** A counter value: a whole number from 1 that arithmetic keeps exact. */
export const isCounter = (n) => Number.isSafeInteger(n) && n >= 1;

/**
 * Takes the next reference of a kind from a counter object (read, then add one),
 * passing over every reference already held by `records`, so a counter left below
 * them (an old backup, a flat import) never hands out a reference twice.
 */
export function takeRef(cnt, kind, records = []) {
  const member = KINDS[kind].counter;
  const taken = new Set();
  for (const record of records) if (typeof record?.ref === 'string') taken.add(record.ref);
  let n = isCounter(cnt[member]) ? cnt[member] : counterFloor({ [kind]: records }, kind);
  while (taken.has(makeRef(kind, n))) n += 1;
  cnt[member] = n + 1;
  return makeRef(kind, n);
}

/** Smallest counter value that repeats no program-made reference already in the collection. */
export function counterFloor(db, kind) {
  let highest = 0;
  for (const record of db?.[kind] || []) {
    const n = refNumber(kind, record?.ref);
    if (n !== null && n > highest) highest = n;
  }
  return highest + 1;
}

/**
 * Lenient amount parse: number-input text ("150000", "8500.50") reads as written,
 * a leading number followed by other text keeps the number, anything else is 0.
 */
export function parseAmount(value) {
  if (typeof value === 'number') return Number.isFinite(value) ? value : 0;
  const n = parseFloat(String(value ?? '').trim());
  return Number.isFinite(n) ? n : 0;
}

/** Normalises a tag as typed: trimmed, commas removed; null when empty or already listed. */
export function normalizeTag(raw, existing = []) {
  const tag = String(raw ?? '').replace(/,/g, '').trim();
  if (!tag || existing.includes(tag)) return null;
  return tag;
}

/**
 * The tags of a record as a list: a stored list as it is, a text (an import's
 * "a,b") split at its commas with the same normalisation as typed tags, else none.
 */
export function tagList(value) {
  if (Array.isArray(value)) return value;
  if (typeof value !== 'string') return [];
  const list = [];
  for (const part of value.split(',')) {
    const tag = normalizeTag(part, list);
    if (tag !== null) list.push(tag);
  }
  return list;
}

/** A procedural event is kept only with a date or a description. */
export function isEventValid(event) {
  return Boolean(String(event?.date ?? '').trim() || String(event?.desc ?? '').trim());
}

/** A private copy of the document's preloaded database, with the four collections present. */
export function copyDatabase(source) {
  const db = source && typeof source === 'object' ? structuredClone(source) : {};
  for (const kind of COLLECTIONS) if (!Array.isArray(db[kind])) db[kind] = [];
  return db;
}

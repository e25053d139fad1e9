// The change a save has to store: entries whose text differs from the stored one
// (put) and stored entries no longer made (del). Serialising tens of megabytes
// would freeze the page, so the work pauses for the page between slices.
import { forEachInSlices } from './slices.js';

/**
 * Walks `entries` ([key, text] pairs, made lazily) against `stored` (key -> text)
 * and resolves with `{ put: Map, del: [] }`. No slice runs longer than `sliceMs`
 * plus one entry (`slicing`: sliceMs, clock, pause).
 */
export async function diffEntries(entries, stored, slicing = {}) {
  const put = new Map();
  const seen = new Set();
  await forEachInSlices(entries, ([key, text]) => {
    seen.add(key);
    if (stored.get(key) !== text) put.set(key, text);
  }, slicing);
  const del = [];
  for (const key of stored.keys()) if (!seen.has(key)) del.push(key);
  return { put, del };
}

/**
 * The entries of `entries` (a part of the whole: the others are left as stored) whose text
 * differs from the stored one, as `{ put: Map, del: [] }`.
 */
export function changedEntries(entries, stored) {
  const put = new Map();
  for (const [key, text] of entries) if (stored.get(key) !== text) put.set(key, text);
  return { put, del: [] };
}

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
 * Walks `entries`, a part of the whole (the others are left as stored), against `stored`
 * and resolves with those whose text differs (a Map), pausing as diffEntries does.
 */
export async function changedEntries(entries, stored, slicing = {}) {
  const put = new Map();
  await forEachInSlices(entries, ([key, text]) => {
    if (stored.get(key) !== text) put.set(key, text);
  }, slicing);
  return put;
}

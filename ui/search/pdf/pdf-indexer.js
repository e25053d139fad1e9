// Builds the PDF text index in the background: after a profile opens and after
// each save (in a quiet moment), every attachment not indexed yet is read (one at a time, in the
// worker) and stored; entries of attachments gone are dropped. Listeners hear
// the progress, and search reads the entries kept in memory.
import { attachmentBase64Pieces } from '../../records/attachment-bytes.js';
import { findPdfHits, locateAttachments } from './pdf-hits.js';
import { isTextless } from './pdf-text.js';
import { readPdfText } from './pdf-worker-client.js';
import { dropEntry, dropProfileEntries, loadEntries, saveEntry } from './pdf-index-store.js';

const state = {
  pid: null,
  entries: new Map(), // key -> { key, name, status, pages, lower }
  running: false,
  again: false,
  done: 0,
  total: 0,
};
const listeners = new Set();
let quiet = () => Promise.resolve(); // resolves when the next file may be read

/** Paces the reading: `whenQuiet()` is awaited before each pass and each file. */
export function paceIndexing(whenQuiet) {
  quiet = whenQuiet;
}

/** Calls `listener({ running, done, total })` on every change of the index. */
export function onPdfIndexChange(listener) {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export const pdfIndexProgress = () => ({ running: state.running, done: state.done, total: state.total });

function notify() {
  const progress = pdfIndexProgress();
  for (const listener of listeners) {
    try { listener(progress); } catch (err) { console.error('[LX] index PDF', err); }
  }
}

const withLower = (entry) => ({ ...entry, lower: (entry.pages ?? []).map((text) => String(text).toLowerCase()) });

async function readEntry(place) {
  try {
    const pages = await readPdfText(attachmentBase64Pieces(place.item));
    return { key: place.key, name: place.item.name ?? '', status: isTextless(pages) ? 'empty' : 'text', pages };
  } catch (err) {
    console.error('[LX] lecture PDF', place.item.name, err);
    return { key: place.key, name: place.item.name ?? '', status: 'error', pages: [] };
  }
}

async function syncOnce(db, pid) {
  if (state.pid !== pid) {
    const kept = await loadEntries(pid);
    state.entries = new Map(kept.map((entry) => [entry.key, withLower(entry)]));
    state.pid = pid;
  }
  const located = locateAttachments(db);
  const present = new Set(located.map((place) => place.key));
  for (const key of [...state.entries.keys()]) {
    if (present.has(key)) continue;
    state.entries.delete(key);
    await dropEntry(pid, key);
  }
  const seen = new Set();
  const missing = located.filter((place) => !state.entries.has(place.key) && !seen.has(place.key) && seen.add(place.key));
  state.done = 0;
  state.total = missing.length;
  notify();
  for (const place of missing) {
    await quiet();
    if (wanted.pid !== pid) return;
    const entry = await readEntry(place);
    if (wanted.pid !== pid) return;
    await saveEntry(pid, entry);
    state.entries.set(entry.key, withLower(entry));
    state.done += 1;
    notify();
  }
}

let wanted = null; // the latest { db, pid } asked for

/** Brings the index of profile `pid` up to date with the attachments of `db`, in the background. */
export async function syncPdfIndex(db, pid) {
  if (!pid || typeof indexedDB === 'undefined') return;
  wanted = { db, pid };
  if (state.running) {
    state.again = true;
    return;
  }
  state.running = true;
  try {
    do {
      state.again = false;
      await quiet();
      if (wanted.pid) await syncOnce(wanted.db, wanted.pid);
    } while (state.again);
  } catch (err) {
    console.error('[LX] index PDF', err);
  } finally {
    state.running = false;
    state.done = state.total;
    notify();
  }
}

/**
 * A deleted profile's PDF text goes with it: an indexing of that profile under way
 * stops before its next write, and every entry kept for it is removed.
 */
export function forgetProfileText(pid) {
  if (wanted?.pid === pid) wanted = { db: null, pid: null };
  if (state.pid === pid) {
    state.pid = null;
    state.entries = new Map();
  }
  return dropProfileEntries(pid).catch((err) => console.error('[LX] index PDF', err));
}

/** What the lower-case query `q` finds in the indexed PDFs of `db` (see findPdfHits). */
export function searchPdfs(db, q, limit) {
  if (!state.entries.size) return { hits: [], total: 0, textless: [] };
  return findPdfHits(locateAttachments(db), (key) => state.entries.get(key), q, limit);
}


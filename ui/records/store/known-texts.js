// A save of a large profile would serialise every record to find the few that
// changed. A record still holding exactly the values it held when last serialised
// has the same text: that text is kept beside it, with the flat copy that tells so.
import { itemsOf, movableData } from './attachment-data.js';
import { matchesSnapshot, takeSnapshot } from './value-snapshot.js';

const known = new WeakMap(); // record -> { flat, text }

// A record still carrying bytes is serialised again by each save until they are moved out.
function remember(record, saved) {
  const flat = saved.moves.length ? null : takeSnapshot(record);
  if (flat) known.set(record, { flat, text: saved.text });
  else known.delete(record);
}

/**
 * The record as saved, `serialise(record)` → `{ text, moves }`, or the text kept
 * from its last serialisation when nothing in it changed since.
 */
export function knownText(record, serialise) {
  const seen = known.get(record);
  if (seen && matchesSnapshot(record, seen.flat)) return { text: seen.text, moves: [] };
  const saved = serialise(record);
  remember(record, saved);
  return saved;
}

/**
 * Binds a record just read from the store (entry `key`, parsed from `text`) to that text,
 * so the first save serialises only what changed since. To be called as the entry is
 * parsed, before anything can change it. A record still carrying bytes is left to the
 * save, which moves them out.
 */
export function knowLoadedEntry(key, value, text) {
  if (!key.startsWith('r:') || typeof value !== 'object' || value === null || itemsOf(value).some(movableData)) return;
  const flat = takeSnapshot(value);
  if (flat) known.set(value, { flat, text });
}

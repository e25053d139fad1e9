// A save of a large profile would serialise every record to find the few that
// changed. A record still holding exactly the values it held when last serialised
// (or when read from the store) has the same text: that text is kept beside it, with
// the flat copy that tells so.
import { entryText, isStoredFormOf } from './entries.js';
import { itemsOf, movableData } from './attachment-data.js';
import { appendSnapshot, matchesSnapshot, takeSnapshot } from './value-snapshot.js';
import { cutTextOf, onHistoryMaterialised, withHistoriesHeld } from './lazy-history.js';

const known = new WeakMap(); // record -> { flat, at, end, text }: its copy is flat[at..end)
const loadedTexts = new WeakMap(); // record -> its text in the store, until first serialised

// Flat copies and checks leave unread histories unread (they read as their placeholder):
// a history read or replaced since may have changed, so its record's copy is dropped.
onHistoryMaterialised((record) => known.delete(record));
const stillAsCopied = (record, { flat, at, end }) => withHistoriesHeld(() => matchesSnapshot(record, flat, at, end));

// A record still carrying bytes is serialised again by each save until they are moved out.
function remember(record, saved) {
  const flat = saved.moves.length ? null : withHistoriesHeld(() => takeSnapshot(record));
  if (flat) known.set(record, { flat, at: 0, end: flat.length, text: saved.text });
  else known.delete(record);
}

// The records of a load share a few long arrays for their copies.
const SHARED_COPY_LENGTH = 1 << 16;
let sharedCopies = [];

/**
 * Notes a record as it is read from the store (`text` is its stored text), before anything
 * can change it: its copy then tells the first save whether it is still as stored, so
 * that save serialises only what changed. A record carrying bytes is left to the save,
 * which moves them out.
 */
export function knowLoaded(key, value, text) {
  if (!key.startsWith('r:') || typeof value !== 'object' || value === null) return;
  loadedTexts.set(value, text);
  if (itemsOf(value).some(movableData)) return;
  if (sharedCopies.length > SHARED_COPY_LENGTH) sharedCopies = [];
  const flat = sharedCopies;
  const at = flat.length;
  if (withHistoriesHeld(() => appendSnapshot(value, flat))) known.set(value, { flat, at, end: flat.length, text });
}

// `text` as the store holds it: a record loaded unchanged keeps the text it was read
// from, even one an earlier version wrote with another escaping, so it is not written again.
function inStoredForm(record, text) {
  const stored = loadedTexts.get(record);
  loadedTexts.delete(record);
  if (stored === undefined || stored === text) return text;
  return entryText(JSON.parse(stored)) === text ? stored : text;
}

// The text a loaded record was read from, while the record still serialises to it.
// A record carrying bytes is not: its save moves them out.
function unchangedSinceLoad(record) {
  const stored = loadedTexts.get(record);
  if (stored === undefined || itemsOf(record).some(movableData)) return undefined;
  const cut = cutTextOf(record);
  const same = cut === undefined
    ? isStoredFormOf(JSON.stringify(record), stored)
    : isStoredFormOf(withHistoriesHeld(() => JSON.stringify(record)), cut);
  if (!same) return undefined;
  loadedTexts.delete(record);
  return stored;
}

/**
 * The record as saved, `serialise(record)` → `{ text, moves }`, or the text kept
 * from its last serialisation (or its load) when nothing in it changed since.
 */
export function knownText(record, serialise) {
  const seen = known.get(record);
  if (seen && stillAsCopied(record, seen)) return { text: seen.text, moves: [] };
  const loaded = unchangedSinceLoad(record);
  if (loaded !== undefined) {
    remember(record, { text: loaded, moves: [] });
    return { text: loaded, moves: [] };
  }
  const serialised = serialise(record);
  const saved = serialised.moves.length ? serialised : { text: inStoredForm(record, serialised.text), moves: [] };
  remember(record, saved);
  return saved;
}

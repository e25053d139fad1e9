// A save of a large profile would serialise every record to find the few that
// changed. A record still holding exactly the values it held when last serialised
// has the same text: that text is kept beside it, with the flat copy that tells so.
import { entryText, isStoredFormOf } from './entries.js';
import { itemsOf, movableData } from './attachment-data.js';
import { forEachInSlices, yieldToPage } from './slices.js';
import { matchesSnapshot, takeSnapshot } from './value-snapshot.js';
import { cutTextOf, onHistoryMaterialised, withHistoriesHeld } from './lazy-history.js';

const known = new WeakMap(); // record -> { flat, text }
const loadedTexts = new WeakMap(); // record -> its text in the store, until first bound

// Flat copies and checks leave unread histories unread (they read as their placeholder):
// a history read or replaced since may have changed, so its record's copy is dropped.
onHistoryMaterialised((record) => known.delete(record));
const flatCopy = (record) => withHistoriesHeld(() => takeSnapshot(record));
const stillAsCopied = (record, flat) => withHistoriesHeld(() => matchesSnapshot(record, flat));

// A record still carrying bytes is serialised again by each save until they are moved out.
function remember(record, saved) {
  const flat = saved.moves.length ? null : flatCopy(record);
  if (flat) known.set(record, { flat, text: saved.text });
  else known.delete(record);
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
  if (seen && stillAsCopied(record, seen.flat)) return { text: seen.text, moves: [] };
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

// The save's serialisation of a record with no bytes to move out.
const withoutBytes = (record) => ({ text: entryText(record), moves: [] });

/**
 * The record's last known text, unchecked: the one it was read from while it waits to be
 * bound, else the one of its last serialisation (undefined for a record never seen, or one
 * carrying bytes). A save told which records an action changed takes it for the others.
 */
export const lastKnownText = (record) => loadedTexts.get(record) ?? known.get(record)?.text;

/**
 * The records of one load. `know(key, value, text)` notes each record as it is read
 * from the store, before anything can change it: a cheap step, so the load stays short.
 * `bindInSlices(slicing)` then binds each record to its text between the page's tasks,
 * from its serialisation at that moment (a record changed meanwhile is bound to its new
 * text, and the save still writes it), so the first save serialises only what changed.
 */
export function loadedRecords() {
  const records = [];
  return {
    know(key, value, text) {
      if (!key.startsWith('r:') || typeof value !== 'object' || value === null) return;
      loadedTexts.set(value, text);
      records.push(value);
    },
    async bindInSlices(slicing = {}) {
      const taken = records.splice(0);
      // not in the load's own task: the page first shows the profile
      await (slicing.pause ?? yieldToPage)();
      if (slicing.wanted && !slicing.wanted()) return false;
      return forEachInSlices(taken, (record) => {
        if (!loadedTexts.has(record)) return; // already bound by a save
        // a record carrying bytes is left to the save, which moves them out
        if (itemsOf(record).some(movableData)) loadedTexts.delete(record);
        else knownText(record, withoutBytes);
      }, slicing);
    },
  };
}

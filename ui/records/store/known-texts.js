// A save of a large profile would serialise every record to find the few that
// changed. A record still holding exactly the values it held when last serialised
// has the same text: that text is kept beside it, with the flat copy that tells so.
import { itemsOf, movableData, savedRecord } from './attachment-data.js';
import { isRecordList } from './entries.js';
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
 * A step function serialising, ahead of the next save, the records of `db` not
 * known yet: `step(shouldStop)` returns true once it went through them all.
 * Records still carrying bytes are left to the save, which moves them out.
 * `storedText(record)` is the record's text as stored: an equal text is kept as
 * that very string, so a large profile's texts are not held twice.
 */
export function knownTextWarmer(db, storedText = () => undefined) {
  const records = (function* walk() {
    for (const value of Object.values(db)) if (isRecordList(value)) yield* value;
  }());
  return (shouldStop) => {
    for (;;) {
      if (shouldStop()) return false;
      const { value: record, done } = records.next();
      if (done) return true;
      if (known.has(record) || itemsOf(record).some(movableData)) continue;
      const saved = savedRecord(record, new Map(), 0);
      const stored = storedText(record);
      remember(record, stored === saved.text ? { text: stored, moves: [] } : saved);
    }
  };
}

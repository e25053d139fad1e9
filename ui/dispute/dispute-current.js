// The dispute on display on the dispute page, held by its stored identity. It stays set
// after leaving the page: the notes, history, checklist and drop zones act on it, wherever
// other changes have moved it; once the database is replaced (a profile switch, an import)
// it is found no more, so nothing is ever written into another dispute.
import { keyAt, positionOf, recordOf } from '../records/index.js';

let currentKey = null;

/** Makes dispute `i` (its position now) the one on display; -1 for none. */
export function setCurrentLit(i) {
  currentKey = i >= 0 ? keyAt('lit', i) : null;
}

/** The stored identity of the dispute on display, or null. */
export const currentLitKey = () => currentKey;

/** The record on display, or null. */
export const currentLit = () => recordOf('lit', currentKey);

/** `currentLitIdx`: the position of the dispute on display now, -1 when none. */
export const currentLitIdx = () => positionOf('lit', currentKey);

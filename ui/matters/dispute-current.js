// The dispute on display on the dispute page. Its position in DB.lit stays set
// after leaving the page: the notes, history, checklist and drop zones act on it.
import { DB } from '../records/index.js';

export let currentLitIdx = -1;

export function setCurrentLit(i) {
  currentLitIdx = i;
}

/** The record on display, or null (none opened, or no longer in the collection). */
export function currentLit() {
  return currentLitIdx >= 0 ? DB.lit[currentLitIdx] ?? null : null;
}

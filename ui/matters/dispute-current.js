// The dispute on display on the dispute page. Its position in DB.lit stays set
// after leaving the page: the notes, history, checklist and drop zones act on it.
import { DB } from '../records/index.js';

export let currentLitIdx = -1;
let openedRecord = null;

export function setCurrentLit(i) {
  currentLitIdx = i;
  openedRecord = i >= 0 ? DB.lit[i] ?? null : null;
}

/**
 * The record on display, or null: none opened, or the position now holds
 * another record (the database was replaced by a profile switch or an import),
 * so nothing is ever written into the wrong dispute.
 */
export function currentLit() {
  const lit = currentLitIdx >= 0 ? DB.lit[currentLitIdx] ?? null : null;
  return lit !== null && lit === openedRecord ? lit : null;
}

// The texts the search page and the palette match, prepared in the page's idle
// moments, so a first search over tens of thousands of records does not pay for
// them. Started when a profile's records are in memory, and again when a search
// field opens (texts of records changed since are prepared again then).
import { DB } from '../records/index.js';
import { warmWhenIdle } from '../frame/idle-warming.js';
import { SEARCH_KINDS } from './ranking.js';
import { warmRecordTexts } from './record-text.js';
import { warmPaletteTexts } from './palette-items.js';

let warming = null; // the records a preparation is going through, so a second call waits for it

export function warmFindTexts() {
  const db = DB;
  if (warming === db) return;
  warming = db;
  warmWhenIdle((stop) => {
    const done = warmPaletteTexts(db, stop) && warmRecordTexts(SEARCH_KINDS.map((kind) => db[kind]), stop);
    if (done && warming === db) warming = null;
    return done;
  }, () => DB === db);
}

// Replacing the active profile's records as a whole (import, reset), and redrawing
// the pages that show them.
import { drawPage } from '../frame/kit.js';
import { CNT, DB, persist, setCNT, setDB } from '../records/index.js';

const RECORD_PAGES = ['dashboard', 'societes', 'contrats', 'litiges', 'consultations'];

/**
 * Installs `db` and `cnt` and saves them; resolves with whether they are stored.
 * When the save fails (it has told the user why) the previous records come back in
 * memory; a save is one batch, so the store still holds them untouched.
 */
export async function replaceProfileData({ db, cnt }) {
  const previous = { db: DB, cnt: CNT };
  setDB(db);
  setCNT(cnt);
  if (await persist()) return true;
  setDB(previous.db);
  setCNT(previous.cnt);
  return false;
}

/** Redraws the dashboard and the four record lists, each on its own. */
export function redrawRecordPages() {
  for (const key of RECORD_PAGES) drawPage(key);
}

/**
 * Appends `records` to collection `kind` with the counters `cnt` and saves; resolves with
 * whether they are stored. When the save fails the records are taken out again and the
 * counters restored, and that state is saved, so a failed import leaves nothing half done.
 */
export async function appendProfileRecords(kind, records, cnt) {
  const list = DB[kind];
  const before = list.length;
  const previousCnt = CNT;
  for (const record of records) list.push(record);
  setCNT(cnt);
  if (await persist({ changed: [] })) return true;
  list.splice(before, records.length);
  setCNT(previousCnt);
  persist({ changed: [] });
  return false;
}

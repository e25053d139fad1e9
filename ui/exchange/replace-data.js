// Redrawing the pages that show the records after they were replaced as a whole
// (import, reset: records/changes.js `replaceAllRecords`, `appendRecords`).
import { drawPage } from '../frame/kit.js';

const RECORD_PAGES = ['dashboard', 'societes', 'contrats', 'litiges', 'consultations'];

/** Redraws the dashboard and the four record lists, each on its own. */
export function redrawRecordPages() {
  for (const key of RECORD_PAGES) drawPage(key);
}

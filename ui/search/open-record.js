// Opening a record found by the search page or the palette.
import { goPage } from '../frame/router.js';
import { runRecordOp } from '../frame/recordOps.js';
import { openPdf } from '../matters/attachments-viewer.js';
import { loadVue360 } from '../analysis/v360/v360-page.js';

const DISPUTE_PAGE_DELAY_MS = 120;

/** The disputes page, then the page of dispute `i` (at once, or once the list is shown). */
export function openDispute(i, { later = false } = {}) {
  goPage('litiges');
  if (later) setTimeout(() => runRecordOp('lit', 'timeline', i), DISPUTE_PAGE_DELAY_MS);
  else runRecordOp('lit', 'timeline', i);
}

/** The contracts page with the edit dialog of contract `i`. */
export function openContract(i) {
  goPage('contrats');
  runRecordOp('ctr', 'edit', i);
}

/** The 360 view on `company` (by reference, else by name). */
export const openCompany360 = (company) => loadVue360(company?.ref || company?.nom);

/** An attached PDF found by its text: the file itself. */
export const openAttachment = (hit) => openPdf(hit.item);

// Opening a record found by the search page or the palette.
import { openPdf } from '../attachments/attachments-viewer.js';
import { loadVue360 } from '../analysis/v360/v360-page.js';

/** The 360 view on `company` (by reference, else by name). */
export const openCompany360 = (company) => loadVue360(company?.ref || company?.nom);

/** An attached PDF found by its text: the file itself. */
export const openAttachment = (hit) => openPdf(hit.item);

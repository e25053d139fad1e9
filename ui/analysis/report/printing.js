// Printing: the whole view through the web view's print (the report alone while it is
// open, the dispute sheet with its dated header), and the same view saved straight to a
// PDF file by the host. In a browser, saving to PDF falls back to printing, whose
// dialog offers it.
import { toast } from '../../frame/kit.js';
import { env } from '../../records/env.js';
import { insideHost } from '../../frame/download.js';
import { printDate } from './report-figures.js';
import { localIso } from '../../records/date-text.js';

const FICHE_PRINT_DELAY_MS = 120;
const PDF_SAVED = 'PDF enregistré : ';
const PDF_FAILED = 'Erreur export PDF : ';

/** Asks the web view to print the document (`_lxPrint`). */
export function printDocument() {
  window.print();
}

const today = () => new Date(env.now());

function stampPrintDate() {
  const slot = document.getElementById('print-date');
  if (slot) slot.textContent = printDate(today());
}

/** The dispute sheet: today's date in its print header, then the print 120 ms later. */
export function printFiche() {
  stampPrintDate();
  setTimeout(printDocument, FICHE_PRINT_DELAY_MS);
}

/** "rapport-executif-2025-03-07.pdf", "fiche-LIT-0003-2025-03-07.pdf". */
export const pdfFileName = (stem, now) => `${stem}-${localIso(now)}.pdf`;

let saving = false;

/**
 * Saves the current view as "<stem>-<date>.pdf" in the downloads folder and says where;
 * resolves with the path, or null when it was printed instead or failed.
 */
export async function savePdf(stem) {
  if (!insideHost()) {
    printDocument();
    return null;
  }
  if (saving) return null;
  saving = true;
  try {
    const path = await globalThis.LX_Desktop.printToPdf(pdfFileName(stem, today()));
    toast(PDF_SAVED + path);
    return path;
  } catch (err) {
    console.error('[LX] export PDF', err);
    toast(PDF_FAILED + (err?.message ?? String(err)), 'err');
    return null;
  } finally {
    saving = false;
  }
}

/** The dispute sheet saved as PDF, its print header dated like a print. */
export function saveFichePdf(ref) {
  stampPrintDate();
  return savePdf(`fiche-${ref || 'litige'}`);
}

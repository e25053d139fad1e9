// The two ways out on paper, named alike on the report and the dispute sheet: the print
// button keeps its own label and opens the print dialog; the other writes a PDF file.
import { h, icon } from '../../frame/kit.js';

export const SAVE_PDF_LABEL = 'Enregistrer en PDF';
const SAVE_PDF_TITLE = 'Enregistrer un fichier PDF dans les téléchargements, sans passer par l\'impression';
const PRINT_TITLE = 'Ouvrir la boîte d\'impression';

/** A print button with its own label (`cls` its look). */
export function printButton(id, label, onclick, cls = 'btn btn-o') {
  return h('button', { type: 'button', id, class: `${cls} no-print`, title: PRINT_TITLE, onclick }, icon('printer', 15), label);
}

/** The button that saves the view as a PDF file. */
export function savePdfButton(id, onclick) {
  return h('button', { type: 'button', id, class: 'btn btn-o no-print', title: SAVE_PDF_TITLE, onclick }, icon('filePdf', 15), SAVE_PDF_LABEL);
}

// The plain-text contract sheet put on the clipboard from the detail dialog.
import { fmtDate, fmtEur } from '../frame/format.js';
import { isGiven, orDash } from '../records/text.js';


/** The contract sheet put on the clipboard, one line per item. */
export function ctrSheet(contract) {
  return [
    '═══ FICHE CONTRAT ═══',
    `Référence : ${contract.ref ?? ''}`,
    `Titre : ${contract.titre ?? ''}`,
    `Type : ${contract.type ?? ''}`,
    `Partie : ${orDash(contract.partie)}`,
    `Société : ${orDash(contract.soc)}`,
    `Début : ${fmtDate(contract.debut)}`,
    `Fin : ${fmtDate(contract.fin)}`,
    `Valeur : ${fmtEur(contract.val)}`,
    `Statut : ${contract.stat ?? ''}`,
    `Tags : ${Array.isArray(contract.tags) && contract.tags.length ? contract.tags.join(', ') : '–'}`,
    `Notes : ${orDash(contract.notes)}`,
  ].join('\n');
}

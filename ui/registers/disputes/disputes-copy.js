// "Copier la fiche" of the dispute detail dialog.
import { DB } from '../../records/index.js';
import { disputeSheet } from './disputes-sheet.js';
import { copySheet } from '../sheet-copy.js';

export async function copyLitSheet(i) {
  const r = DB.lit[i];
  if (r) await copySheet(disputeSheet(r), 'Copier la fiche', 'copie fiche litige');
}

// The plain-text contract sheet put on the clipboard from the detail dialog.
import { CONTRACT_SCHEMA } from '../../records/schema/index.js';
import { sheetLines } from '../sheet-lines.js';

/** The contract sheet put on the clipboard, one line per item. */
export function ctrSheet(contract) {
  return ['═══ FICHE CONTRAT ═══', ...sheetLines(CONTRACT_SCHEMA, contract)].join('\n');
}

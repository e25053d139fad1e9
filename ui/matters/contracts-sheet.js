// The plain-text contract sheet put on the clipboard from the detail dialog.
import { fmtDate, fmtEur } from '../frame/format.js';
import { CONTRACT_SCHEMA, titleIn, viewEntries } from '../records/schema/index.js';
import { orDash } from '../records/text.js';

const asStored = (v) => v ?? '';

// A field's value on the sheet by its type: references, choices, states and the
// required title as stored; any other text "–" when empty.
const VALUES = {
  ref: asStored,
  choice: asStored,
  status: asStored,
  date: fmtDate,
  money: fmtEur,
  tags: (v) => (Array.isArray(v) && v.length ? v.join(', ') : '–'),
};
const valueOf = (entry, c) => (entry.required ? asStored : VALUES[entry.type] ?? orDash)(c[entry.name]);

/** The contract sheet put on the clipboard, one line per item. */
export function ctrSheet(contract) {
  return [
    '═══ FICHE CONTRAT ═══',
    ...viewEntries(CONTRACT_SCHEMA, 'sheet').map((entry) => `${titleIn(entry, 'sheet')} : ${valueOf(entry, contract)}`),
  ].join('\n');
}

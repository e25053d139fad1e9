// The field lines of a plain-text record sheet, from its kind's schema: "Title : value"
// for each entry of the 'sheet' view, the value by the field's type.
import { fmtDate, fmtEur } from '../frame/format.js';
import { titleIn, viewEntries } from '../records/schema/index.js';
import { orDash } from '../records/text.js';

const asStored = (v) => v ?? '';

// A field's value on a sheet by its type: references, choices, states and the
// required title as stored; any other text "–" when empty.
const VALUES = {
  ref: asStored,
  choice: asStored,
  status: asStored,
  date: fmtDate,
  money: fmtEur,
  tags: (v) => (Array.isArray(v) && v.length ? v.join(', ') : '–'),
};
const valueOf = (entry, r) => (entry.required ? asStored : VALUES[entry.type] ?? orDash)(r[entry.name]);

/** The sheet lines of record `r` of `schema`, in the sheet's order. */
export const sheetLines = (schema, r) => viewEntries(schema, 'sheet').map((entry) => `${titleIn(entry, 'sheet')} : ${valueOf(entry, r)}`);

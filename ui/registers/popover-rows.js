// A record popover's rows from its kind's schema: [title, value, tone?] for each entry of
// the 'popover' view, the value by the field's type unless the page draws the row itself.
import { fmtDate, fmtEur } from '../frame/format.js';
import { titleIn, viewEntries } from '../records/schema/index.js';
import { isGiven } from '../records/text.js';

const NOTES_PREVIEW = 40;

function preview(notes) {
  if (!isGiven(notes)) return '—';
  const text = String(notes);
  return text.length > NOTES_PREVIEW ? `${text.slice(0, NOTES_PREVIEW)}…` : text;
}

// A field's popover value by its type: "—" when empty, a long text cut short, tags counted.
const VALUES = {
  date: (v) => (isGiven(v) ? fmtDate(v) : '—'),
  money: (v) => (isGiven(v) ? fmtEur(v) : '—'),
  longText: preview,
  tags: (v) => (Array.isArray(v) ? v.length : 0),
};
const valueOf = (entry, r) => VALUES[entry.type]?.(r[entry.name]) ?? (isGiven(r[entry.name]) ? r[entry.name] : '—');

/** A row of its own showing the field as stored, empty or not. */
export const storedRow = (title, r, facts, value, entry) => [[title, r[entry.name]]];

/**
 * The popover rows of record `r` of `schema`. `own` holds, per entry name, the rows the page
 * draws itself: (title, r, facts, value by type, entry) → rows; `facts` is what they need beyond the record.
 */
export function popoverRows(schema, r, own = {}, facts = {}) {
  return viewEntries(schema, 'popover').flatMap((entry) => {
    const title = titleIn(entry, 'popover');
    const value = entry.stored ? valueOf(entry, r) : undefined;
    return own[entry.name]?.(title, r, facts, value, entry) ?? [[title, value]];
  });
}

// The two CSV reports (contracts, disputes) as text for a spreadsheet program: ";"
// between fields, LF between lines, every value quoted. No DOM.
import { noticeDate, noticePeriodOf, noticePeriodText, tacitRenewalText } from '../../deadlines/notice.js';
import { CONTRACT_SCHEMA, DISPUTE_SCHEMA, titleIn, viewEntries } from '../../records/schema/index.js';

export const CSV_BOM = '\uFEFF';
export const CSV_TYPE = 'text/csv;charset=utf-8';

const joinTags = (tags) => (Array.isArray(tags) ? tags.join(', ') : tags);

// A field's report value by its type; other fields as stored. The notice types read
// the contract's own notice fields.
const WRITERS = {
  tags: (r, name) => joinTags(r[name]),
  yesNo: (r) => tacitRenewalText(r),
  noticePeriod: (r) => noticePeriodText(noticePeriodOf(r)),
};

/** A report's [title, value-of-record] columns: the kind's "csv" view, its computed columns from `computed`. */
function reportColumns(schema, computed) {
  return Object.freeze(viewEntries(schema, 'csv').map((entry) => {
    const write = WRITERS[entry.type];
    return [titleIn(entry, 'csv'), computed[entry.name] ?? (write ? (r) => write(r, entry.name) : (r) => r[entry.name])];
  }));
}

export const CONTRACT_COLUMNS = reportColumns(CONTRACT_SCHEMA, { noticeDate: (c) => noticeDate(c) ?? '' });
export const DISPUTE_COLUMNS = reportColumns(DISPUTE_SCHEMA, { eventCount: (l) => (Array.isArray(l.events) ? l.events.length : 0) });

// A spreadsheet runs a cell starting with one of these as a formula. Plain numbers
// ("-1500", "+33") stay numbers; anything else gets a leading apostrophe, which the
// spreadsheet shows as text.
const FORMULA_START = new Set(['=', '+', '-', '@', '\t', '\r']);
const PLAIN_NUMBER = /^[+-]?\d+(?:[.,]\d+)?$/;

/** The value as a spreadsheet must read it: text, never a formula. */
export function inertCell(value) {
  const text = value === undefined || value === null ? '' : String(value);
  return FORMULA_START.has(text[0]) && !PLAIN_NUMBER.test(text) ? `'${text}` : text;
}

function quoted(value) {
  const text = inertCell(value);
  return `"${text.includes('"') ? text.replace(/"/g, '""') : text}"`;
}

/** Export text: the titles joined by ";" unquoted, then one quoted line per row; no final line break. */
export function toCSV(rows, titles) {
  const lines = [titles.join(';')];
  for (const row of rows) lines.push(row.map(quoted).join(';'));
  return lines.join('\n');
}

/** The export text of `records` with `columns` ([title, value-of-record] pairs). */
export function reportText(records, columns) {
  const list = Array.isArray(records) ? records : [];
  return toCSV(list.map((r) => columns.map(([, value]) => value(r ?? {}))), columns.map(([title]) => title));
}

/** "contrats-" / "litiges-" + the UTC date + ".csv". */
export function csvFileName(prefix, nowMs) {
  return `${prefix}-${new Date(nowMs).toISOString().slice(0, 10)}.csv`;
}

// The two CSV reports (contracts, disputes) as text for a spreadsheet program: ";"
// between fields, LF between lines, every value quoted. No DOM.
import { noticeDate, noticePeriodOf, noticePeriodText, tacitRenewalText } from '../../deadlines/notice.js';

export const CSV_BOM = '\uFEFF';
export const CSV_TYPE = 'text/csv;charset=utf-8';

export const CONTRACT_COLUMNS = Object.freeze([
  ['Reference', (c) => c.ref],
  ['Titre', (c) => c.titre],
  ['Type', (c) => c.type],
  ['Partie', (c) => c.partie],
  ['Societe', (c) => c.soc],
  ['Debut', (c) => c.debut],
  ['Fin', (c) => c.fin],
  ['Valeur', (c) => c.val],
  ['Statut', (c) => c.stat],
  ['Tags', (c) => joinTags(c.tags)],
  ['Notes', (c) => c.notes],
  ['Reconduction tacite', tacitRenewalText],
  ['Preavis', (c) => noticePeriodText(noticePeriodOf(c))],
  ['Date limite de denonciation', (c) => noticeDate(c) ?? ''],
]);

export const DISPUTE_COLUMNS = Object.freeze([
  ['Reference', (l) => l.ref],
  ['Objet', (l) => l.obj],
  ['Adversaire', (l) => l.adv],
  ['Juridiction', (l) => l.jur],
  ['RG', (l) => l.rg],
  ['Risque', (l) => l.risque],
  ['Niveau', (l) => l.niv],
  ['Date', (l) => l.date],
  ['Statut', (l) => l.stat],
  ['Contrat lie', (l) => l.ctr],
  ['Tags', (l) => joinTags(l.tags)],
  ['Nb evenements', (l) => (Array.isArray(l.events) ? l.events.length : 0)],
]);

const joinTags = (tags) => (Array.isArray(tags) ? tags.join(', ') : tags);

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

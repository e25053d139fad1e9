// The contracts page's popover rows for one contract, as plain data.
import { daysUntil } from '../deadlines/days.js';
import { noticeLines } from '../deadlines/notice.js';
import { fmtDate, fmtEur } from '../frame/format.js';
import { CONTRACT_SCHEMA, titleIn, viewEntries } from '../records/schema/index.js';
import { isState } from '../records/vocabulary.js';
import { ctrLinkedLits } from './register-filters.js';

const given = (v) => v !== undefined && v !== null && String(v) !== '';
const NOTES_PREVIEW = 40;

function preview(notes) {
  if (!given(notes)) return '—';
  const text = String(notes);
  return text.length > NOTES_PREVIEW ? `${text.slice(0, NOTES_PREVIEW)}…` : text;
}

// A field's popover value by its type: "—" when empty, a long text cut short, tags counted.
const VALUES = {
  date: (v) => (given(v) ? fmtDate(v) : '—'),
  money: (v) => (given(v) ? fmtEur(v) : '—'),
  longText: preview,
  tags: (v) => (Array.isArray(v) ? v.length : 0),
};
const valueOf = (entry, c) => VALUES[entry.type]?.(c[entry.name]) ?? (given(c[entry.name]) ? c[entry.name] : '—');

// Rows drawn their own way: computed ones, and those that carry a tone.
const OWN_ROWS = {
  titre: (title, c) => [[title, c.titre]],
  val: (title, c) => [[title, VALUES.money(c.val), given(c.val) ? 'c-gold' : undefined]],
  fin: (title, c, { d }) => [[title, given(c.fin) ? fmtDate(c.fin) : 'Sans fin', d !== null && d <= 30 ? 'c-warn' : undefined]],
  daysLeft: (title, c, { d }) => [[title, d !== null ? `${d} j` : '—', d === null ? undefined : d <= 7 ? 'c-red' : d <= 30 ? 'c-warn' : undefined]],
  notice: (title, c) => noticeLines(c).map(([label, value, warning]) => [label, warning ? `${value} (${warning})` : value, warning ? 'c-warn' : undefined]),
  stat: (title, c) => [[title, c.stat, isState('ctr', c.stat, 'En cours') ? 'c-blue' : 'c-green']],
  linkedDisputes: (title, c, { disputes }) => [[title, disputes, disputes > 0 ? 'c-red' : 'c-green']],
};

/** Rows of the contract popover: [label, value, tone]. */
export function ctrPopRows(contract, db, now = new Date()) {
  const facts = { d: daysUntil(contract.fin, now), disputes: ctrLinkedLits(contract, db.lit ?? []).length };
  return viewEntries(CONTRACT_SCHEMA, 'popover').flatMap((entry) => {
    const title = titleIn(entry, 'popover');
    return OWN_ROWS[entry.name]?.(title, contract, facts) ?? [[title, valueOf(entry, contract)]];
  });
}

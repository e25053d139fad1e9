// The contracts page's popover rows for one contract, as plain data.
import { daysUntil, urgencyOf } from '../deadlines/days.js';
import { noticeLines } from '../deadlines/notice.js';
import { fmtDate, fmtEur } from '../frame/format.js';
import { CONTRACT_SCHEMA, titleIn, viewEntries } from '../records/schema/index.js';
import { isState } from '../records/vocabulary.js';
import { ctrLinkedLits } from './register-filters.js';
import { isGiven } from '../records/text.js';

const NOTES_PREVIEW = 40;
const DAYS_LEFT_CLASSES = { urgent: 'c-red', near: 'c-warn' };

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
const valueOf = (entry, c) => VALUES[entry.type]?.(c[entry.name]) ?? (isGiven(c[entry.name]) ? c[entry.name] : '—');

// Rows drawn their own way: computed ones, and those that carry a tone.
const OWN_ROWS = {
  titre: (title, c) => [[title, c.titre]],
  val: (title, c) => [[title, VALUES.money(c.val), isGiven(c.val) ? 'c-gold' : undefined]],
  fin: (title, c, { d }) => [[title, isGiven(c.fin) ? fmtDate(c.fin) : 'Sans fin', d !== null && urgencyOf(d) !== 'far' ? 'c-warn' : undefined]],
  daysLeft: (title, c, { d }) => [[title, d !== null ? `${d} j` : '—', DAYS_LEFT_CLASSES[urgencyOf(d)]]],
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

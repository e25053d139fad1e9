// The contracts page's popover rows for one contract, as plain data.
import { daysUntil, urgencyOf } from '../../deadlines/days.js';
import { noticeLines } from '../../deadlines/notice.js';
import { fmtDate } from '../../frame/format.js';
import { CONTRACT_SCHEMA } from '../../records/schema/index.js';
import { isState } from '../../records/vocabulary.js';
import { ctrLinkedLits } from '../register-filters.js';
import { isGiven } from '../../records/text.js';
import { popoverRows, storedRow } from '../popover-rows.js';

const DAYS_LEFT_CLASSES = { urgent: 'c-red', near: 'c-warn' };

// Rows drawn their own way: computed ones, and those that carry a tone.
const OWN_ROWS = {
  titre: storedRow,
  val: (title, c, facts, value) => [[title, value, isGiven(c.val) ? 'c-gold' : undefined]],
  fin: (title, c, { d }) => [[title, isGiven(c.fin) ? fmtDate(c.fin) : 'Sans fin', d !== null && urgencyOf(d) !== 'far' ? 'c-warn' : undefined]],
  daysLeft: (title, c, { d }) => [[title, d !== null ? `${d} j` : '—', DAYS_LEFT_CLASSES[urgencyOf(d)]]],
  notice: (title, c) => noticeLines(c).map(([label, value, warning]) => [label, warning ? `${value} (${warning})` : value, warning ? 'c-warn' : undefined]),
  stat: (title, c) => [[title, c.stat, isState('ctr', c.stat, 'En cours') ? 'c-blue' : 'c-green']],
  linkedDisputes: (title, c, { disputes }) => [[title, disputes, disputes > 0 ? 'c-red' : 'c-green']],
};

/** Rows of the contract popover: [label, value, tone]. */
export function ctrPopRows(contract, db, now = new Date()) {
  const facts = { d: daysUntil(contract.fin, now), disputes: ctrLinkedLits(contract, db.lit ?? []).length };
  return popoverRows(CONTRACT_SCHEMA, contract, OWN_ROWS, facts);
}

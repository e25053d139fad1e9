// Which disputes the limitation page lists, with their computed periods.
import { localDayNumber } from '../deadlines/days.js';
import { searchPredicate } from '../registers/search-index.js';
import { calcPresc, isConsidered, urgencyOf } from './rules.js';

// A period is recomputed only when a field it depends on, or the day, changed
// since it was last computed: redraws and keystrokes read it from here.
const periods = new WeakMap(); // record -> { day, its inputs, result }

/** `calcPresc` of a dispute record, kept until one of its inputs or the day changes. */
export function prescOf(r, now = new Date()) {
  const day = localDayNumber(now);
  const seen = periods.get(r);
  if (seen && seen.day === day && seen.type_presc === r.type_presc && seen.jur === r.jur && seen.notes === r.notes
    && seen.obj === r.obj && seen.date === r.date && seen.date_dec === r.date_dec) return seen.result;
  const result = calcPresc(r, now);
  const { type_presc, jur, notes, obj, date, date_dec } = r;
  periods.set(r, { day, type_presc, jur, notes, obj, date, date_dec, result });
  return result;
}

/**
 * The rows of the limitation page: { r, i, p } for each dispute considered that
 * passes the search (whole record as lower-cased JSON), the rule key `type` and
 * the urgency ("expired", "urgent", "ok"); '' means no filter. `i` is the
 * position in `lits`. `unchanged` tells the search that no record changed since
 * its previous call (a keystroke), so it may skip its change check.
 */
export function selectPresc(lits, { query = '', type = '', urgency = '' } = {}, now = new Date(), { unchanged = false } = {}) {
  const matches = searchPredicate(query, { unchanged });
  const rows = [];
  lits.forEach((r, i) => {
    if (!r || typeof r !== 'object' || !isConsidered(r) || !matches(r)) return;
    const p = prescOf(r, now);
    if (type && p.type !== type) return;
    if (urgency && urgencyOf(p) !== urgency) return;
    rows.push({ r, i, p });
  });
  return rows;
}

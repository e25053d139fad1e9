// Which disputes the limitation page lists, with their computed periods.
import { searchPredicate } from '../matters/search-index.js';
import { calcPresc, isConsidered, urgencyOf } from './rules.js';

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
    if (!isConsidered(r) || !matches(r)) return;
    const p = calcPresc(r, now);
    if (type && p.type !== type) return;
    if (urgency && urgencyOf(p) !== urgency) return;
    rows.push({ r, i, p });
  });
  return rows;
}

// Ranking of the search page: every record of the kinds the filter allows,
// scored, best first within each kind.
import { scoreRecord } from './record-text.js';

export const SEARCH_KINDS = ['ctr', 'lit', 'soc', 'cons'];
export const MIN_QUERY = 2;
export const SECTION_ROWS = 8;

/** The search page's query: the input trimmed and lower-cased. */
export const searchQuery = (input) => String(input ?? '').trim().toLowerCase();

// Keeps the best `limit` of the scored records, best first, equal scores in collection order.
function keepBest(best, limit, i, score) {
  if (best.length === limit && score <= best[limit - 1].score) return;
  let at = best.length;
  while (at > 0 && best[at - 1].score < score) at--;
  best.splice(at, 0, { i, score });
  if (best.length > limit) best.pop();
}

/**
 * For the query `q` and the filter ("all" or one kind), per kind:
 * { total, best } — how many records match and the best `limit` of them,
 * [{ i, score }] by decreasing score, equal scores in collection order.
 */
export function rankRecords(db, q, filter = 'all', limit = SECTION_ROWS) {
  const ranked = {};
  for (const kind of SEARCH_KINDS) {
    const found = { total: 0, best: [] };
    if (q.length >= MIN_QUERY && (filter === 'all' || filter === kind)) {
      const records = Array.isArray(db?.[kind]) ? db[kind] : [];
      for (let i = 0; i < records.length; i++) {
        const score = scoreRecord(records[i], q);
        if (score <= 0) continue;
        found.total += 1;
        keepBest(found.best, limit, i, score);
      }
    }
    ranked[kind] = found;
  }
  return ranked;
}

/**
 * Pieces of `text` with every case-insensitive occurrence of `q` (taken
 * literally) marked: [{ text, mark }]. Text whose lower-case form changes length
 * is returned unmarked, so positions never drift.
 */
export function highlightPieces(text, q) {
  const value = String(text ?? '');
  const low = value.toLowerCase();
  if (!q || low.length !== value.length) return [{ text: value, mark: false }];
  const pieces = [];
  let from = 0;
  for (let at = low.indexOf(q); at !== -1; at = low.indexOf(q, at + q.length)) {
    if (at > from) pieces.push({ text: value.slice(from, at), mark: false });
    pieces.push({ text: value.slice(at, at + q.length), mark: true });
    from = at + q.length;
  }
  if (from < value.length || !pieces.length) pieces.push({ text: value.slice(from), mark: false });
  return pieces;
}

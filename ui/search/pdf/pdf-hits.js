// Where the attached PDFs are, and what a query finds in their indexed text.

const SNIPPET_SIDE = 70;

/** The index key of an attachment item: its id, else its name, size and date. */
export const attachmentKey = (item) => String(item?.id || `${item?.name ?? ''}|${item?.size ?? ''}|${item?.date ?? ''}`);

/**
 * Every attachment of the disputes and their events, in order:
 * [{ key, item, litIndex, eventIndex (−1 for the dispute itself) }].
 */
export function locateAttachments(db) {
  const found = [];
  const add = (list, litIndex, eventIndex) => {
    if (!Array.isArray(list)) return;
    for (const item of list) if (item && typeof item === 'object') found.push({ key: attachmentKey(item), item, litIndex, eventIndex });
  };
  (Array.isArray(db?.lit) ? db.lit : []).forEach((lit, i) => {
    add(lit?.attachments, i, -1);
    (Array.isArray(lit?.events) ? lit.events : []).forEach((event, e) => add(event?.attachments, i, e));
  });
  return found;
}

const squash = (text) => text.replace(/\s+/g, ' ');

/** The words around position `at` of `text`, with the match apart: { before, match, after }. */
export function snippetAround(text, at, length) {
  const start = Math.max(0, at - SNIPPET_SIDE);
  const end = Math.min(text.length, at + length + SNIPPET_SIDE);
  return {
    before: (start > 0 ? '…' : '') + squash(text.slice(start, at)).trimStart(),
    match: squash(text.slice(at, at + length)),
    after: squash(text.slice(at + length, end)).trimEnd() + (end < text.length ? '…' : ''),
  };
}

/**
 * The attachments whose text holds the lower-case query `q`, in attachment
 * order, at most `limit`, each with its first page holding it and a snippet;
 * and the attachments indexed without any text. `entryOf(key)` gives an index
 * entry: { status: 'text' | 'empty' | 'error', pages, lower }.
 */
export function findPdfHits(located, entryOf, q, limit = Infinity) {
  const hits = [];
  const textless = [];
  let total = 0;
  for (const place of located) {
    const entry = entryOf(place.key);
    if (!entry) continue;
    if (entry.status === 'empty') {
      textless.push(place);
      continue;
    }
    if (!q || entry.status !== 'text') continue;
    for (let p = 0; p < entry.lower.length; p++) {
      const at = entry.lower[p].indexOf(q);
      if (at === -1) continue;
      total += 1;
      if (hits.length < limit) {
        // Lower-casing may change the length of some texts; the snippet is then cut from the lower-case text.
        const source = entry.lower[p].length === entry.pages[p].length ? entry.pages[p] : entry.lower[p];
        hits.push({ ...place, page: p + 1, snippet: snippetAround(source, at, q.length) });
      }
      break;
    }
  }
  return { hits, total, textless };
}

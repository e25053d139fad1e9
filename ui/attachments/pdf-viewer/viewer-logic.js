// What the attachment viewer decides without the page: zoom steps, page numbers,
// which pages to draw, the matches of a search and where they sit on a page.

export const ZOOM_STEPS = Object.freeze([0.5, 0.67, 0.75, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4]);
const MIN_ZOOM = ZOOM_STEPS[0];
const MAX_ZOOM = ZOOM_STEPS.at(-1);
const ROUNDING = 1e-3;

export const VIEWER_TEXTS = Object.freeze({
  previous: 'Page précédente',
  next: 'Page suivante',
  page: 'Page',
  zoomOut: 'Zoom arrière',
  zoomIn: 'Zoom avant',
  fitWidth: 'Ajuster à la largeur',
  zoom: 'Zoom',
  search: 'Rechercher dans le document',
  previousMatch: 'Résultat précédent',
  nextMatch: 'Résultat suivant',
  noMatch: 'Aucun résultat',
  loading: 'Ouverture du PDF…',
  searching: 'Recherche…',
});

const clampZoom = (scale) => Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, scale));

/** The next step above `scale` (the largest step at most). */
export const zoomIn = (scale) => ZOOM_STEPS.find((step) => step > scale + ROUNDING) ?? MAX_ZOOM;

/** The next step below `scale` (the smallest step at least). */
export const zoomOut = (scale) => [...ZOOM_STEPS].reverse().find((step) => step < scale - ROUNDING) ?? MIN_ZOOM;

/** The scale at which a page `pageWidth` points wide fills `available` pixels. */
export const fitWidthScale = (pageWidth, available) => (pageWidth > 0 && available > 0 ? clampZoom(available / pageWidth) : 1);

/** "125 %" (narrow no-break space, as French writes it). */
export const zoomLabel = (scale) => `${Math.round(scale * 100)}\u202f%`;

/** A typed percentage ("150", "150 %", "150,5") as a scale within the steps' range, or null. */
export function parseZoom(text) {
  const match = /^\s*(\d+(?:[.,]\d+)?)\s*%?\s*$/.exec(String(text ?? ''));
  if (!match) return null;
  const percent = Number(match[1].replace(',', '.'));
  return percent > 0 ? clampZoom(percent / 100) : null;
}

/** Page `n` (any number or text) kept within 1…count; a page that is no number gives null. */
export function clampPage(n, count) {
  const page = Math.round(Number(n));
  if (!Number.isFinite(page) || count < 1) return null;
  return Math.min(count, Math.max(1, page));
}

/** "Page 3 sur 12". */
export const pageLabel = (n, count) => `Page ${n} sur ${count}`;

/** The top of each page (pixels) when pages of `heights` are stacked with `gap` around them. */
export function pageTops(heights, gap) {
  const tops = [];
  let y = gap;
  for (const height of heights) {
    tops.push(y);
    y += height + gap;
  }
  return tops;
}

// Index of the last page whose top is at most `y` (0 when none).
function pageIndexAt(tops, y) {
  let low = 0;
  let high = tops.length - 1;
  while (low < high) {
    const mid = (low + high + 1) >> 1;
    if (tops[mid] <= y) low = mid;
    else high = mid - 1;
  }
  return low;
}

/** The page (1-based) shown at the middle of the view; 0 for a document without pages. */
export const currentPage = (tops, scrollTop, viewHeight) => (tops.length ? pageIndexAt(tops, scrollTop + viewHeight / 2) + 1 : 0);

/**
 * The pages (1-based, first and last) to draw for a view from `scrollTop` `viewHeight`
 * pixels high: those in view and those within `margin` pixels of it.
 */
export function pagesToDraw(tops, heights, scrollTop, viewHeight, margin) {
  if (!tops.length) return null;
  const first = pageIndexAt(tops, scrollTop - margin);
  const from = tops[first] + heights[first] < scrollTop - margin ? first + 1 : first;
  const last = pageIndexAt(tops, scrollTop + viewHeight + margin);
  return { first: Math.min(from, last) + 1, last: last + 1 };
}

/** The text with case and accents set aside, one character for one ("Élément" → "element"). */
export function foldText(text) {
  let folded = '';
  for (const c of String(text)) {
    const base = c.normalize('NFD')[0].toLowerCase();
    folded += base.length === c.length ? base : c;
  }
  return folded;
}

/**
 * A page's text items joined as pdf.js reads them (an item ending a line adds "\n"):
 * { text, starts } where starts[i] is where item i begins.
 */
export function joinItems(items) {
  const starts = [];
  let text = '';
  for (const item of items) {
    starts.push(text.length);
    text += (item.str ?? '') + (item.hasEOL ? '\n' : '');
  }
  return { text, starts };
}

/** Every place of `query` in the pages' texts, in reading order: [{ page (1-based), start, length }]. */
export function findMatches(pageTexts, query) {
  const needle = foldText(String(query ?? '').trim());
  if (!needle) return [];
  const matches = [];
  pageTexts.forEach((text, i) => {
    const haystack = foldText(text);
    for (let at = haystack.indexOf(needle); at !== -1; at = haystack.indexOf(needle, at + needle.length)) {
      matches.push({ page: i + 1, start: at, length: needle.length });
    }
  });
  return matches;
}

/** The match after (step 1) or before (step −1) `index`, going round; −1 without matches. */
export function stepMatch(index, count, step) {
  if (count < 1) return -1;
  if (index < 0) return step > 0 ? 0 : count - 1;
  return (index + step + count) % count;
}

/** The first match on or after `page` (to start a search where the reader is), 0 when none. */
export function firstMatchFrom(matches, page) {
  const at = matches.findIndex((match) => match.page >= page);
  return at === -1 ? 0 : at;
}

/** "2 sur 7", or "Aucun résultat". */
export const matchLabel = (index, count) => (count < 1 ? VIEWER_TEXTS.noMatch : `${index + 1} sur ${count}`);

/**
 * The parts of the page's items a match covers: [{ item, from, to }] (character
 * offsets within each item's own text).
 */
export function matchPieces(match, starts, items) {
  const pieces = [];
  const end = match.start + match.length;
  items.forEach((item, i) => {
    const length = (item.str ?? '').length;
    const from = Math.max(match.start, starts[i]) - starts[i];
    const to = Math.min(end, starts[i] + length) - starts[i];
    if (to > from) pieces.push({ item: i, from, to });
  });
  return pieces;
}

/**
 * The rectangle, in the page's own units ([x1, y1, x2, y2], y upwards), of characters
 * `from`…`to` of a text item (its `transform`, `width`, `height`): the item's width
 * shared evenly among its characters.
 */
export function pieceRect(item, from, to) {
  const [a, b, , , e, f] = item.transform;
  const length = (item.str ?? '').length || 1;
  const height = item.height || Math.hypot(a, b);
  const x1 = e + (item.width * from) / length;
  const x2 = e + (item.width * to) / length;
  return [x1, f - height * 0.2, x2, f + height * 0.9];
}

const REASONS = Object.freeze({
  InvalidPDFException: 'le fichier est endommagé ou n’est pas un PDF',
  PasswordException: 'il est protégé par un mot de passe',
  MissingPDFException: 'le fichier est introuvable',
});

/** "Ce PDF ne peut pas être affiché : …", with the reason in French. */
export const unreadableText = (err) => `Ce PDF ne peut pas être affiché : ${REASONS[err?.name] ?? 'erreur de lecture du fichier'}.`;

// Column widths of the list tables: how a drag moves a border, and the widths the
// user left, kept per table under `lx-col-widths` (shared by all profiles). No DOM.

export const MIN_COLUMN = 40;
export const WIDTHS_KEY = 'lx-col-widths';

/**
 * Widths after dragging the right border of column `index` by `dx` pixels: that column
 * gains what the next loses, neither going below MIN_COLUMN.
 */
export function dragWidths(start, index, dx) {
  const left = start[index];
  const right = start[index + 1];
  const moved = Math.max(MIN_COLUMN - left, Math.min(right - MIN_COLUMN, dx));
  const widths = [...start];
  widths[index] = left + moved;
  widths[index + 1] = right - moved;
  return widths;
}

/** The saved widths of `table` when they fit its `columns` columns, else null. */
export function savedWidths(storedText, table, columns) {
  let all = null;
  try {
    all = JSON.parse(storedText ?? 'null');
  } catch {
    return null;
  }
  const widths = all?.[table];
  const usable = Array.isArray(widths) && widths.length === columns && widths.every((w) => Number.isFinite(w) && w >= MIN_COLUMN);
  return usable ? widths : null;
}

/** The stored text with `widths` for `table`, keeping the other tables' widths. */
export function withWidths(storedText, table, widths) {
  let all = {};
  try {
    all = JSON.parse(storedText ?? '{}') ?? {};
  } catch {
    all = {};
  }
  if (typeof all !== 'object' || Array.isArray(all)) all = {};
  return JSON.stringify({ ...all, [table]: widths.map(Math.round) });
}

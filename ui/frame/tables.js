// Table rows shared by the lists: the empty-list row and the loading placeholder.
import { h, fill } from './dom.js';

/** One centred row spanning every column, holding `message`. */
export function emptyRow(columns, message) {
  return h('tr', { class: 'empty' }, h('td', { class: 'empty-row', colSpan: columns }, message));
}

/** Bar widths of a placeholder: whole percentages from 40 to 89. */
export function skeletonWidths(count, random = Math.random) {
  return Array.from({ length: count }, () => 40 + Math.floor(random() * 50));
}

/** Replaces a table body by 4 shimmering placeholder rows of `columns` cells. */
export function skeletonTable(tbodyId, columns) {
  const body = document.getElementById(tbodyId);
  if (!body) return;
  const rows = Array.from({ length: 4 }, () => h('tr', { class: 'sk-row' },
    skeletonWidths(columns).map((w) => h('td', {}, h('div', { class: 'sk-bar', style: { width: `${w}%` } })))));
  fill(body, rows);
}

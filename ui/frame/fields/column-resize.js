// Draggable column borders on the four list tables (`tbl-resizable`). A table's
// widths are measured from its content until the user drags a border; from then on
// the widths left by the drag are kept and used again (also after a restart).
import { setupStep, whenLoaded } from '../boot.js';
import { h } from '../dom.js';
import { WIDTHS_KEY, dragWidths, savedWidths, withWidths } from './column-widths.js';
import { readPreference, savePreference } from '../preferences.js';

const FIRST_SETUP_MS = 400;
const BODY_CHANGE_MS = 50;
const NAV_CLICK_MS = 300;

const readStored = () => readPreference(WIDTHS_KEY);

const tableName = (table) => table.tBodies[0]?.id ?? '';

function applyWidths(table, cells, widths) {
  table.style.tableLayout = 'fixed';
  cells.forEach((cell, i) => { cell.style.width = `${widths[i]}px`; });
}

function startDrag(event, table, cells, index, handle) {
  event.preventDefault();
  const point = (e) => (e.touches ? e.touches[0] : e).clientX;
  const x0 = point(event);
  const start = cells.map((c) => c.getBoundingClientRect().width);
  let widths = start;
  document.body.classList.add('col-resizing');
  handle.classList.add('dragging');
  const move = (e) => {
    widths = dragWidths(start, index, point(e) - x0);
    applyWidths(table, cells, widths);
  };
  const end = () => {
    document.body.classList.remove('col-resizing');
    handle.classList.remove('dragging');
    for (const [type, fn] of [['mousemove', move], ['touchmove', move], ['mouseup', end], ['touchend', end]]) document.removeEventListener(type, fn);
    savePreference(WIDTHS_KEY, withWidths(readStored(), tableName(table), widths));
  };
  document.addEventListener('mousemove', move);
  document.addEventListener('touchmove', move, { passive: true });
  document.addEventListener('mouseup', end);
  document.addEventListener('touchend', end);
}

/** Sets up one table: saved widths, or widths measured from its content, and the handles. */
function setupTable(table) {
  const cells = [...(table.tHead?.rows[0]?.cells ?? [])];
  // a set-up during a drag would measure the columns again under the pointer
  if (!cells.length || !table.offsetParent || document.body.classList.contains('col-resizing')) return;
  let widths = savedWidths(readStored(), tableName(table), cells.length);
  if (!widths) {
    table.style.tableLayout = 'auto';
    for (const cell of cells) cell.style.width = '';
    widths = cells.map((c) => c.getBoundingClientRect().width);
  }
  applyWidths(table, cells, widths);
  // each border stays from one set-up to the next, so one being aimed at is never replaced
  cells.forEach((cell, index) => {
    const kept = cell.querySelector(':scope > .col-handle');
    if (index === cells.length - 1) kept?.remove();
    if (kept || index === cells.length - 1) return;
    const handle = h('span', { class: 'col-handle', 'aria-hidden': 'true' });
    handle.addEventListener('mousedown', (e) => startDrag(e, table, cells, index, handle));
    handle.addEventListener('touchstart', (e) => startDrag(e, table, cells, index, handle), { passive: false });
    cell.append(handle);
  });
}

export function initColResize() {
  for (const table of document.querySelectorAll('table.tbl-resizable')) setupTable(table);
}

// A set-up lays the tables out by their content to measure them: past its delay it
// also waits for the frame on its way to be painted, so rows just drawn show first.
const timers = new Map();
function later(key, ms, fn) {
  clearTimeout(timers.get(key));
  timers.set(key, setTimeout(() => requestAnimationFrame(() => timers.set(key, setTimeout(fn, 0))), ms));
}

setupStep('fields', 'column resize', () => {
  for (const table of document.querySelectorAll('table.tbl-resizable')) {
    const body = table.tBodies[0];
    if (!body) continue;
    new MutationObserver(() => later(body.id, BODY_CHANGE_MS, () => setupTable(table)))
      .observe(body, { childList: true, subtree: true, characterData: true });
  }
  document.addEventListener('click', (e) => {
    if (e.target.closest?.('.nav-item')) later('nav', NAV_CLICK_MS, initColResize);
  });
});

whenLoaded('first column set-up', () => later('load', FIRST_SETUP_MS, initColResize));

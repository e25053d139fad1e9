// The change history panel of the dispute page: "Historique des modifications",
// its list (`tl-hist-list`) and its "Vider" button. The dispute page tells which
// dispute is open with `setHistDispute`.
import { h, fill, badge, setupStep } from '../frame/kit.js';
import { env } from '../records/env.js';
import { addHistLine, undoTogether, updateHeldRecord } from '../records/changes.js';
import { histBadge } from '../records/journal.js';

let openDispute = () => null;

/** Tells the history which dispute is open: `getter()` returns its record, or null. */
export function setHistDispute(getter) {
  openDispute = getter;
}

/**
 * Adds an entry to the open dispute's history, saves and redraws; resolves with
 * whether the save stored everything (false with no dispute open). `along(lit)` is a
 * change of the dispute saved with the entry, returning its undo (see records/changes.js).
 * An entry whose save failed is taken back with that change: the history tells only
 * what is stored. A `lazy` entry (a mere consultation) rides on the next save.
 */
export async function addHist(text, type, { lazy = false, along = null } = {}) {
  const lit = openDispute();
  if (!lit) return false;
  const saving = updateHeldRecord('lit', lit, (record) => {
    const undoAlong = along ? along(record) : () => {};
    return undoTogether(undoAlong, addHistLine(record, text, type, new Date(env.now())));
  }, { lazy });
  renderHist();
  const stored = await saving;
  if (!stored) renderHist();
  return stored;
}

function histLine(entry) {
  const b = histBadge(entry?.type);
  return h('div', { class: 'hist-item' },
    h('span', { class: 'hist-date' }, entry?.date ?? ''),
    badge(`${b.tone} hist-badge`, b.label),
    h('span', { class: 'hist-txt' }, entry?.txt ?? ''),
    entry?.author ? h('span', { class: 'hist-author' }, entry.author) : null);
}

export function renderHist() {
  const list = document.getElementById('tl-hist-list');
  if (!list) return;
  const entries = openDispute()?.hist;
  fill(list, Array.isArray(entries) && entries.length
    ? entries.map(histLine)
    : h('div', { class: 'hist-empty' }, 'Aucune modification enregistree.'));
}

export function clearHist() {
  const lit = openDispute();
  if (!lit || !window.confirm('Vider l historique ?')) return;
  const saving = updateHeldRecord('lit', lit, { hist: [] });
  renderHist();
  saving.then((stored) => { if (!stored) renderHist(); });
}

/** The history panel, for the dispute page to place. */
export function histPanel() {
  const clear = h('button', { type: 'button', id: 'btn-clear-hist', class: 'btn btn-sm btn-o' }, 'Vider');
  clear.addEventListener('click', clearHist);
  return h('div', { class: 'card hist-panel' },
    h('div', { class: 'hist-head' }, h('h3', { class: 'hist-title' }, 'Historique des modifications'), clear),
    h('div', { id: 'tl-hist-list', class: 'hist-list' }));
}

// Reachable by name from the page, like the rest of the document's functions.
setupStep('additions', 'dispute history', () => Object.assign(globalThis, { addHist, renderHist, histPanel, setHistDispute }));

// The disputes board ("Pipeline Litiges"): totals, three toggles and one column
// per status. A card moves to another column by drag and drop, or from the
// keyboard with Shift+→ / Shift+←; the move is announced only once saved, and
// a failed save puts the card back.
import { h, fill, icon, iconCopy, toast, fmPopShow, fmtEur, showDetailModal, setDrawer, goPage } from '../frame/kit.js';
import { drawProgressively, stopProgressive } from '../frame/progressive.js';
import { DB, keyOfRef, recordOf, updateRecord } from '../records/index.js';
import { env } from '../records/env.js';
import { KANBAN_COLS, OTHER_COL, boardColumns, boardTotals, columnFigures, columnOf, hearingLine, levelColor, moveToColumn } from './board-model.js';

const TOGGLES = [['kbn-btn-all', 'Tous', 'all'], ['kbn-btn-open', 'En cours', 'open'], ['kbn-btn-crit', 'Critiques', 'critical']];
const PORTIONS = { first: 12, more: 24 }; // a dozen cards fill a column's first screen
const OTHERS = 'other';

let kanbanFilter = 'all';
let draggedRef = null;
const observers = new Set();

const el = (id) => document.getElementById(id);
const now = () => new Date(env.now());

function card({ r, i }, inOthers) {
  const hearing = hearingLine(r.aud, now());
  const amount = String(r.risque ?? '').trim() === '' ? null : fmtEur(r.risque);
  const level = String(r.niv ?? '');
  const color = levelColor(r.niv);
  return h('div', { class: 'kanban-card card', draggable: 'true', tabIndex: 0, dataset: { ref: String(r.ref ?? ''), i } },
    h('div', { class: 'kc-ref' }, String(r.ref ?? '')),
    h('div', { class: 'kc-obj' }, r.obj ? String(r.obj) : 'Sans objet'),
    r.adv && h('div', { class: 'kc-adv' }, iconCopy('scales', 12), String(r.adv)),
    inOthers && h('div', { class: 'kc-raw', title: 'Statut enregistré' }, r.stat ? String(r.stat) : 'Sans statut'),
    h('div', { class: 'kc-foot' },
      h('span', { class: 'kc-amount' }, amount),
      level && h('span', { class: 'kc-level', style: { '--lc': color } }, level)),
    hearing && h('div', { class: `kc-aud ${hearing.cls}` }, hearing.text));
}

function column(col, key, entries) {
  const head = h('button', { type: 'button', class: 'kanban-col-head', style: { '--kc': col.color }, title: 'Voir les chiffres de la colonne' },
    h('span', { class: 'kanban-col-label' }, col.label), h('span', { class: 'kanban-col-count' }, String(entries.length)));
  head.addEventListener('click', () => showColumnFigures(head, col, key));
  const body = h('div', { class: 'kanban-col-body', dataset: { col: key } });
  drawProgressively(body, entries, (entry) => card(entry, key === OTHERS), h('div', { class: 'kanban-more', 'aria-hidden': 'true' }), observers, PORTIONS);
  return h('section', { class: `kanban-col${key === OTHERS ? ' kanban-col-other' : ''}`, 'aria-label': col.label }, head, body);
}

function totalsRow() {
  const t = boardTotals(DB.lit, now());
  const stat = (value, label, color) => h('div', { class: 'kbs card' }, h('strong', { style: color && { '--kc': color } }, String(value)), h('span', {}, label));
  fill(el('kanban-stats'),
    stat(t.total, 'Total litiges'),
    stat(t.open, 'En cours', '#fc8181'),
    stat(t.critical, 'Critiques', '#f687b3'),
    stat(t.hearings30, 'Audiences 30j', '#f6ad55'),
    stat(fmtEur(t.exposure), 'Exposition totale'));
}

/** Draws the totals and the board from DB.lit and the toggle. */
export function renderKanban() {
  buildPage();
  const board = el('kanban-board');
  if (!board) return;
  // Any drawing (a move, its save, the redraw after a profile opens) leaves the keyboard on the card it was on.
  const focusedRef = document.activeElement?.closest?.('#page-kanban .kanban-card')?.dataset.ref;
  totalsRow();
  for (const [id, , name] of TOGGLES) el(id).classList.toggle('active', name === kanbanFilter);
  stopProgressive(observers);
  const { columns, others } = boardColumns(DB.lit, kanbanFilter);
  fill(board, KANBAN_COLS.map((col, n) => column(col, String(n), columns[n])));
  fill(el('kanban-others'), others.length > 0 && column(OTHER_COL, OTHERS, others));
  if (focusedRef !== undefined) focusCard(focusedRef);
}

function showColumnFigures(anchor, col, key) {
  // every dispute of the column, whatever the toggle, counted at the moment of the click
  const { columns, others } = boardColumns(DB.lit, 'all');
  const f = columnFigures(key === OTHERS ? others : columns[Number(key)]);
  const rows = [
    ['Nb litiges', String(f.count), 'c-blue'],
    ['Risque total', fmtEur(f.risk), f.risk > 0 ? 'c-red' : 'c-green'],
    ['Niveau critique', String(f.critical), f.critical > 0 ? 'c-red' : 'c-green'],
  ];
  if (f.maxSubject !== null) rows.push(['Risque max', f.maxSubject, 'c-warn']);
  fmPopShow(anchor, [icon('chart', 13), ` ${col.stat}`], rows, [['Voir tous les litiges', () => goPage('litiges')]]);
}

/** Moves the dispute `ref` to status column `colIndex`; announced once saved, put back if the save fails. */
async function moveCard(ref, colIndex) {
  const key = keyOfRef('lit', ref);
  let moved = false;
  const saving = updateRecord('lit', key, (lit) => {
    const undo = moveToColumn(lit, colIndex, now());
    moved = undo !== null;
    return undo;
  });
  if (!moved) return false;
  renderKanban();
  const saved = await saving;
  if (saved) {
    showNotice('');
    toast(`Statut mis a jour : ${KANBAN_COLS[colIndex].label}`);
  } else {
    renderKanban();
    // the save's own failure toast stays in view; the board says what became of the card
    showNotice(`Enregistrement impossible : ${ref} reste dans la colonne « ${columnLabel(recordOf('lit', key)?.stat)} ».`);
  }
  return saved;
}

const columnLabel = (stat) => (columnOf(stat) >= 0 ? KANBAN_COLS[columnOf(stat)].label : OTHER_COL.label);

function showNotice(message) {
  const notice = el('kanban-notice');
  notice.textContent = message;
  notice.hidden = !message;
}

function focusCard(ref) {
  const found = [...el('page-kanban').querySelectorAll('.kanban-card')].find((c) => c.dataset.ref === ref);
  found?.focus();
}

// ---- pointer and keyboard ----------------------------------------------------

const cardOf = (e) => (e.target instanceof Element ? e.target.closest('.kanban-card') : null);
const dropZoneOf = (e) => {
  const body = e.target instanceof Element ? e.target.closest('.kanban-col-body') : null;
  return body && body.dataset.col !== OTHERS ? body : null;
};
const clearHighlights = () => el('page-kanban').querySelectorAll('.drag-over-col').forEach((b) => b.classList.remove('drag-over-col'));

function wireBoard(board) {
  board.addEventListener('click', (e) => {
    const c = cardOf(e);
    if (c) showDetailModal('lit', Number(c.dataset.i));
  });
  board.addEventListener('dragstart', (e) => {
    const c = cardOf(e);
    if (!c) return;
    draggedRef = c.dataset.ref;
    c.classList.add('dragging');
    e.dataTransfer.effectAllowed = 'move';
    e.dataTransfer.setData('text/plain', draggedRef);
  });
  board.addEventListener('dragover', (e) => {
    const zone = dropZoneOf(e);
    if (!zone || draggedRef === null) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'move';
    zone.classList.add('drag-over-col');
  });
  board.addEventListener('dragleave', (e) => {
    const zone = dropZoneOf(e);
    if (zone && !zone.contains(e.relatedTarget)) zone.classList.remove('drag-over-col');
  });
  board.addEventListener('drop', (e) => {
    const zone = dropZoneOf(e);
    if (!zone) return;
    e.preventDefault();
    clearHighlights();
    const ref = draggedRef;
    draggedRef = null;
    if (ref !== null) moveCard(ref, Number(zone.dataset.col));
  });
  board.addEventListener('dragend', () => {
    draggedRef = null;
    el('page-kanban').querySelectorAll('.dragging').forEach((c) => c.classList.remove('dragging'));
    clearHighlights();
  });
  board.addEventListener('keydown', onCardKey);
}

// Enter opens a card; Shift+→ / Shift+← move it one column; ↑ ↓ walk the column.
function onCardKey(e) {
  const c = cardOf(e);
  if (!c || e.target !== c) return;
  if (e.key === 'Enter' || e.key === ' ') {
    e.preventDefault();
    showDetailModal('lit', Number(c.dataset.i));
  } else if (e.shiftKey && (e.key === 'ArrowRight' || e.key === 'ArrowLeft')) {
    e.preventDefault();
    const key = c.closest('.kanban-col-body').dataset.col;
    const from = key === OTHERS ? -1 : Number(key); // the other statuses come before the pipeline
    const to = from + (e.key === 'ArrowRight' ? 1 : -1);
    if (to < 0 || to >= KANBAN_COLS.length) return;
    moveCard(c.dataset.ref, to);
  } else if (!e.shiftKey && (e.key === 'ArrowDown' || e.key === 'ArrowUp')) {
    e.preventDefault();
    const next = e.key === 'ArrowDown' ? c.nextElementSibling : c.previousElementSibling;
    if (next?.classList.contains('kanban-card')) next.focus();
  }
}

function buildPage() {
  const page = el('page-kanban');
  if (!page || el('kanban-board')) return;
  const toggles = TOGGLES.map(([id, label, name]) => {
    const btn = h('button', { type: 'button', id, class: 'btn btn-sm btn-o kbn-btn' }, label);
    btn.addEventListener('click', () => { kanbanFilter = name; renderKanban(); });
    return btn;
  });
  const board = h('div', { id: 'kanban-board', class: 'kanban-board' });
  const others = h('div', { id: 'kanban-others', class: 'kanban-others' });
  wireBoard(board);
  wireBoard(others);
  fill(page.querySelector('.page-body'),
    h('div', { id: 'kanban-stats', class: 'kanban-stats' }),
    h('div', { class: 'kanban-bar' },
      h('div', { class: 'kanban-toggles', role: 'group', 'aria-label': 'Filtrer les cartes' }, toggles),
      h('span', { class: 'kanban-hint' }, 'Clavier : Maj + → / ← déplace la carte sélectionnée, Entrée l’ouvre')),
    h('div', { id: 'kanban-notice', class: 'kanban-notice', role: 'alert', hidden: true }),
    board, others);
}

setDrawer('renderKanban', renderKanban);

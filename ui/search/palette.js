// The command palette (Ctrl+K / ⌘+K): pages and records for what is typed,
// and the attached PDFs whose text holds it.
import { DB } from '../records/index.js';
import { h, fill } from '../frame/dom.js';
import { icon } from '../frame/icons.js';
import { goPage } from '../frame/router.js';
import { buildCmdItems } from './palette-items.js';
import { warmFindTexts } from './text-warming.js';
import { openAttachment } from './open-record.js';
import { openRecord } from '../frame/open-record.js';
import { MIN_QUERY } from './ranking.js';
import { marked } from './result-rows.js';
import { pdfIndexProgress, searchPdfs } from './pdf/pdf-indexer.js';
import { progressText } from './pdf/pdf-index-setup.js';

const PDF_ITEMS = 3;
const ICONS = { page: 'layers', lit: 'scales', ctr: 'contract', soc: 'building', pdf: 'filePdf' };
const HINTS = [['↑↓', 'Naviguer'], ['↵', 'Ouvrir'], ['Echap', 'Fermer'], ['N', 'Nouveau contrat'], ['L', 'Nouveau litige'], ['1-9', 'Pages'], ['D', 'Dashboard']];

const state = { items: [], selected: 0, returnFocus: null };
const el = (id) => document.getElementById(id);

function run(item) {
  const { open } = item;
  if (open.page) goPage(open.page);
  else if (open.lit !== undefined) openRecord('lit', open.lit, 'timeline');
  else if (open.ctr !== undefined) openRecord('ctr', open.ctr, 'edit');
  else if (open.pdf) openAttachment(open.pdf);
}

function pdfItems(query) {
  const q = String(query ?? '').trim().toLowerCase();
  if (q.length < MIN_QUERY) return [];
  return searchPdfs(DB, q, PDF_ITEMS).hits.map((hit) => ({
    kind: 'pdf',
    title: String(hit.item.name ?? ''),
    sub: `${DB.lit[hit.litIndex]?.ref ?? ''} · p. ${hit.page} · ${hit.snippet.before}${hit.snippet.match}${hit.snippet.after}`,
    open: { pdf: hit },
  }));
}

function select(index) {
  state.selected = index;
  const rows = el('cmd-results').querySelectorAll('.cmd-item');
  rows.forEach((row, n) => row.classList.toggle('sel', n === index));
  rows[index]?.scrollIntoView({ block: 'nearest' });
}

/** Redraws the list for the input text and selects the first item. */
export function renderCmdResults(query) {
  state.items = [...buildCmdItems(DB, query), ...pdfItems(query)];
  state.selected = 0;
  const lq = String(query ?? '').trim().toLowerCase();
  const list = state.items.map((item, n) => {
    const row = h('div', { class: `cmd-item cmd-${item.kind}${n === 0 ? ' sel' : ''}`, role: 'option' },
      h('span', { class: 'cmd-ic' }, icon(ICONS[item.kind], 15)),
      h('span', { class: 'cmd-txt' }, h('span', { class: 'cmd-title' }, marked(item.title, lq)), h('span', { class: 'cmd-sub' }, marked(item.sub, lq))));
    row.addEventListener('click', () => { closeCmd(); run(item); });
    row.addEventListener('mousemove', () => { if (state.selected !== n) select(n); });
    return row;
  });
  const progress = pdfIndexProgress();
  fill(el('cmd-results'),
    list.length ? list : h('div', { class: 'cmd-empty' }, 'Aucun resultat'),
    progress.running && progress.total > 0 && h('div', { class: 'cmd-progress' }, `${progressText(progress)}…`));
}

export const isCmdOpen = () => Boolean(el('cmd-overlay')?.classList.contains('open'));

export function openCmd() {
  const overlay = el('cmd-overlay');
  if (!overlay) return;
  if (!overlay.classList.contains('open')) state.returnFocus = document.activeElement;
  overlay.classList.add('open');
  const input = el('cmd-input');
  input.value = '';
  renderCmdResults('');
  input.focus();
  warmFindTexts();
}

export function closeCmd() {
  const overlay = el('cmd-overlay');
  if (!overlay?.classList.contains('open')) return;
  overlay.classList.remove('open');
  // Keys go back to where they went before, never to the hidden field.
  el('cmd-input').blur();
  if (state.returnFocus?.isConnected && state.returnFocus !== document.body) state.returnFocus.focus();
  state.returnFocus = null;
}

function onKey(e) {
  if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
    e.preventDefault();
    if (!state.items.length) return;
    select(Math.max(0, Math.min(state.items.length - 1, state.selected + (e.key === 'ArrowDown' ? 1 : -1))));
  } else if (e.key === 'Enter') {
    e.preventDefault();
    const item = state.items[state.selected];
    closeCmd();
    if (item) run(item);
  }
}

/** Builds the palette overlay (closed). */
export function buildPalette() {
  const input = h('input', { id: 'cmd-input', type: 'text', placeholder: 'Rechercher, naviguer, ouvrir un litige...', autocomplete: 'off', spellcheck: false, 'aria-label': 'Palette de commandes' });
  input.addEventListener('input', () => renderCmdResults(input.value));
  input.addEventListener('keydown', onKey);
  const overlay = h('div', { id: 'cmd-overlay', role: 'dialog', 'aria-modal': 'true', 'aria-label': 'Palette de commandes' },
    h('div', { class: 'cmd-box' },
      h('div', { class: 'cmd-field' }, icon('search', 17), input),
      h('div', { id: 'cmd-results', class: 'cmd-results', role: 'listbox' }),
      h('div', { class: 'cmd-hints' }, HINTS.map(([k, label]) => h('span', {}, h('kbd', {}, k), label)))));
  overlay.addEventListener('click', (e) => { if (e.target === overlay) closeCmd(); });
  document.body.append(overlay);
}

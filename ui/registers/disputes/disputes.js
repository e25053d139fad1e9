// The disputes page ("Litiges"): two filter bars, tag chips, sortable table
// with pinned disputes first, cards, row popover, and the dispute dialog.
import {
  h, fill, icon, iconCopy, rb, countdownBadge, renderTagBadges, fmtDate, money, fmPopShow, showDetailModal,
  setRecordOps, attachTableActions, pinFromPopover, rowActionButtons, goPage, setDrawer, setupStep,
} from '../../frame/kit.js';
import { countdownOfDate } from '../../deadlines/days.js';
import { runRecordOp } from '../../frame/record-ops.js';
import { DB, FORM_VALUES, parseAmount, pfOnActivate, pinsRead } from '../../records/index.js';
import { DISPUTE_SCHEMA, viewEntries } from '../../records/schema/index.js';
import { addNewButton, clickOnEnter, filterSelect, registerDrawing, resetSelects, drawTagChips, reportUnreadable, rowCells, searchBox, viewSwitch } from '../register-kit.js';
import { editLit, newLit, onLitSaved } from './disputes-dialog.js';
import { filterLit, litJurChoices, sortMark, keptTags, tagChips, toggleSort, toggleTag } from '../register-filters.js';
import { litPopRows } from './disputes-info.js';
import { copyLitSheet } from './disputes-copy.js';
import { warmSearchWhenIdle } from '../search-index.js';

const STAT_FILTER = ['Actif', 'En appel', 'Expertise', 'Transactionnel', 'Cloture - gagne', 'Cloture - perdu'];
const REGISTER = viewEntries(DISPUTE_SCHEMA, 'register');
const COLUMNS = REGISTER.length;

export const sortState = { lit: null };
let litTagFilter = [];

const el = (id) => document.getElementById(id);

function filters() {
  return {
    search: el('search-lit').value,
    stat: el('filter-lit-stat').value,
    niv: el('filter-lit-niv').value,
    tags: litTagFilter,
    jur: el('fadv-lit-jur').value,
    niv2: el('fadv-lit-niv2').value,
    from: el('fadv-lit-from').value,
    to: el('fadv-lit-to').value,
    logic: el('fadv-lit-logic').textContent,
    sort: sortState.lit,
  };
}

function refillJurisdictions() {
  const select = el('fadv-lit-jur');
  const { options, selected } = litJurChoices(DB.lit, select.value);
  fill(select, h('option', { value: '' }, 'Toutes'), options.map((c) => h('option', { value: c }, c)));
  select.value = selected;
}

// The cells drawn their own way; the other columns are their field's cell. The risk
// column sorts by amount but shows the level.
const CELLS = {
  ref: (r, i, pinned) => h('td', { class: 'ref' }, String(r.ref ?? ''), pinned && iconCopy('pin', 12)),
  obj: (r) => h('td', { class: 'lit-obj' }, h('span', {}, String(r.obj ?? '')), r.aud && countdownBadge(countdownOfDate(r.aud))),
  jur: (r) => h('td', {}, r.jur ? String(r.jur) : '–'),
  ctr: (r) => h('td', {}, r.ctr ? h('span', { class: 'lit-ctr-pill' }, String(r.ctr)) : '–'),
  risque: (r) => h('td', {}, rb(r.niv)),
  actions: (r, i, pinned) => h('td', { class: 'lit-acts' }, rowActionButtons('lit', i, pinned)),
};

function litRow({ r, i, pinned }) {
  return h('tr', { class: 'lit-row', dataset: { i, ref: String(r.ref ?? '') }, tabIndex: 0 },
    rowCells(REGISTER, CELLS, r, i, pinned));
}

function litCard({ r, i }) {
  const risk = parseAmount(r.risque);
  return h('div', { class: 'lit-card', dataset: { i }, tabIndex: 0 },
    h('div', { class: 'lit-card-head' }, h('h4', {}, String(r.obj ?? '')), rb(r.niv)),
    h('div', { class: 'lit-card-line' },
      h('span', {}, iconCopy('scales', 14), r.adv ? String(r.adv) : '–'),
      h('span', {}, iconCopy('mapPin', 14), r.jur ? String(r.jur) : '–'),
      h('span', {}, fmtDate(r.date)),
      risk !== 0 && h('span', { class: 'lit-card-risk' }, iconCopy('alert', 14), h('strong', {}, money(risk)))),
    h('div', { class: 'lit-card-foot' }, renderTagBadges(r.tags), h('span', { class: 'ref' }, String(r.ref ?? ''))));
}

function markSortHeaders() {
  for (const th of el('lit-tbl-wrap').querySelectorAll('th[data-sort]')) {
    th.querySelector('.sort-ind').textContent = sortMark(sortState.lit, th.dataset.sort);
    th.setAttribute('aria-sort', sortState.lit?.key !== th.dataset.sort ? 'none' : sortState.lit.dir > 0 ? 'ascending' : 'descending');
  }
}

const register = registerDrawing({
  page: 'litiges', sources: () => [DB.lit], body: 'list-lit', cards: 'lit-crd-wrap', columns: COLUMNS, empty: 'Aucun litige', emptyCards: 'Aucun litige.',
  row: litRow, card: litCard, keyOf: (row) => row.r,
});

/** Redraws the disputes page from DB.lit and the filters. */
export function renderLit() {
  buildPage();
  if (!el('list-lit')) return;
  const keep = register.keeps();
  markSortHeaders();
  // the court options and tag chips come from the disputes alone
  if (!keep) {
    reportUnreadable('lit', DB.lit);
    refillJurisdictions();
    // a selected tag that no dispute carries any more has no chip: it stops filtering
    const chips = tagChips(DB.lit);
    litTagFilter = keptTags(litTagFilter, chips);
    drawTagChips(el('tag-filters-lit'), chips, litTagFilter, onChip);
  }
  const pins = new Set(pinsRead());
  const rows = filterLit(DB.lit, [...pins], filters(), { unchanged: keep })
    .map((i) => ({ r: DB.lit[i], i, pinned: pins.has(DB.lit[i]?.ref) }));
  register.draw(rows, keep);
  warmSearchWhenIdle(currentLits);
}

const currentLits = () => DB.lit;

function onChip(tag) {
  litTagFilter = toggleTag(litTagFilter, tag);
  renderLit();
}

function showRowPopover(row) {
  const i = Number(row.dataset.i);
  const r = DB.lit[i];
  if (!r) return;
  const ref = String(r.ref ?? '');
  const pinned = pinsRead().includes(ref);
  fmPopShow(row, `Litige ${ref}`, litPopRows(r, pinned, h('span', { class: 'lit-pop-pin' }, icon('pin', 12), 'Oui')), [
    ['Ouvrir timeline', () => runRecordOp('lit', 'timeline', i)],
    ['Modifier', () => editLit(i)],
    [pinned ? 'Désépingler' : 'Épingler', () => pinFromPopover(ref, i)],
    ['Tous litiges', () => goPage('litiges')],
  ]);
}

function onSortClick(th) {
  sortState.lit = toggleSort(sortState.lit, th.dataset.sort);
  renderLit();
}

function resetAdvanced() {
  resetSelects(el('fadv-lit-jur'), el('fadv-lit-niv2'));
  el('fadv-lit-from').value = '';
  el('fadv-lit-to').value = '';
  el('fadv-lit-logic').textContent = 'ET';
  renderLit();
}

function dateInput(id) {
  const input = h('input', { id, type: 'date', class: 'inp lit-date' });
  input.addEventListener('change', renderLit);
  return input;
}

function button(id, label, cls, onClick) {
  const btn = h('button', { type: 'button', id, class: `btn ${cls}` }, label);
  btn.addEventListener('click', onClick);
  return btn;
}

function filterBar() {
  const search = searchBox('lit', 'Rechercher un litige...', register.searchInput(renderLit));
  return h('div', { class: 'lit-bar' },
    search,
    filterSelect('filter-lit-stat', 'Tous les statuts', STAT_FILTER, renderLit),
    filterSelect('filter-lit-niv', 'Tous les niveaux', FORM_VALUES.niv, renderLit),
    h('div', { id: 'tag-filters-lit', class: 'lit-chips' }));
}

function advancedBar() {
  const labelled = (text, control) => h('label', { class: 'lit-adv-field' }, h('span', {}, text), control);
  const logic = button('fadv-lit-logic', 'ET', 'btn-sm btn-o lit-logic', () => {
    logic.textContent = logic.textContent === 'ET' ? 'OU' : 'ET';
    renderLit();
  });
  return h('div', { id: 'fadv-lit', class: 'lit-adv' },
    labelled('Juridiction', filterSelect('fadv-lit-jur', 'Toutes', [], renderLit)),
    labelled('Niveau', filterSelect('fadv-lit-niv2', 'Tous', FORM_VALUES.niv, renderLit)),
    labelled('Du', dateInput('fadv-lit-from')),
    labelled('Au', dateInput('fadv-lit-to')),
    logic,
    button('fadv-lit-reset', 'Réinit.', 'btn-sm btn-o', resetAdvanced),
    h('div', { class: 'lit-adv-views' }, viewSwitch('lit', renderLit)));
}

function wireTable() {
  const wrap = el('lit-tbl-wrap');
  const headers = wrap.querySelectorAll('thead th');
  for (const col of DISPUTE_SCHEMA.sortable) {
    const th = headers[REGISTER.findIndex((entry) => entry.name === col)];
    th.classList.add('sortable');
    th.dataset.sort = col;
    th.tabIndex = 0;
    th.append(h('span', { class: 'sort-ind' }, '⇅'));
    th.addEventListener('click', () => onSortClick(th));
  }
  clickOnEnter(wrap.querySelector('thead'), 'th.sortable');
  attachTableActions('list-lit');
  clickOnEnter(el('list-lit'), 'tr.lit-row');
  el('list-lit').addEventListener('click', (e) => {
    const row = e.target instanceof Element ? e.target.closest('tr[data-i]') : null;
    if (row) showRowPopover(row);
  });
}

function buildPage() {
  const page = el('page-litiges');
  if (!page || el('search-lit')) return;
  addNewButton(page, 'lit', '+ Nouveau litige', newLit);
  const wrap = el('lit-tbl-wrap');
  wrap.before(filterBar(), advancedBar());
  const cards = h('div', { id: 'lit-crd-wrap', class: 'lit-cards reg-hidden' });
  cards.addEventListener('click', (e) => {
    const card = e.target instanceof Element ? e.target.closest('.lit-card') : null;
    if (card) showDetailModal('lit', Number(card.dataset.i));
  });
  clickOnEnter(cards, '.lit-card');
  wrap.after(cards);
  wireTable();
}

onLitSaved(renderLit);
setupStep('pages', 'disputes page profile switch', () => pfOnActivate(() => { litTagFilter = []; }));
setDrawer('renderLit', renderLit);
setRecordOps('lit', { edit: editLit, copy: copyLitSheet, new: newLit });

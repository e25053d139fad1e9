// The contracts page ("Contrats"): filters, end-date range, tag chips, sortable
// table, cards, the row popover and the copy of the contract sheet.
import { DB, CTR_TYPES, pfOnActivate } from '../../records/index.js';
import { CONTRACT_SCHEMA, viewEntries } from '../../records/schema/index.js';
import {
  h, iconCopy, sb, countdownBadge, renderTagBadges, fmtDate, fmtEur, fmPopShow, showDetailModal,
  setRecordOps, attachTableActions, rowActionButtons, goPage, setDrawer, setupStep,
} from '../../frame/kit.js';
import { countdownOfDate } from '../../deadlines/days.js';
import { ctrPopRows } from './contracts-info.js';
import { noticeBadge } from '../../deadlines/notice.js';
import { ctrSheet } from './contracts-sheet.js';
import { addNewButton, clickOnEnter, drawTagChips, filterSelect, openingCard, popoverRow, registerDrawing, reportUnreadable, searchBox, viewSwitch } from '../register-kit.js';
import { editCtr, newCtr } from './contracts-dialog.js';
import { copySheet } from '../sheet-copy.js';
import { filterCtr, litsByContract, keptTags, sortMark, sortPositions, tagChips, toggleSort, toggleTag } from '../register-filters.js';

const REGISTER = viewEntries(CONTRACT_SCHEMA, 'register');
const STATUS_FILTER = ['En cours', 'Suspendu', 'Expire', 'Renouvele', 'Resilie'];

const sortState = { ctr: null };
let ctrTagFilter = [];
// Contract ref → positions of the disputes naming it, taken from the disputes at each drawing that starts afresh.
let linkedByRef = new Map();

const el = (id) => document.getElementById(id);

function buildPage() {
  const page = el('page-contrats');
  if (!page || el('search-ctr')) return;
  addNewButton(page, 'ctr', '+ Nouveau contrat', newCtr);
  const search = searchBox('ctr', 'Rechercher un contrat...', register.searchInput(renderCtr));
  const date = (id) => {
    const input = h('input', { id, type: 'date', class: 'inp reg-date' });
    input.addEventListener('change', renderCtr);
    return input;
  };
  const logic = h('button', { type: 'button', id: 'fadv-ctr-logic', class: 'btn btn-sm btn-o reg-logic', title: 'Combiner les bornes par ET ou par OU' }, 'ET');
  logic.addEventListener('click', () => {
    logic.textContent = logic.textContent === 'ET' ? 'OU' : 'ET';
    renderCtr();
  });
  const reset = h('button', { type: 'button', id: 'fadv-ctr-reset', class: 'btn btn-sm btn-o' }, 'Réinit.');
  reset.addEventListener('click', resetRange);

  const body = page.querySelector('.page-body');
  body.prepend(
    h('div', { class: 'reg-bar' },
      search,
      filterSelect('filter-ctr-stat', 'Tous les statuts', STATUS_FILTER, renderCtr),
      filterSelect('filter-ctr-type', 'Tous les types', CTR_TYPES, renderCtr),
      h('div', { id: 'tag-filters-ctr', class: 'reg-chips' })),
    h('div', { id: 'fadv-ctr', class: 'reg-bar2' },
      h('label', { class: 'reg-lbl', for: 'fadv-ctr-from' }, 'Du'), date('fadv-ctr-from'),
      h('label', { class: 'reg-lbl', for: 'fadv-ctr-to' }, 'Au'), date('fadv-ctr-to'),
      logic, reset, viewSwitch('ctr', renderCtr)));
  body.append(h('div', { id: 'ctr-crd-wrap', class: 'reg-cards reg-hidden' }));
  wireSortHeaders();
  attachTableActions('list-ctr');
  clickOnEnter(el('list-ctr'), 'tr.reg-row');
}

function wireSortHeaders() {
  const headers = el('list-ctr').closest('table').querySelectorAll('thead th');
  clickOnEnter(headers[0].parentElement, 'th.sortable');
  for (const key of CONTRACT_SCHEMA.sortable) {
    const th = headers[REGISTER.findIndex((entry) => entry.name === key)];
    th.classList.add('sortable');
    th.dataset.sort = key;
    th.tabIndex = 0;
    th.append(h('span', { class: 'sort-mark' }, '⇅'));
    th.addEventListener('click', () => {
      sortState.ctr = toggleSort(sortState.ctr, key);
      renderCtr();
    });
  }
}

function drawSortMarks() {
  for (const th of el('list-ctr').closest('table').querySelectorAll('th.sortable')) {
    th.querySelector('.sort-mark').textContent = sortMark(sortState.ctr, th.dataset.sort);
    th.setAttribute('aria-sort', sortState.ctr?.key !== th.dataset.sort ? 'none' : sortState.ctr.dir > 0 ? 'ascending' : 'descending');
  }
}

// "Réinit." on this page clears the end-date range and its logic, nothing else.
function resetRange() {
  el('fadv-ctr-from').value = '';
  el('fadv-ctr-to').value = '';
  el('fadv-ctr-logic').textContent = 'ET';
  renderCtr();
}

function noticeCountdown(r) {
  const badge = noticeBadge(r);
  return badge ? h('span', { class: `jx ${badge.cls} jx-notice`, title: badge.title }, badge.text) : null;
}

function disputePills(r) {
  const linked = (r.ref && linkedByRef.get(r.ref)) || [];
  if (!linked.length) return '–';
  const pills = [];
  linked.forEach((li, n) => {
    if (n > 0) pills.push(' ');
    pills.push(h('span', { class: 'lit-pill' }, iconCopy('alert', 11), DB.lit[li].ref));
  });
  return pills;
}

function showPopover(row, i) {
  const r = DB.ctr[i];
  if (!r) return;
  fmPopShow(row, `Contrat ${r.ref ?? ''}`, ctrPopRows(r, DB), [
    ['Modifier', () => editCtr(i)],
    ['Voir litiges', () => goPage('litiges')],
    ['Tous contrats', () => goPage('contrats')],
  ]);
}

// The register's cells drawn their own way; any other column shows its field by type.
const CELLS = {
  ref: (r) => h('td', {}, h('span', { class: 'ref' }, r.ref ?? '')),
  titre: (r) => h('td', {}, h('strong', {}, r.titre ?? '')),
  fin: (r) => h('td', { class: 'td-fin' }, fmtDate(r.fin), countdownBadge(countdownOfDate(r.fin)), noticeCountdown(r)),
  linkedDisputes: (r) => h('td', { class: 'td-lits' }, disputePills(r)),
  actions: (r, i) => h('td', { class: 'td-acts' }, rowActionButtons('ctr', i)),
};

function tableRow(r, i) {
  return popoverRow(REGISTER, CELLS, r, i, showPopover);
}

function card(r, i) {
  const box = h('article', { class: 'reg-card', dataset: { i } },
    h('h4', { class: 'reg-card-head' }, h('span', { class: 'ref' }, r.ref ?? ''), h('span', {}, r.titre ?? '')),
    h('div', { class: 'reg-card-facts' },
      h('span', {}, r.type ?? ''),
      h('span', { class: 'reg-fact-ic' }, iconCopy('building', 13), r.partie ? r.partie : '–'),
      h('span', {}, `${fmtDate(r.debut)} → ${fmtDate(r.fin)}`, countdownBadge(countdownOfDate(r.fin)), noticeCountdown(r)),
      r.val ? h('span', { class: 'reg-fact-ic' }, h('span', { class: 'eur-ic', 'aria-hidden': 'true' }, '€'), h('strong', {}, fmtEur(r.val))) : null),
    h('div', { class: 'reg-card-foot' }, renderTagBadges(r.tags), sb(r.stat)));
  return openingCard(box, () => showDetailModal('ctr', i));
}

// The linked disputes are part of the rows: the disputes are one of their sources.
const register = registerDrawing({
  page: 'contrats', sources: () => [DB.ctr, DB.lit], body: 'list-ctr', cards: 'ctr-crd-wrap', columns: REGISTER.length, empty: 'Aucun contrat', emptyCards: 'Aucun contrat.',
  row: (i) => tableRow(DB.ctr[i], i), card: (i) => card(DB.ctr[i], i),
});

/** Redraws the chips, the table and the cards, in the order of the sort column (DB.ctr itself keeps its order). */
export function renderCtr() {
  buildPage();
  const keep = register.keeps();
  drawSortMarks();
  // the chips and the linked disputes come from the records alone
  if (!keep) {
    reportUnreadable('ctr', DB.ctr);
    const chips = tagChips(DB.ctr);
    ctrTagFilter = keptTags(ctrTagFilter, chips);
    drawTagChips(el('tag-filters-ctr'), chips, ctrTagFilter, (tag) => {
      ctrTagFilter = toggleTag(ctrTagFilter, tag);
      renderCtr();
    });
    linkedByRef = litsByContract(DB.lit);
  }
  const passing = filterCtr(DB.ctr, {
    search: el('search-ctr').value,
    stat: el('filter-ctr-stat').value,
    type: el('filter-ctr-type').value,
    tags: ctrTagFilter,
    from: el('fadv-ctr-from').value,
    to: el('fadv-ctr-to').value,
    logic: el('fadv-ctr-logic').textContent,
  }, { unchanged: keep });
  register.draw(sortPositions(DB.ctr, passing, 'ctr', sortState.ctr), keep);
}

/** "Copier" of the detail dialog: the contract sheet to the clipboard. */
async function copyCtrSheet(i) {
  const r = DB.ctr[i];
  if (r) await copySheet(ctrSheet(r), 'Copier', 'copy contract sheet');
}

setupStep('pages', 'contracts page', () => {
  pfOnActivate(() => { ctrTagFilter = []; });
  setDrawer('renderCtr', renderCtr);
  setRecordOps('ctr', { edit: editCtr, new: newCtr, copy: copyCtrSheet });
});

Object.assign(window, { renderCtr, editCtr, newCtr });

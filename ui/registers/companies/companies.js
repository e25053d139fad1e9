// The companies page ("Sociétés"): filters, tag chips, table, cards and the row popover.
import { DB, FORM_VALUES, pfOnActivate } from '../../records/index.js';
import { COMPANY_SCHEMA, viewEntries } from '../../records/schema/index.js';
import {
  h, icon, iconCopy, sb, renderTagBadges, fmPopShow, showDetailModal, setRecordOps,
  attachTableActions, rowActionButtons, goPage, setDrawer, setupStep,
} from '../../frame/kit.js';
import { socPopRows } from './companies-info.js';
import { addNewButton, clickOnEnter, drawTagChips, filterSelect, openingCard, popoverRow, registerDrawing, reportUnreadable, resetSelects, searchBox, viewSwitch } from '../register-kit.js';
import { editSoc, newSoc } from './companies-dialog.js';
import { loadVue360 } from '../../analysis/v360/v360-page.js';
import { filterSoc, socCountries, socLinks, keptTags, tagChips, toggleTag } from '../register-filters.js';

const REGISTER = viewEntries(COMPANY_SCHEMA, 'register');
const COLUMNS = REGISTER.length;
const EMPTY = 'Aucune société trouvée';
// The filter offers the forms that arrive with imports, not SNC and GIE of the dialog.
const FORM_FILTER = ['SAS', 'SARL', 'SA', 'EURL', 'SCI', 'GmbH', 'Ltd', 'LLC'];

/** Tags selected in the chips. */
let socTagFilter = [];

const el = (id) => document.getElementById(id);

function buildPage() {
  const page = el('page-societes');
  if (!page || el('search-soc')) return;
  addNewButton(page, 'soc', '+ Nouvelle société', newSoc);
  const search = searchBox('soc', 'Rechercher une société...', register.searchInput(renderSoc));
  const reset = h('button', { type: 'button', id: 'fadv-soc-reset', class: 'btn btn-sm btn-o' }, 'Réinit.');
  reset.addEventListener('click', resetFilters);

  const body = page.querySelector('.page-body');
  body.prepend(
    h('div', { class: 'reg-bar' },
      search,
      filterSelect('filter-soc-forme', 'Toutes les formes', FORM_FILTER, renderSoc),
      filterSelect('filter-soc-stat', 'Tous les statuts', FORM_VALUES.soc, renderSoc),
      filterSelect('filter-soc-pays', 'Tous les pays', [], renderSoc),
      h('div', { id: 'tag-filters-soc', class: 'reg-chips' })),
    h('div', { id: 'fadv-soc', class: 'reg-bar2' }, reset, viewSwitch('soc', renderSoc)));
  body.append(h('div', { id: 'soc-crd-wrap', class: 'reg-cards reg-hidden' }));
  attachTableActions('list-soc');
  clickOnEnter(el('list-soc'), 'tr.reg-row');
}

function resetFilters() {
  el('search-soc').value = '';
  resetSelects(el('filter-soc-forme'), el('filter-soc-stat'), el('filter-soc-pays'));
  socTagFilter = [];
  renderSoc();
}

// Filled once from the records; later countries appear after the next start.
function fillCountriesOnce() {
  const select = el('filter-soc-pays');
  if (select.options.length !== 1) return;
  select.append(...socCountries(DB.soc).map((p) => h('option', { value: p }, p)));
}

function showPopover(row, i) {
  const r = DB.soc[i];
  if (!r) return;
  fmPopShow(row, h('span', { class: 'soc-pop-title' }, icon('building', 13), `Société ${r.ref ?? ''}`), socPopRows(r, DB), [
    ['Modifier', () => editSoc(i)],
    ['Vue 360°', () => loadVue360(r.ref || r.nom)],
    ['Toutes sociétés', () => goPage('societes')],
  ]);
}

// The cells drawn their own way; the other columns are their field's cell.
const CELLS = {
  nom: (r) => h('td', {}, h('strong', {}, r.nom ?? '')),
  siren: (r) => h('td', {}, r.siren ? r.siren : '–'),
  actions: (r, i) => h('td', { class: 'td-acts' }, rowActionButtons('soc', i)),
};

function tableRow(r, i) {
  return popoverRow(REGISTER, CELLS, r, i, showPopover);
}

function card(r, i) {
  const links = socLinks(r, DB);
  const facts = [
    h('span', {}, `${r.forme ?? ''} — ${r.pays ?? ''}`),
    h('span', {}, `SIREN: ${r.siren ? r.siren : '–'}`),
    r.capital ? h('span', {}, `Capital: ${r.capital}`) : null,
  ];
  const box = h('article', { class: 'reg-card', dataset: { i } },
    h('h4', { class: 'reg-card-head' }, iconCopy('building', 16), h('span', {}, r.nom ?? '')),
    h('div', { class: 'reg-card-facts' }, facts),
    h('div', { class: 'reg-card-foot' },
      renderTagBadges(r.tags),
      h('div', { class: 'reg-card-counts' },
        h('span', { title: 'Contrats' }, iconCopy('contract', 13), String(links.contrats)),
        h('span', { title: 'Litiges' }, iconCopy('scales', 13), String(links.litiges)))),
    h('div', { class: 'reg-card-stat' }, sb(r.stat)));
  return openingCard(box, () => showDetailModal('soc', i));
}

const register = registerDrawing({
  page: 'societes', sources: () => [DB.soc], body: 'list-soc', cards: 'soc-crd-wrap', columns: COLUMNS, empty: EMPTY,
  row: (i) => tableRow(DB.soc[i], i), card: (i) => card(DB.soc[i], i),
});

/** Redraws the chips, the table and the cards from DB.soc and the filters. */
export function renderSoc() {
  buildPage();
  const keep = register.keeps();
  // the chips and the countries come from the companies alone
  if (!keep) {
    reportUnreadable('soc', DB.soc);
    fillCountriesOnce();
    const chips = tagChips(DB.soc);
    socTagFilter = keptTags(socTagFilter, chips);
    drawTagChips(el('tag-filters-soc'), chips, socTagFilter, (tag) => {
      socTagFilter = toggleTag(socTagFilter, tag);
      renderSoc();
    });
  }
  const shown = filterSoc(DB.soc, {
    search: el('search-soc').value,
    forme: el('filter-soc-forme').value,
    stat: el('filter-soc-stat').value,
    pays: el('filter-soc-pays').value,
    tags: socTagFilter,
  }, { unchanged: keep });
  register.draw(shown, keep);
}

setupStep('pages', 'companies page', () => {
  pfOnActivate(() => { socTagFilter = []; });
  setDrawer('renderSoc', renderSoc);
  setRecordOps('soc', { edit: editSoc, new: newSoc });
});

Object.assign(window, { renderSoc, editSoc, newSoc });

// The search page ("recherche"): records of every kind ranked by relevance,
// and the attached PDFs whose text holds the query. It keeps its filter, query
// and results while hidden.
import { DB, onPersist, pfOnActivate } from '../records/index.js';
import { h, fill } from '../frame/dom.js';
import { icon } from '../frame/icons.js';
import { setupStep } from '../frame/boot.js';
import { MIN_QUERY, SECTION_ROWS, SEARCH_KINDS, rankRecords, searchQuery } from './ranking.js';
import { recordsMayHaveChanged } from './record-text.js';
import { warmFindTexts } from './text-warming.js';
import { ROW_PARTS, pdfHitRow, resultRow } from './result-rows.js';
import { openAttachment, openCompany360 } from './open-record.js';
import { openRecord } from '../frame/open-record.js';
import { goPage } from '../frame/router.js';
import { onPdfIndexChange, pdfIndexProgress, searchPdfs } from './pdf/pdf-indexer.js';
import { progressText } from './pdf/pdf-index-setup.js';

const FILTERS = [['all', 'Tout'], ['ctr', 'Contrats'], ['lit', 'Litiges'], ['soc', 'Sociétés'], ['cons', 'Consultations']];
const SECTIONS = [
  ['ctr', 'Contrats', null],
  ['lit', 'Litiges', null],
  ['soc', 'Sociétés', 'building'],
  ['cons', 'Consultations', 'chat'],
];
const OPEN = {
  ctr: () => goPage('contrats'),
  lit: (i) => openRecord('lit', i, 'timeline'),
  soc: (i) => openCompany360(DB.soc[i]),
  cons: () => goPage('consultations'),
};

const state = { filter: 'all', q: '', focused: -1 };
const el = (id) => document.getElementById(id);

function rows() {
  return [...el('search-out').querySelectorAll('.sr-row')];
}

function focusRow(index) {
  const list = rows();
  list.forEach((row, n) => row.classList.toggle('focused', n === index));
  state.focused = index;
  list[index]?.scrollIntoView({ block: 'nearest' });
}

function hint() {
  return h('div', { class: 'sr-empty' },
    h('p', {}, 'Saisissez au moins 2 caractères…'),
    h('p', { class: 'sr-tip' }, 'Astuce : appuyez sur', h('kbd', {}, 'F'), 'depuis n\'importe quelle page pour lancer une recherche'));
}

function section(label, iconName, count, body, more) {
  return h('section', { class: 'sr-section' },
    h('h3', { class: 'sr-head' }, iconName && icon(iconName, 14), h('span', {}, label), h('span', { class: 'sr-count' }, String(count))),
    body,
    more > 0 && h('div', { class: 'sr-more' }, `+${more} autres résultats — affinez votre recherche`));
}

function pdfSection(q) {
  const { hits, total, textless } = searchPdfs(DB, q, SECTION_ROWS);
  const parts = [];
  if (total > 0) {
    parts.push(section('Dans les PDF joints', 'filePdf', total,
      hits.map((hit) => pdfHitRow(hit, DB.lit[hit.litIndex], () => openAttachment(hit))), total - hits.length));
  }
  if (textless.length) {
    parts.push(h('div', { class: 'sr-textless' }, icon('alert', 13),
      `${textless.length} PDF sans texte (non consultables par la recherche) : `,
      textless.map((p) => `${p.item.name ?? ''} (${DB.lit[p.litIndex]?.ref ?? ''}) — sans texte`).join(' · ')));
  }
  return { parts, total };
}

function progressLine() {
  const progress = pdfIndexProgress();
  return progress.running && progress.total > 0 ? h('div', { class: 'sr-progress' }, icon('filePdf', 13), `${progressText(progress)}…`) : null;
}

/** Redraws the results for the current filter and query. */
export function renderSearch() {
  const out = el('search-out');
  if (!out) return;
  const { q, filter } = state;
  state.focused = -1;
  if (q.length < MIN_QUERY) {
    fill(out, hint(), progressLine());
    return;
  }
  const ranked = rankRecords(DB, q, filter);
  const sections = [];
  let total = 0;
  for (const [kind, label, iconName] of SECTIONS) {
    const { total: count, best } = ranked[kind];
    if (!count) continue;
    total += count;
    const shown = best.map(({ i }) => resultRow(ROW_PARTS[kind](DB[kind][i]), q, () => OPEN[kind](i)));
    sections.push(section(label, iconName, count, shown, count - best.length));
  }
  const pdf = filter === 'all' || filter === 'lit' ? pdfSection(q) : { parts: [], total: 0 };
  total += pdf.total;
  const head = total > 0
    ? h('div', { class: 'sr-summary' }, h('strong', {}, `${total} résultat${total > 1 ? 's' : ''} pour « ${q} »`),
      h('span', { class: 'sr-keys' }, '↑↓ naviguer · Entrée ouvrir · Echap effacer'))
    : h('div', { class: 'sr-empty' }, h('p', {}, `Aucun résultat pour « ${q} »`), h('p', { class: 'sr-tip' }, 'Essayez une référence, un nom ou un tag'));
  fill(out, progressLine(), head, sections, pdf.parts);
}

function onKey(e) {
  const count = rows().length;
  if (e.key === 'ArrowDown') {
    e.preventDefault();
    if (count) focusRow(Math.min(state.focused + 1, count - 1));
  } else if (e.key === 'ArrowUp') {
    e.preventDefault();
    if (count) focusRow(Math.max(state.focused - 1, 0));
  } else if (e.key === 'Enter') {
    e.preventDefault();
    rows()[state.focused]?.click();
  } else if (e.key === 'Escape') {
    e.preventDefault();
    e.target.value = '';
    state.q = '';
    renderSearch();
  }
}

function buildPage() {
  const page = el('page-recherche');
  const body = page?.querySelector('.page-body');
  if (!body) return;
  const filters = FILTERS.map(([value, label]) => {
    const btn = h('button', { type: 'button', class: `btn btn-sm btn-o sr-filter${value === state.filter ? ' active' : ''}`, dataset: { filter: value } }, label);
    btn.addEventListener('click', () => {
      state.filter = value;
      for (const b of page.querySelectorAll('.sr-filter')) b.classList.toggle('active', b === btn);
      renderSearch();
    });
    return btn;
  });
  const input = h('input', { id: 'search-global', type: 'search', class: 'sr-input', placeholder: 'Référence, titre, adversaire, tag...', autocomplete: 'off', spellcheck: false, 'aria-label': 'Recherche globale' });
  input.addEventListener('input', () => {
    state.q = searchQuery(input.value);
    renderSearch();
  });
  input.addEventListener('keydown', onKey);
  input.addEventListener('focus', warmFindTexts);
  fill(body,
    h('div', { class: 'sr-bar' },
      h('div', { class: 'sr-field' }, icon('search', 16), input, h('kbd', { class: 'sr-kbd' }, 'F')),
      h('div', { class: 'sr-filters' }, filters)),
    h('div', { id: 'search-out', class: 'sr-out', role: 'listbox', 'aria-label': 'Résultats' }));
  renderSearch();
  // The progress line follows the index while the page shows it.
  onPdfIndexChange(() => { if (page.classList.contains('active')) renderSearch(); });
}

/** Shows the search page and puts the cursor in its field. */
export function focusSearch(delay = 50) {
  goPage('recherche');
  setTimeout(() => el('search-global')?.focus(), delay);
}

setupStep('pages', 'search page', () => {
  onPersist(recordsMayHaveChanged);
  pfOnActivate(() => {
    recordsMayHaveChanged();
    warmFindTexts();
  });
  buildPage();
});

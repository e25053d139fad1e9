// The limitation page ("Calcul de prescription"): search, rule and urgency
// filters, cards or list of every dispute not won or lost, each opening the
// limitation variant of the detail dialog.
import { h, fill, icon, iconCopy, fmtDate, showDetailModal, setDrawer, currentPageKey } from '../frame/kit.js';
import { drawProgressively, reusingNodes, stopProgressive } from '../frame/progressive.js';
import { DB } from '../records/index.js';
import { warmSearchWhenIdle } from '../registers/search-index.js';
import { filterSelect } from '../registers/register-kit.js';
import { PRESC_KEYS, isForced, urgencyOf } from './rules.js';
import { EXPIRED_TEXT } from './detail.js';
import { selectPresc } from './selection.js';

const URGENCY = [['expired', 'Prescrits'], ['urgent', 'Urgents (< 1 an)'], ['ok', 'Dans les temps']];
const TONE = { expired: 'pr-exp', urgent: 'pr-urg', ok: 'pr-ok' };
const COLUMNS = ['Réf.', 'Objet', 'Type', 'Date ref.', 'Prescription', 'Restant', 'Progression'];
// about one screen of cards or rows at once, the margin below it in the frames after
const CARD_PORTIONS = { first: 12, more: 24 };
const ROW_PORTIONS = { first: 24, more: 48 };
const STAR = '★';

let view = 'cards';
const observers = new Set();
// A keystroke changes no record: when the previous drawing ran on this page on
// the same disputes, the prepared search text is current and its check is skipped.
let searchKey = false;
let checkedLits = null;
const nodesOf = reusingNodes((row) => row.r);

const el = (id) => document.getElementById(id);
const currentLits = () => DB.lit;
const percent = (pct) => `${Math.round(pct * 100)}%`;

function bar(p, cls) {
  return h('div', { class: cls }, h('span', { style: { width: `${(p.pct * 100).toFixed(1)}%` } }));
}

function card({ r, i, p }) {
  const tone = TONE[urgencyOf(p)];
  return h('div', { class: `presc-card card ${tone}`, dataset: { i }, tabIndex: 0, role: 'button' },
    h('div', { class: 'presc-card-head' }, h('span', { class: 'presc-ref' }, String(r.ref ?? '')), ' — ', String(r.obj ?? '').slice(0, 40)),
    h('div', { class: 'presc-meta' }, 'Type : ', h('strong', {}, p.type), isForced(r) && h('span', { class: 'presc-star', title: 'Type forcé manuellement' }, STAR), ' — ', p.rule.label),
    p.dateRef
      ? h('div', { class: 'presc-dates' },
        h('span', { title: p.dateRefLabel === 'Découverte' ? 'Date de découverte' : "Date d'ouverture" }, h('small', {}, p.dateRefLabel), ' ', fmtDate(p.dateRef)),
        h('span', { class: 'presc-end', title: 'Date de prescription' }, iconCopy('journal', 13), fmtDate(p.presc)))
      : h('div', { class: 'presc-missing' }, iconCopy('alert', 13), 'Date manquante'),
    p.dateRef && h('div', { class: 'presc-count' },
      h('strong', {}, p.expired ? EXPIRED_TEXT : `${p.rem} jours restants`), h('span', { class: 'presc-pct' }, percent(p.pct))),
    p.dateRef && bar(p, 'presc-bar'));
}

function listRow({ r, i, p }) {
  const tone = TONE[urgencyOf(p)];
  const remaining = !p.dateRef ? '–' : p.expired ? 'PRESCRIT' : `${p.rem} j`;
  return h('tr', { class: 'presc-row', dataset: { i }, tabIndex: 0 },
    h('td', { class: 'presc-ref' }, String(r.ref ?? '')),
    h('td', {}, String(r.obj ?? '').slice(0, 35)),
    h('td', {}, p.type, isForced(r) && h('span', { class: 'presc-star' }, ` ${STAR}`)),
    h('td', { class: 'presc-date' }, p.dateRef ? `${p.dateRefLabel === 'Découverte' ? 'Déc: ' : ''}${fmtDate(p.dateRef)}` : '–'),
    h('td', { class: 'presc-date' }, p.dateRef ? fmtDate(p.presc) : '–'),
    h('td', { class: `presc-rem ${tone}` }, remaining),
    h('td', {}, p.dateRef ? bar(p, `presc-mini ${tone}`) : '–'));
}

function filters() {
  return { query: el('presc-search').value, type: el('presc-filter-type').value, urgency: el('presc-filter-urgency').value };
}

/** Draws the limitation page from DB.lit, the filters and today's date. */
export function renderPrescription() {
  buildPage();
  const grid = el('presc-grid');
  if (!grid) return;
  const unchanged = searchKey && checkedLits === DB.lit;
  searchKey = false;
  const rows = selectPresc(DB.lit, filters(), new Date(), { unchanged });

  stopProgressive(observers);
  const list = el('presc-list');
  el('presc-count').textContent = `${rows.length} litige${rows.length > 1 ? 's' : ''}`;
  // the shown view keeps the cards or rows a keystroke leaves in place
  const build = nodesOf(view === 'cards' ? card : listRow, unchanged);
  if (rows.length === 0) {
    list.replaceChildren();
    fill(grid, h('div', { class: 'presc-empty' }, 'Aucun litige trouvé.'));
  } else if (view === 'cards') {
    list.replaceChildren();
    drawProgressively(grid, rows, build, h('div', { class: 'presc-more', 'aria-hidden': 'true' }), observers, CARD_PORTIONS);
  } else {
    grid.replaceChildren();
    drawProgressively(list, rows, build, h('tr', { class: 'presc-more', 'aria-hidden': 'true' }, h('td', { colSpan: COLUMNS.length })), observers, ROW_PORTIONS);
  }
  checkedLits = currentPageKey() === 'prescription' ? DB.lit : null;
  warmSearchWhenIdle(currentLits);
}

function showView(next) {
  view = next;
  el('presc-grid').classList.toggle('reg-hidden', view !== 'cards');
  el('presc-tbl-wrap').classList.toggle('reg-hidden', view !== 'list');
  el('presc-v-tbl').classList.toggle('active', view === 'list');
  el('presc-v-crd').classList.toggle('active', view === 'cards');
  renderPrescription();
}

function openFrom(e) {
  const item = e.target instanceof Element ? e.target.closest('[data-i]') : null;
  if (item) showDetailModal('presc', Number(item.dataset.i));
}

// Cards and rows open from the keyboard too.
function openable(container) {
  container.addEventListener('click', openFrom);
  container.addEventListener('keydown', (e) => {
    if ((e.key === 'Enter' || e.key === ' ') && e.target instanceof Element && e.target.matches('[data-i]')) {
      e.preventDefault();
      openFrom(e);
    }
  });
  return container;
}

function viewButton(id, label, name) {
  const btn = h('button', { type: 'button', id, class: `btn btn-sm btn-o${view === name ? ' active' : ''}` }, label);
  btn.addEventListener('click', () => showView(name));
  return btn;
}

function toolbar() {
  const search = h('input', { id: 'presc-search', type: 'search', class: 'inp reg-search', placeholder: 'Rechercher un litige...', autocomplete: 'off' });
  search.addEventListener('input', () => { searchKey = true; renderPrescription(); });
  const urgency = h('select', { id: 'presc-filter-urgency', class: 'inp reg-sel' },
    h('option', { value: '' }, 'Toutes urgences'), URGENCY.map(([value, label]) => h('option', { value }, label)));
  urgency.addEventListener('change', renderPrescription);
  return h('div', { class: 'reg-bar presc-bar-filters' },
    search,
    filterSelect('presc-filter-type', 'Tous les types', PRESC_KEYS, renderPrescription),
    urgency,
    h('span', { id: 'presc-count', class: 'presc-count-all', 'aria-live': 'polite' }),
    h('div', { class: 'reg-views', role: 'group', 'aria-label': 'Affichage' },
      viewButton('presc-v-tbl', 'Liste', 'list'), viewButton('presc-v-crd', '▦ Cartes', 'cards')));
}

function explanation() {
  return h('div', { class: 'presc-info card' }, icon('hourglass', 18), h('p', {},
    'Le délai de prescription est calculé depuis la ', h('strong', {}, 'date de découverte'),
    " (si renseignée) ou la date d'ouverture. Le type peut être forcé manuellement dans le formulaire du litige. ",
    h('strong', {}, 'Cliquez sur une carte'),
    ' pour voir les détails. Les types Vices cachés (art. 1648), Non-conformité fournisseur (art. 2224), Garantie décennale (art. 1792) sont disponibles.'));
}

function references() {
  const para = (bold, rest) => h('p', {}, h('strong', {}, bold), rest);
  return h('div', { class: 'presc-refs card' },
    h('h3', {}, 'Références jurisprudentielles'),
    para('Vices cachés fournisseur', ' — 2 ans depuis la découverte (art. 1648 C.civ.), dans la limite de 20 ans depuis la vente (art. 2232 C.civ.). Délai de prescription susceptible d\'interruption et de suspension — Cass. ch. mixte, 21 juill. 2023, n°21-15.809.'),
    para('Non-conformité livraison fournisseur/négoce', ' — 5 ans depuis la découverte ou la livraison (art. 2224 C.civ.) — Cass. 3e civ., 3 oct. 2024, n°22-22.792 ; Le Moniteur, préc.'),
    para('Action récursoire constructeur → fournisseur', ' — Point de départ : date d\'assignation du constructeur par le maître d\'ouvrage — Cass. 3e civ., 6 déc. 2018, n°17-24.111.'),
    h('p', {}, h('strong', {}, 'Garantie décennale'), ' — 10 ans depuis réception (art. 1792 C.civ.). ',
      h('strong', {}, 'Garantie biennale'), ' — 2 ans (art. 1792-3). ', h('strong', {}, 'Parfait achèvement'), ' — 1 an (art. 1792-6).'),
    para('Responsabilité contractuelle constructeur', ' — 5 ans depuis connaissance des faits (art. 2224 C.civ.) pour les recours entre constructeurs — Cass. 3e civ., 16 janv. 2020.'),
    h('p', { class: 'presc-note' }, h('em', {}, `${STAR} = type forcé manuellement · Les délais sont calculés à titre indicatif et ne constituent pas un avis juridique.`)));
}

function buildPage() {
  const page = el('page-prescription');
  if (!page || el('presc-search')) return;
  const table = h('div', { id: 'presc-tbl-wrap', class: 'tbl-wrap reg-hidden' },
    h('table', { class: 'tbl presc-tbl' },
      h('thead', {}, h('tr', {}, COLUMNS.map((c) => h('th', {}, c)))),
      h('tbody', { id: 'presc-list' })));
  fill(page.querySelector('.page-body'),
    explanation(), toolbar(),
    openable(h('div', { id: 'presc-grid', class: 'presc-grid' })),
    openable(table),
    references());
}

setDrawer('renderPrescription', renderPrescription);

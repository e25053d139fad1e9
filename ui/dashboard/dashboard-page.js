// The dashboard: built once, then every drawing recomputes its figures from `DB`
// and refills the tiles, charts, synthesis, tables and alert section.
import {
  h, fill, icon, sb, rb, countdownBadge, toast, fmPopShow, fmtDate, goPage, openRecord, setDrawer, setupStep, showDetailModal,
} from '../frame/kit.js';
import { runDrawer } from '../frame/drawers.js';
import { DB, pfOnActivate } from '../records/index.js';
import { countdownOfDate, countdownOfDays } from '../deadlines/days.js';
import { alertsSection, renderDashAlerts } from './alerts-section.js';
import { digestButton, digestOnActivate, digestPanel, renderDigest } from '../deadlines/digest-panel.js';
import { money } from '../frame/format.js';
import { kpiDef, moveKpi, readKpiSettings, saveKpiSettings, shownKpis } from './dashboard-indicators.js';
import {
  activitySeries, chartPopover, dashFacts, financeCards, firstActive, kpiPopover, levelSeries, nearestEnds, pendingTasks, typeSeries,
} from './dashboard-figures.js';
import { columnChart } from '../analysis/column-chart.js';

let facts = null;
let activity = [];

const $ = (id) => document.getElementById(id);

function popover(anchor, pop) {
  const actions = pop.actions.map((a) => [[a.icon && icon(a.icon, 13), a.label], () => goPage(a.page)]);
  fmPopShow(anchor, [pop.icon && icon(pop.icon, 14), pop.icon ? ` ${pop.title}` : pop.title], pop.rows, actions);
}

function chartCard(id, title, which) {
  const card = h('div', { class: 'card dash-chart', title: 'Cliquer pour détails', tabIndex: 0 },
    h('div', { class: 'card-head' }, h('h3', {}, title)), h('div', { id, class: 'dash-chart-body' }));
  card.addEventListener('click', () => popover(card, chartPopover(which, facts, activity)));
  return card;
}

function tableCard(id, title, hint, cols, onHead) {
  const head = h('div', { class: `card-head${onHead ? ' linked' : ''}` }, h('h3', {}, title, hint && h('span', { class: 'card-hint' }, ` ${hint}`)));
  if (onHead) head.addEventListener('click', (e) => { if (!e.target.closest('button')) onHead(); });
  const body = cols
    ? h('div', { class: 'dash-tbl-wrap' }, h('table', { class: 'tbl dash-tbl' }, h('thead', {}, h('tr', {}, cols.map((c) => h('th', {}, c)))), h('tbody', { id })))
    : h('div', { id, class: 'dash-pending' });
  return h('div', { class: 'card dash-table' }, head, body);
}

function buildDashboard() {
  const page = $('page-dashboard');
  if (!page || $('dash-kpis')) return;
  const report = h('button', { type: 'button', id: 'btn-rapport', class: 'btn btn-g no-print' }, icon('printer', 15), 'Rapport exécutif');
  report.addEventListener('click', () => {
    if (!runDrawer('openRapport')) toast("Le rapport exécutif n'est pas encore disponible.", 'err');
  });
  fill(page.querySelector('.ph-actions'), digestButton(), report);
  fill(page.querySelector('.page-body'),
    digestPanel(),
    h('div', { id: 'dash-kpis', class: 'kpi-grid' }),
    h('div', { class: 'dash-charts' },
      chartCard('chart-c', 'Contrats par type', 'types'),
      chartCard('chart-l', 'Litiges par niveau', 'levels'),
      chartCard('chart-activity', 'Activité (12 mois)', 'activity')),
    h('div', { id: 'dash-finance', class: 'dash-finance' }),
    h('div', { id: 'dash-bot', class: 'dash-bot' },
      tableCard('dash-ech', 'Échéances (30j)', '— cliquer une ligne', ['Contrat', 'Fin', 'Statut'], () => goPage('contrats')),
      tableCard('dash-lit', 'Litiges actifs', '— cliquer pour ouvrir', ['Réf.', 'Adversaire', 'Risque', 'Audience'], () => goPage('litiges')),
      tableCard('dash-pending-checks', 'Actions en attente', null, null, () => goPage('litiges'))),
    alertsSection());
}

// ---- indicator tiles -------------------------------------------------------

let dragged = null;

function changeKpis(change) {
  const settings = readKpiSettings();
  saveKpiSettings(change(settings));
  renderDash();
}

function tile(def) {
  const hide = h('button', { type: 'button', class: 'kpi-hide', title: 'Masquer ce widget', 'aria-label': 'Masquer ce widget' }, '×');
  const value = def.value(facts);
  const el = h('div', { class: `kpi ${def.accent}${def.money ? ' money' : ''}`, draggable: 'true', tabIndex: 0, dataset: { kpi: def.id } },
    hide,
    h('div', { class: 'kpi-label' }, def.label),
    h('div', { class: 'kpi-value' }, def.money ? money(value) : String(value)),
    h('div', { class: 'kpi-sub' }, def.sub(facts)));
  hide.addEventListener('click', (e) => {
    e.stopPropagation();
    changeKpis((s) => ({ ...s, visible: s.visible.filter((id) => id !== def.id) }));
  });
  el.addEventListener('dragstart', (e) => {
    dragged = def.id;
    el.classList.add('dragging-kpi');
    e.dataTransfer?.setData('text/plain', def.id);
  });
  el.addEventListener('dragend', () => {
    dragged = null;
    el.classList.remove('dragging-kpi');
  });
  el.addEventListener('dragover', (e) => {
    if (!dragged) return;
    e.preventDefault();
    el.classList.add('drag-over-kpi');
  });
  el.addEventListener('dragleave', () => el.classList.remove('drag-over-kpi'));
  el.addEventListener('drop', (e) => {
    e.preventDefault();
    el.classList.remove('drag-over-kpi');
    const from = dragged;
    dragged = null;
    if (from && from !== def.id) changeKpis((s) => ({ ...s, order: moveKpi(s.order, from, def.id) }));
  });
  return el;
}

// Bound by id once per tile element (tiles are new at each drawing).
function attachKpiListeners(grid) {
  for (const el of grid.querySelectorAll('.kpi')) {
    el.addEventListener('click', () => {
      const pop = kpiPopover(el.dataset.kpi, facts);
      if (pop) popover(el, pop);
    });
  }
}

function renderKpis() {
  const grid = $('dash-kpis');
  const ids = shownKpis(readKpiSettings());
  fill(grid, ids.map(kpiDef).filter(Boolean).map(tile));
  grid.classList.toggle('empty', ids.length === 0);
  attachKpiListeners(grid);
}

// ---- charts ----------------------------------------------------------------

function barChart(container, series) {
  fill(container, h('div', { class: 'hbar-chart' }, series.map((s) => h('div', { class: 'hbar-row' },
    h('span', { class: 'hbar-key', title: s.key }, s.key),
    // a count of 0 gets an empty track, not a stub
    h('span', { class: 'hbar-track' }, s.count > 0 && h('span', { class: 'hbar-fill', style: { width: `${s.share * 100}%`, background: s.colour } },
      s.share >= 0.12 ? String(s.count) : '')),
    h('span', { class: 'hbar-count' }, String(s.count))))));
}

function renderActivityChart() {
  const columns = activity.map((m) => ({
    labels: [m.initial],
    current: m === activity[activity.length - 1],
    bars: [
      { height: m.contractsPx, cls: 'cc-ctr', tip: `Contrats: ${m.contracts}` },
      { height: m.disputesPx, cls: 'cc-lit', tip: `Litiges: ${m.disputes}` },
    ],
  }));
  fill($('chart-activity'),
    columnChart(columns, { height: 100, base: 18, barWidth: 8, gap: 2, cls: 'activity-chart' }),
    h('div', { class: 'chart-legend' }, h('span', { class: 'lg-ctr' }, '■ Contrats'), h('span', { class: 'lg-lit' }, '■ Litiges')));
}

// ---- synthesis and tables --------------------------------------------------

function renderFinance() {
  fill($('dash-finance'), financeCards(facts).map((c) => h('div', { class: `fin-card ${c.tone}` },
    h('div', { class: 'fin-title' }, c.title), h('div', { class: 'fin-value' }, c.value), h('div', { class: 'fin-detail' }, c.detail))));
}

const emptyLine = (cols, textContent) => h('tr', { class: 'empty-row' }, h('td', { colSpan: cols }, textContent));

function renderTables() {
  const ends = nearestEnds(DB);
  fill($('dash-ech'), ends.length ? ends.map(({ record, days }) => {
    const tr = h('tr', { class: 'clickable' },
      h('td', { class: 'strong', title: record.titre ?? '' }, record.titre ?? ''),
      h('td', { class: 'nowrap' }, fmtDate(String(record.fin).trim()), countdownBadge(countdownOfDays(days))),
      h('td', {}, sb(record.stat)));
    tr.addEventListener('click', () => goPage('contrats'));
    return tr;
  }) : emptyLine(3, 'Aucune echeance'));

  const active = firstActive(DB);
  fill($('dash-lit'), active.length ? active.map(({ record, index }) => {
    const badge = countdownBadge(countdownOfDate(record.aud));
    const tr = h('tr', { class: 'clickable' },
      h('td', { class: 'ref' }, record.ref ?? ''), h('td', { class: 'ellip', title: record.adv || '' }, record.adv || '–'), h('td', {}, rb(record.niv)), h('td', {}, badge ?? '–'));
    tr.addEventListener('click', () => openRecord('lit', index, 'timeline'));
    return tr;
  }) : emptyLine(4, 'Aucun litige'));

  const tasks = pendingTasks(DB);
  fill($('dash-pending-checks'), tasks.length ? tasks.map((t) => {
    const row = h('div', { class: 'pending-row', tabIndex: 0 },
      h('span', { class: 'ref' }, t.ref), h('span', { class: 'pending-task' }, t.task), t.phase && h('span', { class: 'pending-phase' }, t.phase));
    row.addEventListener('click', () => showDetailModal('lit', t.index));
    return row;
  }) : h('div', { class: 'pending-none' }, icon('check', 16), 'Aucune action en attente'));
}


// The three tables are cheap: redrawn as the page shows, they never display what a
// change made elsewhere (a ticked task, an edited status) left behind.
function renderDashTables() {
  if ($('dash-kpis')) renderTables();
}

/** Recomputes and redraws the whole dashboard from `DB`. */
export function renderDash() {
  buildDashboard();
  if (!$('dash-kpis')) return;
  const now = new Date();
  facts = dashFacts(DB, now);
  activity = activitySeries(DB, now);
  renderKpis();
  renderDigest(now);
  renderDashAlerts(now);
  barChart($('chart-c'), typeSeries(facts));
  barChart($('chart-l'), levelSeries(facts));
  renderTables();
  renderActivityChart();
  renderFinance();
}

setDrawer('renderDash', renderDash);
setDrawer('renderDashTables', renderDashTables);
setupStep('pages', 'day digest', () => pfOnActivate(() => digestOnActivate()));

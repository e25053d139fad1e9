// The forecast page ("Échéances & Prévisionnel"): tiles, month-by-month bars of
// contract ends, the next renewals and dispute dates, and the "Timeline" view.
import { h, fill, icon, fmtDate, setDrawer, showDetailModal } from '../frame/kit.js';
import { DB } from '../records/index.js';
import { RANGES, deadlineTimeline, forecastBars, forecastTiles, hearingRows, renewalRows } from './forecast.js';
import { columnChart, verticalGradient, svgEl } from '../analysis/column-chart.js';

const CHART_HEIGHT = 190;
const CHART_BASE = 24;
const COLUMN_MIN_PX = 44;
const GRADIENTS = { high: ['#e53e3e', '#fc8181'], mid: ['#c9a84c', '#e8c96d'], low: ['#48bb78', '#68d391'] };

let fcRange = 12;
let fcView = 'chart';

const $ = (id) => document.getElementById(id);

function switchButton(label, view) {
  const btn = h('button', { type: 'button', class: 'fcr-view', dataset: { view } }, label);
  btn.addEventListener('click', () => {
    fcView = view;
    showView();
    if (view === 'timeline') renderEchTL();
  });
  return btn;
}

function rangeButton(months) {
  const btn = h('button', { type: 'button', class: 'btn btn-sm fcr-btn', dataset: { range: months } }, `${months} mois`);
  btn.addEventListener('click', () => {
    fcRange = months;
    renderForecast();
  });
  return btn;
}

function tableCard(title, cols, bodyId) {
  return h('div', { class: 'card fc-table' }, h('div', { class: 'card-head' }, h('h3', {}, title)),
    h('div', { class: 'dash-tbl-wrap' }, h('table', { class: 'tbl dash-tbl' }, h('thead', {}, h('tr', {}, cols.map((c) => h('th', {}, c)))), h('tbody', { id: bodyId }))));
}

function buildForecast() {
  const page = $('page-previsionnel');
  if (!page || $('ech-kpis')) return;
  const title = page.querySelector('.ph-title');
  if (!title.querySelector('.ic')) title.prepend(icon('calendar', 24), ' ');
  title.classList.add('with-icon');
  fill(page.querySelector('.ph-actions'),
    h('div', { class: 'seg' }, switchButton('Graphique', 'chart'), switchButton('Timeline', 'timeline')),
    h('div', { class: 'seg-ranges' }, RANGES.map(rangeButton)));
  fill(page.querySelector('.page-body'),
    h('div', { id: 'ech-kpis', class: 'kpi-grid static' }),
    h('div', { id: 'fc-empty', class: 'fc-empty', hidden: true }, icon('alert', 16), 'Aucun contrat avec date de fin. Ajoutez des contrats avec des échéances pour voir le prévisionnel.'),
    h('div', { id: 'fc-chart-view', class: 'card fc-chart-card' },
      h('div', { class: 'card-head' }, h('h3', {}, 'Échéances de renouvellement par mois')),
      h('div', { class: 'fc-chart-scroll' }, h('div', { id: 'fc-chart', class: 'fc-chart' }))),
    h('div', { id: 'fc-timeline-view', class: 'card fc-timeline-card', hidden: true },
      h('div', { class: 'card-head' }, h('h3', {}, 'Toutes les échéances')), h('div', { id: 'fc-timeline', class: 'fc-timeline' })),
    h('div', { class: 'fc-tables' },
      tableCard('Prochains renouvellements contrats', ['Contrat', 'Échéance', 'Jours restants'], 'fc-tbody'),
      tableCard('Prochaines audiences litiges', ['Litige', 'Prochaine date', 'Type'], 'fc-lit-tbody')));
}

function showView() {
  $('fc-chart-view').hidden = fcView !== 'chart';
  $('fc-timeline-view').hidden = fcView !== 'timeline';
  for (const btn of document.querySelectorAll('.fcr-view')) btn.classList.toggle('active', btn.dataset.view === fcView);
}

function renderChart(any, bars) {
  const box = $('fc-chart');
  if (!any) {
    fill(box, h('div', { class: 'fc-chart-none' }, 'Aucun contrat avec échéance'));
    return;
  }
  const defs = svgEl('defs', {}, Object.entries(GRADIENTS).map(([tone, [bottom, top]]) => verticalGradient(`fc-grad-${tone}`, bottom, top)));
  const columns = bars.map((b) => ({
    value: b.count, labels: [b.short, b.yy], current: b.current, tip: b.tip,
    bars: [{ height: b.height, cls: `fc-bar ${b.tone}`, fill: b.tone === 'none' ? null : `url(#fc-grad-${b.tone})`, tip: b.tip }],
  }));
  box.style.minWidth = `${bars.length * COLUMN_MIN_PX}px`;
  fill(box, columnChart(columns, { height: CHART_HEIGHT, base: CHART_BASE, barWidth: 26, cls: 'forecast-chart', defs }));
}

const row = (onClick, ...cells) => {
  const tr = h('tr', { class: 'clickable' }, cells);
  tr.addEventListener('click', onClick);
  return tr;
};
const emptyRow = (cols, text) => h('tr', { class: 'empty-row' }, h('td', { colSpan: cols }, text));

function renderTables(any) {
  const renewals = renewalRows(DB);
  fill($('fc-tbody'), any ? renewals.map((r) => row(() => openContractByTitle(r.record.titre),
    h('td', { class: 'strong' }, r.record.titre ?? ''), h('td', { class: 'nowrap' }, fmtDate(r.date)),
    h('td', { class: `mono tone-${r.tone}` }, r.text))) : emptyRow(3, 'Aucun contrat'));
  const dates = hearingRows(DB);
  fill($('fc-lit-tbody'), dates.length ? dates.map((r) => row(() => showDetailModal('lit', r.index),
    h('td', {}, h('span', { class: 'ref' }, r.record.ref ?? ''), ' ', h('span', { class: 'strong small' }, String(r.record.obj ?? '').slice(0, 30))),
    h('td', { class: 'nowrap' }, fmtDate(r.date), h('span', { class: 'small tone-o' }, ` (J-${r.days})`)),
    h('td', {}, r.type || '–'))) : h('tr', { class: 'empty-row' }, h('td', { colSpan: 3, class: 'center' }, 'Aucune date future')));
}

// The row shows a title; the dialog opens on the first contract holding it.
function openContractByTitle(title) {
  const index = DB.ctr.findIndex((c) => c?.titre === title);
  if (index >= 0) showDetailModal('ctr', index);
}

/** Tiles, chart and tables; the range buttons redraw through here. */
export function renderForecast() {
  buildForecast();
  if (!$('ech-kpis')) return;
  const now = new Date();
  fill($('ech-kpis'), forecastTiles(DB, now).map((t) => h('div', { class: `kpi ${t.tone}` },
    h('div', { class: 'kpi-label' }, t.label), h('div', { class: 'kpi-value' }, String(t.value)), h('div', { class: 'kpi-sub' }, t.sub))));
  const { any, bars } = forecastBars(DB, fcRange, now);
  $('fc-empty').hidden = any;
  for (const btn of document.querySelectorAll('.fcr-btn')) {
    const chosen = Number(btn.dataset.range) === fcRange;
    btn.classList.toggle('btn-g', chosen);
    btn.classList.toggle('btn-o', !chosen);
  }
  showView();
  renderChart(any, bars);
  renderTables(any);
  if (fcView === 'timeline') renderEchTL();
}

/** The timeline view: every deadline as one dated list with its countdown. */
export function renderEchTL() {
  const box = $('fc-timeline');
  if (!box) return;
  const items = deadlineTimeline(DB);
  fill(box, items.length ? items.map((item) => {
    const card = h('div', { class: `ech-tl-item ${item.kind}`, tabIndex: 0 },
      h('div', { class: 'ech-tl-text' }, h('div', { class: 'ech-tl-label' }, item.label),
        h('div', { class: 'ech-tl-date' }, fmtDate(item.date), item.warning && h('span', { class: 'day-warn' }, item.warning))),
      h('div', { class: `ech-tl-cd tone-${item.countdown.tone}` }, item.countdown.text));
    card.addEventListener('click', () => showDetailModal(item.kind === 'preavis' ? 'ctr' : item.kind, item.index));
    return card;
  }) : h('div', { class: 'fc-tl-none' }, 'Aucune échéance'));
}

setDrawer('renderForecast', renderForecast);

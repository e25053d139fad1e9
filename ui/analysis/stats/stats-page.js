// The statistics page: four ring charts, the fee budget and the financial-risk
// panel, each card opening a popover of its figures computed at the click.
import { h, fill, icon, fmPopShow, goPage, setDrawer } from '../../frame/kit.js';
import { DB } from '../../records/index.js';
import { renderDonut } from './donut.js';
import {
  budgetRows, ctrByStatus, ctrByType, ctrStatusRows, ctrTypeRows, feeBudget, frNumber, levelRows, litByLevel, litOutcome,
  outcomeRows, riskPanel, topRiskRows,
} from './stats-series.js';
import { money } from '../../frame/format.js';

const el = (id) => document.getElementById(id);
const withIcon = (name, text) => [icon(name, 13), ` ${text}`];
const toContracts = ['Voir contrats', () => goPage('contrats')];
const toDisputes = ['Voir litiges', () => goPage('litiges')];

// Card: its id, heading, icon, body, and the popover it opens (title, rows, actions).
const CARDS = [
  { id: 'st-card-ctr-statut', title: 'Contrats par statut', icon: 'contract', body: () => h('div', { id: 'st-ctr-statut', class: 'st-body' }),
    pop: () => ['Contrats par statut', ctrStatusRows(DB.ctr), [toContracts]] },
  { id: 'st-card-lit-niv', title: 'Litiges par niveau de risque', icon: 'alert', body: () => h('div', { id: 'st-lit-niv', class: 'st-body' }),
    pop: () => ['Litiges par niveau', levelRows(DB.lit), [toDisputes]] },
  { id: 'st-card-lit-result', title: 'Litiges : taux de succes', icon: 'trophy', body: () => h('div', { id: 'st-lit-result', class: 'st-body' }),
    pop: () => [withIcon('trophy', 'Résultats litiges'), outcomeRows(DB.lit), [toDisputes]] },
  { id: 'st-card-ctr-type', title: 'Contrats par type', icon: 'layers', body: () => h('div', { id: 'st-ctr-type', class: 'st-body' }),
    pop: () => ['Contrats par type', ctrTypeRows(DB.ctr), [toContracts]] },
  { id: 'st-card-budget', title: 'Budget juridique total', icon: 'coins', body: budgetBody,
    pop: () => [withIcon('coins', 'Budget juridique'), budgetRows(DB.lit), [[withIcon('chart', 'Toutes les stats'), () => goPage('stats')]]] },
  { id: 'risk-dashboard', title: 'Risque financier global — litiges actifs', icon: 'drop', body: riskBody,
    pop: () => [withIcon('drop', 'Top risques'), topRiskRows(DB.lit), [toDisputes, [withIcon('chart', 'Stats complètes'), () => goPage('stats')]]] },
];

function budgetBody() {
  return h('div', { class: 'st-body st-budget' },
    h('div', { id: 'st-budget-total', class: 'st-big' }, '0 EUR'),
    h('div', { id: 'st-budget-list', class: 'st-rows' }));
}

const LEGEND = [['#48bb78', 'Faible — risque contenu'], ['#f6ad55', 'Modéré — à surveiller'], ['#fc8181', 'Élevé — priorité haute'], ['#e53e3e', 'Critique — action urgente']];

function riskBody() {
  const figure = (id, label) => h('div', { class: 'st-fig' }, h('strong', { id }, '—'), h('span', {}, label));
  return h('div', { class: 'st-body st-risk' },
    h('div', { class: 'st-figs' },
      figure('st-risque-total', 'Montant total exposé'), figure('st-risque-count', 'Litiges actifs chiffrés'), figure('st-risque-max-ref', 'Litige le plus exposé')),
    h('div', { class: 'st-caption' }, 'Répartition du risque par litige — survol pour détails'),
    h('div', { id: 'st-risque-gauge-track', class: 'st-gauge' }),
    h('ul', { class: 'st-gauge-legend' }, LEGEND.map(([color, text]) => h('li', {}, h('span', { class: 'st-dot', style: { background: color } }), text))),
    h('div', { id: 'st-risque-list', class: 'st-rows' }));
}

function drawBudget() {
  const { total, top } = feeBudget(DB.lit);
  el('st-budget-total').textContent = `${frNumber(total)} EUR`;
  fill(el('st-budget-list'), top.length
    ? top.map((t) => h('div', { class: 'st-row' },
      h('span', { class: 'st-row-ref' }, t.ref),
      h('span', { class: 'st-track' }, h('span', { class: 'st-fill st-gold', style: { width: `${Math.max(0, Math.min(100, t.share))}%` } })),
      h('span', { class: 'st-row-val' }, money(t.amount))))
    : h('div', { class: 'st-none' }, 'Aucun honoraire saisi'));
}

function drawRisk() {
  const p = riskPanel(DB.lit);
  el('st-risque-total').textContent = p.count ? `${frNumber(p.total)} EUR` : '—';
  el('st-risque-count').textContent = String(p.count);
  el('st-risque-max-ref').textContent = p.topRef ?? '—';
  const track = el('st-risque-gauge-track');
  track.classList.toggle('st-gauge-empty', p.count === 0);
  fill(track, p.segments.map((s) => h('span', { class: 'st-seg', title: s.tip, style: { width: s.width, background: s.color } }, s.text)));
  fill(el('st-risque-list'), p.count
    ? p.bars.map((b) => h('div', { class: 'st-row' },
      h('span', { class: 'st-row-ref' }, b.ref),
      h('span', { class: 'st-track' }, h('span', { class: 'st-fill', style: { width: `${b.width}%`, background: b.color } })),
      h('span', { class: 'st-row-val' }, money(b.amount))))
    : h('div', { class: 'st-none' }, 'Aucun litige actif avec montant de risque saisi'));
}

/** Draws the six cards from DB. */
export function renderStats() {
  buildPage();
  if (!el('st-ctr-statut')) return;
  const ring = (id, s) => renderDonut(el(id), s.labels, s.values, s.colors);
  ring('st-ctr-statut', ctrByStatus(DB.ctr));
  ring('st-lit-niv', litByLevel(DB.lit));
  ring('st-lit-result', litOutcome(DB.lit));
  ring('st-ctr-type', ctrByType(DB.ctr));
  drawBudget();
  drawRisk();
}

/** Binds each card's popover; its rows are computed at the click, so they follow the data. */
function attachStats(cards) {
  for (const [node, spec] of cards) {
    node.addEventListener('click', () => {
      const [title, rows, actions] = spec.pop();
      fmPopShow(node, title, rows, actions);
    });
    node.addEventListener('keydown', (e) => {
      if (e.target === node && (e.key === 'Enter' || e.key === ' ')) {
        e.preventDefault();
        node.click();
      }
    });
  }
}

function buildPage() {
  const page = el('page-stats');
  if (!page || el('st-ctr-statut')) return;
  const cards = CARDS.map((spec) => [h('section', { id: spec.id, class: 'stat-card card', tabIndex: 0, title: 'Cliquer pour le détail' },
    h('h3', { class: 'stat-card-title' }, icon(spec.icon, 15), spec.title), spec.body()), spec]);
  fill(page.querySelector('.page-body'), h('div', { class: 'stat-grid' }, cards.map(([node]) => node)));
  attachStats(cards);
}

setDrawer('renderStats', renderStats);

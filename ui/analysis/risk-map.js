// "Carte de risque dynamique" of the dispute page (panel `risk-radar-panel`):
// the five-axis radar, its legend and the global exposure box.
import { h, fill, icon } from '../frame/kit.js';
import { DB } from '../records/index.js';
import { env } from '../records/env.js';
import { computeRiskAxes, exposureBand, RISK_PANEL_TEXTS as T, BOX_PROVISION_COUNT } from './risk-axes.js';
import { radarGeometry, RADAR } from './radar-geometry.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const el = (id) => document.getElementById(id);

function svg(tag, attrs = {}, text = null) {
  const node = document.createElementNS(SVG_NS, tag);
  for (const [name, value] of Object.entries(attrs)) node.setAttribute(name, String(value));
  if (text !== null) node.textContent = text;
  return node;
}

/** Draws the first five axes into the radar drawing `risk-radar-svg`. */
export function drawRadar(axes) {
  const target = el('risk-radar-svg');
  if (!target) return;
  const g = radarGeometry(axes);
  target.setAttribute('viewBox', RADAR.viewBox);
  target.setAttribute('width', RADAR.width);
  target.setAttribute('height', RADAR.height);
  target.replaceChildren(
    ...g.rings.map((ring) => svg('polygon', { class: 'rr-ring', points: ring.points, fill: 'none', stroke: 'rgba(255,255,255,.09)', 'stroke-width': 1 })),
    ...g.rings.filter((ring) => ring.number).map(({ number }) =>
      svg('text', { class: 'rr-ring-num', x: number.x, y: number.y, 'text-anchor': 'middle', 'font-size': 7, fill: 'rgba(255,255,255,.28)' }, number.text)),
    ...g.spokes.map((s) => svg('line', { class: 'rr-spoke', ...s, stroke: 'rgba(255,255,255,.13)', 'stroke-width': 1 })),
    svg('polygon', { class: 'rr-data', points: g.polygon, fill: 'rgba(201,169,75,.18)', stroke: 'rgba(201,169,75,.85)', 'stroke-width': 2 }),
    ...g.dots.map((d) => svg('circle', { class: 'rr-dot', cx: d.cx, cy: d.cy, r: d.r, fill: d.color, 'stroke-width': 1.5 })),
    ...g.labels.flatMap((l) => [
      svg('text', { class: 'rr-label', x: l.x, y: l.labelY, 'text-anchor': l.anchor, 'font-size': 10, 'font-weight': 700, fill: l.color }, l.label),
      svg('text', { class: 'rr-value', x: l.x, y: l.valueY, 'text-anchor': l.anchor, 'font-size': 9, fill: 'rgba(255,255,255,.6)' }, l.valueText),
    ]));
}

function legendRow({ label, value, color }) {
  return h('div', { class: 'rr-leg-row' },
    h('span', { class: 'rr-leg-dot', style: { background: color } }),
    h('span', { class: 'rr-leg-label' }, label),
    h('span', { class: 'rr-leg-bar' }, h('span', { class: 'rr-leg-fill', style: { width: `${value}%`, background: color } })),
    h('span', { class: 'rr-leg-val' }, `${value}%`));
}

function scoreBox(expo, fondements) {
  const band = exposureBand(expo);
  const shown = fondements.slice(0, BOX_PROVISION_COUNT);
  return [
    h('div', { class: 'rr-score-title' }, T.scoreTitle),
    h('div', { id: 'risk-global-val', class: `rr-score-val tone-${band.kind}` }, `${expo}%`),
    h('div', { class: `rr-score-band tone-${band.kind}` }, band.label),
    shown.length > 0 && h('div', { class: 'rr-grounds' },
      h('b', { class: 'rr-grounds-title' }, T.groundsTitle), h('br'),
      shown.map((f) => h('span', { class: 'rr-chip', title: f.label }, f.code))),
  ];
}

function buildPanel(container) {
  fill(container,
    h('div', { class: 'rr-head' }, h('h3', { class: 'rr-title' }, icon('target', 16), h('span', {}, T.title))),
    h('div', { class: 'rr-body' },
      h('div', { class: 'rr-drawing' }, svg('svg', { id: 'risk-radar-svg', role: 'img', 'aria-label': T.title })),
      h('div', { class: 'rr-side' },
        h('h4', { class: 'rr-side-title' }, T.axesHeading),
        h('div', { id: 'risk-axes-legend', class: 'rr-legend' }),
        h('div', { id: 'risk-global-score', class: 'rr-score' }))));
  container.classList.add('card', 'rr-panel');
}

/** Computes the risk of dispute `i` for today and fills the drawing, the legend and the score box. */
export function drawRiskMap(i) {
  const container = el('risk-radar-panel');
  const lit = DB.lit[i];
  if (!container || !lit) return;
  if (!el('risk-radar-svg')) buildPanel(container);
  const { axes, fondements, expo } = computeRiskAxes(lit, new Date(env.now()));
  drawRadar(axes);
  const legend = el('risk-axes-legend');
  if (legend) fill(legend, axes.slice(0, 5).map(legendRow));
  const box = el('risk-global-score');
  if (box) fill(box, scoreBox(expo, fondements));
}

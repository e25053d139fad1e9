// The relationship graph page ("graphe"): draws the network laid out by
// graph-model and graph-layout, and binds hover, drag, zoom, pan, search,
// kind filter, reset and double-click. Dots and links are SVG; the letters and
// captions are painted on a canvas over them (graph-labels.js): thousands of SVG
// texts would hold the first frame in style and layout. A large graph is drawn first
// where the model placed its nodes and settled after, so its layout does not hold the
// first frame either.
import { DB } from '../../records/index.js';
import { h, fill, icon, showDetailModal, setDrawer, setupStep } from '../../frame/kit.js';
import { KIND_COLOR, buildGraphModel, graphSize } from './graph-model.js';
import { createRelaxation } from './graph-layout.js';
import { toGraph, wheelZoom, zoomLabel } from './graph-view.js';
import { createLabelLayer } from './graph-labels.js';
import { orDash } from '../../records/text.js';

const SVG = 'http://www.w3.org/2000/svg';
// From this many nodes the layout takes a tenth of a second and more: the graph is first
// drawn where the model placed the nodes, then its passes run a slice at a time (the
// page answering in between) and the nodes move once to their settled places.
const SETTLE_AFTER_DRAWING_FROM = 1000;
const SLICE_MS = 40;
// the look's own link colour (graph.css), so links read on the light look as on the dark ones
const EDGE_COLOR = 'var(--graph-edge)';
const TIP_OFFSET = { x: 14, y: -10 };
const el = (id) => document.getElementById(id);

let graph = null; // { nodes, edges, byId, width, height, view, drag, pan, moved }
let labels = null; // the canvas layer of the letters and captions
// The glow behind the hovered dot: one circle, put into the hovered node's group (under its dot).
let halo = null;

function svg(tag, attrs = {}, ...children) {
  const node = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attrs)) node.setAttribute(name, String(value));
  node.append(...children);
  return node;
}

function tooltipLines(node) {
  const r = node.data ?? {};
  if (node.type === 'soc') return [`Forme: ${orDash(r.forme)}`, `Pays: ${orDash(r.pays)}`, `SIREN: ${orDash(r.siren)}`];
  if (node.type === 'ctr') return [`Type: ${orDash(r.type)}`, `Partie: ${orDash(r.partie)}`, `Statut: ${orDash(r.stat)}`];
  return [`Adversaire: ${orDash(r.adv)}`, `Niveau: ${orDash(r.niv)}`, `Statut: ${orDash(r.stat)}`];
}

// ---- drawing ------------------------------------------------------------

function drawEdge(edge) {
  const a = graph.byId.get(edge.from);
  const b = graph.byId.get(edge.to);
  edge.line = svg('line', { x1: a.x, y1: a.y, x2: b.x, y2: b.y, 'stroke-width': 1.5 });
  edge.line.style.stroke = EDGE_COLOR;
  a.edges.push(edge);
  b.edges.push(edge);
  return edge.line;
}

function drawNode(node) {
  const color = KIND_COLOR[node.type];
  const company = node.type === 'soc';
  node.dot = svg('circle', { cx: node.x, cy: node.y, r: node.r, fill: color, ...(company ? { stroke: 'rgba(255,255,255,.3)', 'stroke-width': 2 } : {}) });
  node.opacity = 1;
  node.group = svg('g', { class: 'graph-node', 'data-id': node.id }, node.dot);
  return node.group;
}

function moveNode(node) {
  const parts = halo.parentNode === node.group ? [halo, node.dot] : [node.dot];
  for (const part of parts) { part.setAttribute('cx', node.x); part.setAttribute('cy', node.y); }
  labels.redraw();
  for (const edge of node.edges) {
    const end = edge.from === node.id ? 1 : 2;
    edge.line.setAttribute(`x${end}`, node.x);
    edge.line.setAttribute(`y${end}`, node.y);
  }
}

function applyView() {
  const { zoom, panX, panY } = graph.view;
  el('graph-view').setAttribute('transform', `translate(${panX} ${panY}) scale(${zoom})`);
  el('graph-zoom-lbl').textContent = zoomLabel(graph.view);
  labels.redraw();
}

// ---- highlighting ---------------------------------------------------------

function setLook(node, opacity, outline) {
  node.group.style.opacity = opacity;
  node.opacity = opacity;
  labels.redraw();
  if (outline) { node.dot.setAttribute('stroke', '#fff'); node.dot.setAttribute('stroke-width', 3); }
  else if (node.type === 'soc') { node.dot.setAttribute('stroke', 'rgba(255,255,255,.3)'); node.dot.setAttribute('stroke-width', 2); }
  else node.dot.removeAttribute('stroke');
}

function setEdgeLook(edge, opacity, color = EDGE_COLOR, width = 1.5) {
  edge.line.style.opacity = opacity;
  edge.line.style.stroke = color;
  edge.line.setAttribute('stroke-width', width);
}

function showAll() {
  for (const node of graph.nodes) setLook(node, 1, false);
  for (const edge of graph.edges) setEdgeLook(edge, 1);
}

/** Highlights the nodes matching `test` (with a white outline when `outline`), dimming the rest. */
function highlight(test, { outline, dim, edgeOn, edgeOff }) {
  const hit = new Set();
  for (const node of graph.nodes) {
    const on = test(node);
    if (on) hit.add(node.id);
    setLook(node, on ? 1 : dim, on && outline);
  }
  for (const edge of graph.edges) setEdgeLook(edge, hit.has(edge.from) || hit.has(edge.to) ? edgeOn : edgeOff);
}

function onSearch() {
  const q = el('graph-search').value.toLowerCase();
  if (!graph) return;
  if (!q) { showAll(); return; }
  highlight((n) => n.fullLabel.toLowerCase().includes(q) || n.label.toLowerCase().includes(q), { outline: true, dim: 0.1, edgeOn: 0.6, edgeOff: 0.03 });
}

function onFilter() {
  const kind = el('graph-filter-type').value;
  if (!graph) return;
  if (!kind) { showAll(); return; }
  highlight((n) => n.type === kind, { outline: false, dim: 0.1, edgeOn: 0.5, edgeOff: 0.03 });
}

// ---- pointer --------------------------------------------------------------

function canvasPoint(e) {
  const box = el('graph-wrap').getBoundingClientRect();
  return { x: e.clientX - box.left, y: e.clientY - box.top };
}

function hover(node, e) {
  if (graph.drag || graph.pan) return;
  for (const [name, value] of Object.entries({ cx: node.x, cy: node.y, r: node.r + 6, fill: KIND_COLOR[node.type] })) halo.setAttribute(name, value);
  node.group.insertBefore(halo, node.dot);
  node.dot.setAttribute('r', node.r + 3);
  const near = new Set([node.id]);
  for (const edge of node.edges) { near.add(edge.from); near.add(edge.to); }
  for (const other of graph.nodes) setLook(other, near.has(other.id) ? 1 : 0.15, false);
  for (const edge of graph.edges) {
    if (node.edges.includes(edge)) setEdgeLook(edge, 1, KIND_COLOR[node.type], 2.5);
    else setEdgeLook(edge, 0.05);
  }
  fill(el('gtt-title'), node.fullLabel);
  fill(el('gtt-body'), tooltipLines(node).map((line) => h('div', {}, line)));
  el('graph-tooltip').hidden = false;
  moveTip(e);
}

function moveTip(e) {
  if (graph.drag) return;
  const p = canvasPoint(e);
  const tip = el('graph-tooltip');
  tip.style.left = `${p.x + TIP_OFFSET.x}px`;
  tip.style.top = `${p.y + TIP_OFFSET.y}px`;
}

function leave(node) {
  halo.remove();
  node.dot.setAttribute('r', node.r);
  el('graph-tooltip').hidden = true;
  showAll();
}

function startDrag(node, e) {
  const p = toGraph(graph.view, canvasPoint(e));
  graph.drag = { node, dx: node.x - p.x, dy: node.y - p.y };
  graph.moved.add(node);
  el('graph-tooltip').hidden = true;
  el('graph-wrap').classList.add('grabbing');
}

function onPointerDown(e) {
  const group = e.target.closest?.('.graph-node');
  const node = group && graph.byId.get(group.dataset.id);
  if (node && e.button === 0) {
    e.preventDefault();
    startDrag(node, e);
  } else if (e.button === 1 || (e.button === 0 && (!node || e.shiftKey))) {
    e.preventDefault();
    const p = canvasPoint(e);
    graph.pan = { x: p.x - graph.view.panX, y: p.y - graph.view.panY };
    el('graph-wrap').classList.add('panning');
  }
}

function onPointerMove(e) {
  if (!graph) return;
  if (graph.drag) {
    const { node, dx, dy } = graph.drag;
    const p = toGraph(graph.view, canvasPoint(e));
    node.x = Math.max(node.r + 5, Math.min(graph.width - node.r - 5, p.x + dx));
    node.y = Math.max(node.r + 5, Math.min(graph.height - node.r - 5, p.y + dy));
    moveNode(node);
  } else if (graph.pan) {
    const p = canvasPoint(e);
    graph.view = { ...graph.view, panX: p.x - graph.pan.x, panY: p.y - graph.pan.y };
    applyView();
  } else if (!el('graph-tooltip').hidden) {
    moveTip(e);
  }
}

function endGesture() {
  if (!graph) return;
  graph.drag = null;
  graph.pan = null;
  el('graph-wrap').classList.remove('grabbing', 'panning');
}

function onWheel(e) {
  if (!graph) return;
  e.preventDefault();
  graph.view = wheelZoom(graph.view, e.deltaY, canvasPoint(e));
  applyView();
}

function nodeOf(e) {
  const group = e.target.closest?.('.graph-node');
  return group ? graph?.byId.get(group.dataset.id) : null;
}

function bindCanvas(wrap) {
  wrap.addEventListener('mousedown', (e) => { if (graph) onPointerDown(e); });
  wrap.addEventListener('mousemove', onPointerMove);
  wrap.addEventListener('mouseup', endGesture);
  wrap.addEventListener('mouseleave', endGesture);
  wrap.addEventListener('wheel', onWheel, { passive: false });
  wrap.addEventListener('contextmenu', (e) => e.preventDefault());
  wrap.addEventListener('mouseover', (e) => {
    const node = nodeOf(e);
    if (node && !node.group.contains(e.relatedTarget)) hover(node, e);
  });
  wrap.addEventListener('mouseout', (e) => {
    const node = nodeOf(e);
    if (node && !node.group.contains(e.relatedTarget)) leave(node);
  });
  wrap.addEventListener('dblclick', (e) => {
    const node = nodeOf(e);
    if (node) showDetailModal(node.type, node.idx);
  });
}

// ---- page -----------------------------------------------------------------

/** Builds the graph from the records for the canvas's size, lays it out and draws it. */
export function buildGraph() {
  const wrap = el('graph-wrap');
  if (!wrap) return;
  const { width, height } = graphSize(wrap.clientWidth, wrap.clientHeight);
  const { nodes, edges } = buildGraphModel(DB, width, height);
  const relaxation = createRelaxation(nodes, edges, width, height);
  if (nodes.length < SETTLE_AFTER_DRAWING_FROM) relaxation.step(Infinity);
  for (const node of nodes) node.edges = [];
  graph = { nodes, edges, byId: new Map(nodes.map((n) => [n.id, n])), width, height, view: { zoom: 1, panX: 0, panY: 0 }, drag: null, pan: null, moved: new Set() };
  const svgEl = el('graph-svg');
  svgEl.setAttribute('viewBox', `0 0 ${width} ${height}`);
  const view = svg('g', { id: 'graph-view' }, svg('g', {}, ...edges.map(drawEdge)), svg('g', {}, ...nodes.map(drawNode)));
  svgEl.replaceChildren(view);
  el('graph-zoom-lbl').textContent = zoomLabel(graph.view);
  el('graph-tooltip').hidden = true;
  el('graph-stats').textContent = `${nodes.length} nœuds · ${edges.length} liens`;
  labels.show(graph);
  if (relaxation.settled) wrap.removeAttribute('aria-busy');
  else settleAfterDrawing(graph, relaxation);
}

// Once the first drawing is painted, runs the remaining passes a slice at a time, then
// moves every node to its settled place, except those the user dragged meanwhile.
function settleAfterDrawing(drawn, relaxation) {
  el('graph-wrap').setAttribute('aria-busy', 'true');
  const slice = () => {
    if (graph !== drawn) return; // a newer drawing took its place
    const held = [...drawn.moved].map((node) => [node, node.x, node.y]);
    const until = performance.now() + SLICE_MS;
    do relaxation.step(1); while (!relaxation.settled && performance.now() < until);
    if (!relaxation.settled) {
      setTimeout(slice, 0);
      return;
    }
    for (const [node, x, y] of held) Object.assign(node, { x, y });
    for (const node of drawn.nodes) moveNode(node);
    el('graph-wrap').removeAttribute('aria-busy');
  };
  requestAnimationFrame(() => setTimeout(slice, 0));
}

function resetView() {
  if (!graph) return;
  graph.view = { zoom: 1, panX: 0, panY: 0 };
  el('graph-view')?.removeAttribute('transform');
  el('graph-zoom-lbl').textContent = '100%';
  labels.redraw();
  el('graph-search').value = '';
  el('graph-filter-type').value = '';
  showAll();
}

/** Builds the graph once the page's own frame (bar, empty canvas) has been painted. */
export function renderGraph() {
  requestAnimationFrame(() => setTimeout(buildGraph, 0));
}

function legendDot(kind, label) {
  return h('span', { class: 'graph-leg-item' }, h('span', { class: 'graph-leg-dot', style: { background: KIND_COLOR[kind] } }), label);
}

function buildPage() {
  const body = el('page-graphe')?.querySelector('.page-body');
  if (!body) return;
  const search = h('input', { id: 'graph-search', type: 'search', class: 'graph-search', placeholder: 'Rechercher un nœud...', autocomplete: 'off', 'aria-label': 'Rechercher un nœud' });
  search.addEventListener('input', onSearch);
  const filter = h('select', { id: 'graph-filter-type', class: 'graph-filter', 'aria-label': 'Type de nœud' },
    [['', 'Tous les types'], ['soc', 'Sociétés'], ['ctr', 'Contrats'], ['lit', 'Litiges']].map(([value, label]) => h('option', { value }, label)));
  filter.addEventListener('change', onFilter);
  const reset = h('button', { type: 'button', id: 'graph-reset-zoom', class: 'btn btn-sm btn-o' }, '↺ Réinitialiser');
  reset.addEventListener('click', resetView);
  const canvas = h('canvas', { class: 'graph-labels', 'aria-hidden': 'true' });
  const wrap = h('div', { id: 'graph-wrap', class: 'graph-wrap' },
    svg('svg', { id: 'graph-svg', width: '100%', height: '100%', role: 'img', 'aria-label': 'Graphe de relations' }),
    canvas,
    h('div', { id: 'graph-tooltip', class: 'graph-tooltip', hidden: true }, h('div', { id: 'gtt-title', class: 'gtt-title' }), h('div', { id: 'gtt-body', class: 'gtt-body' })),
    h('div', { class: 'graph-legend' },
      h('div', { class: 'graph-leg-kinds' }, legendDot('soc', 'Société'), legendDot('ctr', 'Contrat'), legendDot('lit', 'Litige')),
      h('div', { class: 'graph-leg-help' }, icon('mouse', 14), h('div', {}, h('div', {}, 'Molette = zoom'), h('div', {}, 'Glisser = déplacer nœud'), h('div', {}, 'Double-clic = détails')))),
    h('div', { id: 'graph-zoom-lbl', class: 'graph-zoom-lbl' }, '100%'));
  bindCanvas(wrap);
  labels = createLabelLayer(canvas, wrap);
  halo = svg('circle', { 'fill-opacity': 0.12 });
  fill(body,
    h('div', { class: 'graph-bar' }, h('div', { class: 'graph-field' }, icon('search', 15), search), filter, reset, h('span', { id: 'graph-stats', class: 'graph-stats' })),
    wrap);
}

setupStep('accent and graph', 'relationship graph', () => {
  buildPage();
  setDrawer('renderGraph', renderGraph);
  window.buildGraph = buildGraph;
});

// The dispute's timeline: the bar above it (text, type and window filters, the
// print button) and the drawing in `tl-wrap` (zoom controls, scrollable axis with
// year marks and alternating nodes, legend, hover tooltip, drag to scroll).
import { h, fill, icon } from '../frame/kit.js';
import { EVENT_TYPES } from '../records/index.js';
import {
  TIMELINE, ZOOM, DOUBTFUL_MARK, DOUBTFUL_TIP, timelineLayout, legendTypes, badgeTexts, tooltipTexts, tooltipPosition,
  eventCountText, zoomIn, zoomOut,
} from './timeline-geometry.js';
import { TL_WINDOWS, NO_FILTER, eventPasses, isFiltering } from './timeline-filters.js';
import { eventDocs } from './doc-links.js';
import { docLinkNode } from './dispute-doc-view.js';
import { currentLit } from './dispute-current.js';

const el = (id) => document.getElementById(id);

let filters = { ...NO_FILTER };
let zoom = ZOOM.RESET;
let openEvent = () => {};
// What the drawing on screen shows: the events passed to the layout and their stored positions.
let shown = { events: [], positions: [] };

/** Sets what a click on a node does: `fn(eventIndex)` with the event's stored position. */
export function onEventClick(fn) {
  openEvent = fn;
}

// ── Tooltip ────────────────────────────────────────────────

function tooltip() {
  let tip = el('tl-tooltip');
  if (!tip) {
    tip = h('div', { id: 'tl-tooltip', role: 'tooltip' });
    document.body.append(tip);
  }
  return tip;
}

function hideTooltip() {
  el('tl-tooltip')?.classList.remove('show');
}

function moveTooltip(e) {
  const pos = tooltipPosition(e.clientX, e.clientY, window.innerWidth);
  const tip = tooltip();
  tip.style.left = `${pos.left}px`;
  tip.style.top = `${pos.top}px`;
}

function showTooltip(node, e) {
  const { event, color, doubtful } = node;
  const t = tooltipTexts(event);
  const docs = eventDocs(event);
  const ref = String(event?.doc ?? '').trim();
  fill(tooltip(),
    h('div', { class: 'tt-type', style: { color } }, String(event?.type ?? '')),
    h('div', { class: 'tt-date' }, t.date),
    doubtful && h('div', { class: 'tt-doubt' }, icon('alert', 12), DOUBTFUL_TIP),
    t.pj && h('div', { class: 'tt-pj' }, icon('clip', 12), t.pj),
    t.desc && h('div', { class: 'tt-desc' }, t.desc),
    (docs.length > 0 || ref) && h('div', { class: 'tt-docs' },
      ref && h('span', { class: 'tl-doc' }, icon('file', 12), h('span', { class: 'tl-doc-name' }, ref)),
      docs.map(docLinkNode)));
  moveTooltip(e);
  tooltip().classList.add('show');
}

// ── Drawing ────────────────────────────────────────────────

function badgeNode({ event, color, doubtful }) {
  const t = badgeTexts(event);
  return h('div', { class: 'tl-badge', style: { borderColor: `${color}aa` } },
    h('div', { class: 'tl-b-type', style: { color } }, String(event?.type ?? '')),
    h('div', { class: 'tl-b-bar', style: { background: color } }),
    h('div', { class: 'tl-b-date' }, t.date),
    doubtful && h('div', { class: 'tl-b-doubt' }, DOUBTFUL_MARK),
    t.desc && h('div', { class: 'tl-b-desc' }, t.desc),
    t.attachments && h('div', { class: 'tl-b-pj' }, icon('clip', 11), t.attachments));
}

function nodeElement(node) {
  const { color, above, x } = node;
  const dot = h('div', { class: 'tl-dot', style: { background: color } });
  const stem = h('div', {
    class: 'tl-stem',
    style: { background: `linear-gradient(${above ? 'to bottom' : 'to top'}, ${color}1a, ${color}e6)` },
  });
  const badge = badgeNode(node);
  const axis = TIMELINE.HEIGHT / 2;
  const el = h('div', {
    class: `tl-node ${above ? 'above' : 'below'}`,
    dataset: { i: shown.positions[node.index], rank: node.rank },
    style: { left: `${x - TIMELINE.BADGE_W / 2}px`, ...(above ? { bottom: `${TIMELINE.HEIGHT - axis}px` } : { top: `${axis}px` }) },
  }, above ? [badge, stem, dot] : [dot, stem, badge]);
  el.addEventListener('mouseenter', (e) => showTooltip(node, e));
  el.addEventListener('mousemove', moveTooltip);
  el.addEventListener('mouseleave', hideTooltip);
  el.addEventListener('click', () => {
    hideTooltip();
    if (!drag.moved) openEvent(shown.positions[node.index]);
  });
  return el;
}

function drawCanvas(canvas) {
  const layout = timelineLayout(shown.events, new Date(), zoom);
  canvas.style.width = `${layout.width}px`;
  canvas.dataset.zoom = String(zoom);
  fill(canvas,
    h('div', { class: 'tl-axis', style: { top: `${layout.axisY}px` } }),
    layout.yearMarks.map(({ year, x }) => h('div', { class: 'tl-year', style: { left: `${x}px`, top: `${layout.axisY}px` } },
      h('span', { class: 'tl-year-tick' }), h('span', { class: 'tl-year-label' }, String(year)))),
    layout.nodes.map(nodeElement));
  return layout;
}

function setZoom(next, scroll, canvas) {
  const before = canvas.offsetWidth || 1;
  const centre = (scroll.scrollLeft + scroll.clientWidth / 2) / before;
  zoom = next;
  drawCanvas(canvas);
  // keep the middle of the view on the same moment
  scroll.scrollLeft = centre * canvas.offsetWidth - scroll.clientWidth / 2;
}

function zoomButton(label, title, onClick) {
  return h('button', { type: 'button', class: 'btn btn-sm btn-o tl-zoom-btn', title, 'aria-label': title, onclick: onClick }, label);
}

/** Draws the timeline of the dispute on display into `tl-wrap`, at zoom 1. */
export function renderTL() {
  const wrap = el('tl-wrap');
  const lit = currentLit();
  if (!wrap) return;
  hideTooltip();
  zoom = ZOOM.RESET;
  const all = lit && Array.isArray(lit.events) ? lit.events : [];
  const now = new Date();
  const picked = all.map((event, index) => ({ event, index })).filter(({ event }) => eventPasses(event, filters, now));
  shown = { events: picked.map((p) => p.event), positions: picked.map((p) => p.index) };

  if (all.length === 0) {
    fill(wrap, h('div', { class: 'tl-empty' }, 'Aucun evenement'));
    return;
  }
  if (picked.length === 0) {
    fill(wrap, h('div', { class: 'tl-empty' }, 'Aucun evenement ne correspond aux filtres',
      h('button', { type: 'button', class: 'btn btn-sm btn-o', onclick: resetFilters }, 'Effacer les filtres')));
    return;
  }

  const canvas = h('div', { class: 'tl-canvas', style: { height: `${TIMELINE.HEIGHT}px` } });
  const scroll = h('div', { class: 'tl-scroll' }, canvas);
  scroll.addEventListener('mousedown', (e) => startDrag(e, scroll));
  const layout = drawCanvas(canvas);

  fill(wrap,
    h('div', { class: 'tl-controls' },
      zoomButton('－', 'Zoom -', () => setZoom(zoomOut(zoom), scroll, canvas)),
      zoomButton('＋', 'Zoom +', () => setZoom(zoomIn(zoom), scroll, canvas)),
      zoomButton('↺', 'Reset', () => { setZoom(ZOOM.RESET, scroll, canvas); scroll.scrollLeft = 0; }),
      h('span', { class: 'tl-count' }, eventCountText(picked.length)),
      isFiltering(filters) && h('span', { class: 'tl-filtered' }, `filtre actif · ${picked.length} / ${all.length}`)),
    scroll,
    h('div', { class: 'tl-legend' }, legendTypes(layout.nodes).map(({ type, color }) =>
      h('span', { class: 'tl-legend-item' }, h('span', { class: 'tl-legend-dot', style: { background: color } }), type))));
}

// ── Drag to scroll ─────────────────────────────────────────

const drag = { scroll: null, startX: 0, startLeft: 0, moved: false };
const DRAG_SLOP = 4; // pixels before a press counts as a drag, not a click

function startDrag(e, scroll) {
  if (e.button !== 0) return;
  Object.assign(drag, { scroll, startX: e.clientX, startLeft: scroll.scrollLeft, moved: false });
  scroll.classList.add('dragging');
  e.preventDefault();
}

function onDragMove(e) {
  if (!drag.scroll) return;
  const dx = e.clientX - drag.startX;
  if (Math.abs(dx) > DRAG_SLOP) drag.moved = true;
  drag.scroll.scrollLeft = drag.startLeft - dx;
}

function endDrag() {
  if (!drag.scroll) return;
  drag.scroll.classList.remove('dragging');
  drag.scroll = null;
  // the click that ends a drag arrives after mouseup: let it see `moved` first
  setTimeout(() => { drag.moved = false; }, 0);
}

// ── The bar above the timeline ─────────────────────────────

function setWindow(days) {
  filters.windowDays = days;
  for (const btn of document.querySelectorAll('#page-timeline .tl-win')) {
    btn.classList.toggle('active', Number(btn.dataset.days) === days);
  }
  renderTL();
}

/** Back to no filter (text, type and window), as when a dispute page opens. */
export function resetFilters() {
  const input = el('tl-search-input');
  const type = el('tl-search-type');
  if (input) input.value = '';
  if (type) type.value = '';
  filters = { ...NO_FILTER };
  setWindow(0);
}

/** The bar: filter box, type select, print button and the window buttons ("Tout" active). */
export function timelineBar(onPrint) {
  const search = h('input', { id: 'tl-search-input', type: 'search', class: 'inp', placeholder: 'Filtrer les evenements...', autocomplete: 'off' });
  search.addEventListener('input', () => { filters.text = search.value.toLowerCase(); renderTL(); });
  const type = h('select', { id: 'tl-search-type', class: 'inp' },
    h('option', { value: '' }, 'Tous les types'), EVENT_TYPES.map((t) => h('option', { value: t }, t)));
  type.addEventListener('change', () => { filters.type = type.value; renderTL(); });
  const print = h('button', { type: 'button', id: 'btn-tl-print', class: 'btn btn-sm btn-o no-print', onclick: onPrint },
    icon('printer', 14), 'Imprimer la fiche');
  return h('div', { class: 'tl-bar no-print' },
    search, type, print,
    h('div', { class: 'tl-windows' }, h('span', { class: 'tl-windows-label' }, 'Zoom :'),
      TL_WINDOWS.map(([label, days]) => h('button', {
        type: 'button', class: `btn btn-sm btn-o tl-win${days === 0 ? ' active' : ''}`, dataset: { days }, onclick: () => setWindow(days),
      }, label))));
}

/** Listeners that live as long as the document: drag ends anywhere, the tooltip goes with a scroll. */
export function wireTimeline() {
  document.addEventListener('mousemove', onDragMove);
  document.addEventListener('mouseup', endDrag);
  window.addEventListener('scroll', hideTooltip, { passive: true });
}


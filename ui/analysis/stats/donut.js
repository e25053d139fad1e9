// A ring chart with its legend, drawn as SVG so it stays sharp at any zoom.
import { h, fill } from '../../frame/kit.js';
import { donutArcs } from './stats-series.js';

const SVG = 'http://www.w3.org/2000/svg';
const R = 35;

function svg(tag, attrs) {
  const node = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attrs)) node.setAttribute(name, String(value));
  return node;
}

/** Draws a ring of `values` (coloured by position, cycling through `colours`) and its legend into `container`. */
export function renderDonut(container, labels, values, colours) {
  const { total, arcs } = donutArcs(values, colours, R);
  if (!total) {
    fill(container, h('div', { class: 'st-none' }, 'Aucune donnee'));
    return;
  }
  const chart = svg('svg', { viewBox: '0 0 90 90', width: 90, height: 90, class: 'st-donut', role: 'img', 'aria-label': `Total ${total}` });
  chart.append(svg('circle', { cx: 45, cy: 45, r: R, class: 'st-donut-track' }));
  const drawn = arcs.map((a) => {
    const arc = svg('circle', {
      cx: 45, cy: 45, r: R, stroke: a.color, 'stroke-dashoffset': a.offset, transform: 'rotate(-90 45 45)', class: 'st-donut-arc',
    });
    arc.style.strokeDasharray = `0 ${a.circumference}`;
    arc.append(svg('title', {}));
    arc.firstChild.textContent = `${labels[a.index] || '—'} : ${values[a.index]}`;
    chart.append(arc);
    return [arc, a];
  });
  const centre = svg('text', { x: 45, y: 49, 'text-anchor': 'middle', class: 'st-donut-total' });
  centre.textContent = String(total);
  chart.append(centre);
  const legend = h('ul', { class: 'st-legend' }, arcs.map((a) => h('li', {},
    h('span', { class: 'st-dot', style: { background: a.color } }),
    h('span', { class: 'st-legend-label' }, labels[a.index] || '—'),
    h('span', { class: 'st-legend-n' }, `(${values[a.index]})`))));
  fill(container, h('div', { class: 'st-ring' }, chart, legend));
  // arcs grow from nothing to their length (the transition lives in the style sheet)
  requestAnimationFrame(() => {
    for (const [arc, a] of drawn) arc.style.strokeDasharray = `${a.length} ${a.circumference - a.length}`;
  });
}

// Column charts drawn as SVG: each column is a nested box placed in percent of
// the width, so bars and labels stay sharp at any window width, and colours
// come from the style sheet so every theme applies.
const NS = 'http://www.w3.org/2000/svg';

/** An SVG element with attributes and children (text children become text nodes). */
export function svgEl(tag, attrs = {}, ...children) {
  const el = document.createElementNS(NS, tag);
  for (const [name, value] of Object.entries(attrs)) if (value !== undefined && value !== null) el.setAttribute(name, String(value));
  for (const child of children.flat()) {
    if (child === null || child === undefined || child === false) continue;
    el.append(typeof child === 'object' ? child : document.createTextNode(String(child)));
  }
  return el;
}

const tip = (text) => (text ? svgEl('title', {}, text) : null);

/**
 * columns: [{ bars: [{ height, cls, fill, tip }], value, labels: [main, sub], current, tip }]
 * options: { height, base (px from the bottom to the base line), barWidth, gap, cls, defs }
 * Bars stand side by side on the base line, centred in their column; `value`
 * is written above the first bar (left out when null).
 */
export function columnChart(columns, { height, base, barWidth, gap = 2, cls = '', defs = null }) {
  const baseY = height - base;
  const n = Math.max(columns.length, 1);
  const root = svgEl('svg', { class: `col-chart ${cls}`, width: '100%', height, role: 'img' }, defs);
  columns.forEach((column, i) => {
    const box = svgEl('svg', { x: `${(i * 100) / n}%`, width: `${100 / n}%`, y: 0, height, overflow: 'visible', class: column.current ? 'cc-col current' : 'cc-col' });
    box.append(svgEl('rect', { class: 'cc-hit', x: 0, y: 0, width: '100%', height }, tip(column.tip)));
    const total = column.bars.length * barWidth + (column.bars.length - 1) * gap;
    column.bars.forEach((bar, j) => {
      const h = Math.max(0, bar.height);
      box.append(svgEl('rect', {
        x: '50%', y: baseY - h, width: barWidth, height: h, rx: Math.min(3, barWidth / 2, h / 2),
        transform: `translate(${-total / 2 + j * (barWidth + gap)} 0)`, class: `cc-bar ${bar.cls ?? ''}`, fill: bar.fill,
      }, tip(bar.tip)));
    });
    if (column.value !== null && column.value !== undefined) {
      const top = baseY - Math.max(...column.bars.map((b) => b.height), 0);
      box.append(svgEl('text', { x: '50%', y: top - 5, 'text-anchor': 'middle', class: `cc-value${column.value === 0 ? ' zero' : ''}` }, column.value));
    }
    const [main, sub] = column.labels ?? [];
    if (main) box.append(svgEl('text', { x: '50%', y: baseY + 14, 'text-anchor': 'middle', class: 'cc-label' }, main));
    if (sub) box.append(svgEl('text', { x: '50%', y: baseY + 26, 'text-anchor': 'middle', class: 'cc-sub' }, sub));
    root.append(box);
  });
  root.append(svgEl('line', { x1: 0, x2: '100%', y1: baseY + 0.5, y2: baseY + 0.5, class: 'cc-base' }));
  return root;
}

/** A vertical gradient (bottom colour to top colour) for bar fills. */
export function verticalGradient(id, bottom, top) {
  return svgEl('linearGradient', { id, x1: 0, y1: 1, x2: 0, y2: 0 },
    svgEl('stop', { offset: 0, 'stop-color': bottom }), svgEl('stop', { offset: 1, 'stop-color': top }));
}

// The information popover: a title, label/value rows and action buttons,
// placed next to the element that opened it.
import { h } from './dom.js';
import { popoverPosition } from './placement.js';
import { layerClosed, layerOpened } from './layers.js';

let current = null; // { box, stopOutside }

/** Closes the open popover, if any. */
export function fmPopClose() {
  if (!current) return;
  const { box, stopOutside } = current;
  current = null;
  stopOutside();
  box.remove();
  layerClosed(box);
}

function rowValue(value, tone) {
  const cls = `fm-pop-val${tone ? ` ${tone}` : ''}`;
  return h('span', { class: cls }, value instanceof Node ? value : String(value ?? '–'));
}

/**
 * anchor: the element clicked; rows: [label, value, tone?] where value is text
 * or a Node (a badge) and tone one of c-gold, c-green, c-red, c-blue, c-warn;
 * actions: [label, operation] pairs, each run after the popover has closed.
 */
export function fmPopShow(anchor, title, rows = [], actions = []) {
  fmPopClose();
  const close = h('button', { type: 'button', class: 'fm-pop-x', title: 'Fermer', 'aria-label': 'Fermer' }, '×');
  close.addEventListener('click', fmPopClose);
  const box = h('div', { class: 'fm-pop', role: 'dialog' },
    h('div', { class: 'fm-pop-head' }, h('span', { class: 'fm-pop-title' }, title), close),
    h('div', { class: 'fm-pop-body' }, rows.map(([label, value, tone]) =>
      h('div', { class: 'fm-pop-row' }, h('span', { class: 'fm-pop-lbl' }, label), rowValue(value, tone)))),
    actions.length > 0 && h('div', { class: 'fm-pop-foot' }, actions.map(([label, operation]) => {
      const btn = h('button', { type: 'button', class: 'btn btn-sm btn-o' }, label);
      btn.addEventListener('click', () => { fmPopClose(); operation(); });
      return btn;
    })));
  box.style.visibility = 'hidden';
  document.body.append(box);

  const a = anchor?.getBoundingClientRect?.() ?? { left: 12, top: 12, bottom: 12 };
  // Layout size, not the transformed one: the opening animation scales the box.
  const b = { width: box.offsetWidth, height: box.offsetHeight };
  const { left, top } = popoverPosition(a, b, { width: window.innerWidth, height: window.innerHeight });
  Object.assign(box.style, { left: `${left}px`, top: `${top}px`, visibility: '' });

  // Seen in the capture phase so that the click that closes the popover is
  // noticed before any other handler acts on it. The click that opened it is
  // still being dispatched and must not close it.
  const opening = window.event;
  const onOutside = (e) => { if (e !== opening && !box.contains(e.target)) fmPopClose(); };
  document.addEventListener('click', onOutside, true);
  current = { box, stopOutside: () => document.removeEventListener('click', onOutside, true) };
  layerOpened(box, fmPopClose);
  return box;
}

// The record detail dialog of a company, contract or dispute.
import { DB } from '../records/index.js';
import { h } from './dom.js';
import { icon } from './icons.js';
import { sb, rb } from './badges.js';
import { hasRecordOp, runRecordOp } from './record-ops.js';
import { closeOnBackdrop, layerClosed, layerOpened } from './layers.js';

const BADGES = { sb, rb };
const DIALOG_ID = 'detail-modal';
const TITLE_ICONS = { soc: 'building', presc: 'stopwatch' };

export function closeDetailModal() {
  const dialog = document.getElementById(DIALOG_ID);
  if (!dialog) return;
  dialog.remove();
  layerClosed(dialog);
}

function button(label, cls, onClick) {
  const btn = h('button', { type: 'button', class: `btn ${cls}` }, label);
  btn.addEventListener('click', onClick);
  return btn;
}

function buttons(kind, index) {
  if (kind === 'presc') return [button('Fermer', 'btn-o', closeDetailModal)];
  const thenClose = (name) => () => { closeDetailModal(); runRecordOp(kind, name, index); };
  const copyLabel = { ctr: 'Copier', lit: 'Copier la fiche' }[kind];
  return [
    copyLabel && hasRecordOp(kind, 'copy') && button(copyLabel, 'btn-o', () => runRecordOp(kind, 'copy', index)),
    button('Fermer', 'btn-o', closeDetailModal),
    kind === 'lit' && button('Timeline', 'btn-o', thenClose('timeline')),
    button('Modifier', 'btn-g', thenClose('edit')),
  ];
}

// Title and lines of a record's detail, lent by the record pages (registers/detail-lines.js).
let detailContent = () => null;

/** Sets what gives the dialog its content: (kind, index, db) → { title, lines } or null. */
export function setDetailContent(content) {
  detailContent = content;
}

/** Opens the detail dialog of record `index` of "soc", "ctr", "lit" or "presc" (a dispute's limitation period); nothing for a missing record. */
export function showDetailModal(kind, index) {
  closeDetailModal();
  const content = detailContent(kind, index, DB);
  if (!content) return;
  const lines = content.lines.map(([label, value]) => h('div', { class: 'dm-line' },
    h('span', { class: 'dm-label' }, label),
    h('span', { class: 'dm-val' }, typeof value === 'object' ? BADGES[value.badge](value.value) : value)));
  const bg = h('div', { id: DIALOG_ID, class: `modal-bg detail-modal detail-${kind} open`, role: 'dialog', 'aria-modal': 'true' },
    h('div', { class: 'modal' },
      h('h3', { class: 'modal-title' }, TITLE_ICONS[kind] && icon(TITLE_ICONS[kind], 18), h('span', {}, content.title)),
      h('div', { class: 'dm-lines' }, lines),
      h('div', { class: 'ma' }, buttons(kind, index))));
  closeOnBackdrop(bg, closeDetailModal);
  document.body.append(bg);
  layerOpened(bg, closeDetailModal);
}

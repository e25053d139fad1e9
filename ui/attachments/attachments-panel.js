// The "Pièces jointes" panel of the dispute page (container `pj-panel`) and the
// attachment field of the event form and of the event dialog.
import { h, fill, icon, toast } from '../frame/kit.js';
import { DB, appendItems, keyAt, positionOf, recordOf, removeItems, updateRecord } from '../records/index.js';
import {
  ATTACHMENT_TEXTS as T, addedText, attachmentIndex, attachmentCountText, attachmentDetailText, attachmentEventText,
  deleteConfirmText, deletedOwnText, disputeAttachmentRows, fmtFileSize,
} from './attachment-rules.js';
import { processPdfFiles, setupDropzone } from './attachment-intake.js';
import { downloadPdf, openPdf } from './attachments-viewer.js';
import { listenForHostDownloads } from '../frame/download.js';

export const ATTACH_PANEL_ID = 'pj-panel';

// The dispute the panel shows, by its stored identity.
let panelLitKey = null;

const el = (id) => document.getElementById(id);

export function getLitAttachments(litIdx) {
  const list = DB.lit[litIdx]?.attachments;
  return Array.isArray(list) ? list : [];
}

const listOfRow = (lit, eventIndex) => (eventIndex < 0 ? lit?.attachments : lit?.events?.[eventIndex]?.attachments);

/** Appends to the dispute's own list; resolves with whether the save stored everything (a refused one takes them back). */
export function addLitAttachments(litIdx, items) {
  return updateRecord('lit', keyAt('lit', litIdx), (lit) => appendItems(lit, 'attachments', items));
}

/**
 * Removes the item of a row (by id, or by its position when it has none) from the
 * dispute's own list or from one event's list; resolves with whether it was found
 * and the save stored everything (a refused one puts it back).
 */
export function deleteLitAttachment(litIdx, item, eventIndex = -1, position = -1) {
  return updateRecord('lit', keyAt('lit', litIdx), (lit) => {
    const list = listOfRow(lit, eventIndex);
    const at = attachmentIndex(list, item, position);
    return at < 0 ? null : removeItems(list, [list[at]]);
  });
}

/** A drop area with its invisible input; `small` is the event form / dialog variant. */
function dropArea(onFiles, small) {
  const input = h('input', { type: 'file', accept: '.pdf,application/pdf', multiple: true, class: 'pj-input', 'aria-label': small ? T.smallDrop : T.dropAction });
  const zone = small
    ? h('div', { class: 'drop-area pj-drop pj-drop-sm' }, icon('clip', 14), h('span', {}, T.smallDrop), input)
    : h('div', { class: 'drop-area pj-drop' },
      icon('clip', 22),
      h('div', { class: 'pj-drop-text' }, T.dropText, h('b', {}, T.dropAction)),
      h('div', { class: 'pj-drop-hint' }, T.dropHint),
      input);
  setupDropzone(zone, input, onFiles);
  return zone;
}

function addToDispute(files) {
  if (!recordOf('lit', panelLitKey)) {
    toast(T.noDispute, 'err');
    return;
  }
  const litKey = panelLitKey;
  processPdfFiles(files, async (items) => {
    const litIdx = positionOf('lit', litKey);
    if (litIdx < 0) return;
    const saved = addLitAttachments(litIdx, items);
    renderAttachPanel(litIdx);
    // a refused save has already told the user and taken the files back; no success is announced then
    const stored = await saved;
    if (stored) toast(addedText(items.length), 'ok', icon('clip', 14));
    else redrawPanelOf(litKey);
  });
}

// The panel again after a refused change, when it still shows that dispute.
function redrawPanelOf(litKey) {
  if (panelLitKey === litKey) renderAttachPanel(positionOf('lit', litKey));
}

async function deleteRow(litKey, item, eventIndex, position) {
  const name = item?.name ?? '';
  const litIdx = positionOf('lit', litKey);
  if (attachmentIndex(listOfRow(DB.lit[litIdx], eventIndex), item, position) < 0 || !window.confirm(deleteConfirmText(name))) return;
  const saved = deleteLitAttachment(litIdx, item, eventIndex, position);
  renderAttachPanel(litIdx);
  if (await saved) toast(eventIndex < 0 ? deletedOwnText(name) : T.deletedEvent);
  else redrawPanelOf(litKey);
}

function rowButton(iconName, label, title, extraClass, onClick) {
  return h('button', { type: 'button', class: `btn btn-sm ${extraClass}`, title, 'aria-label': title, onclick: onClick },
    icon(iconName, 13), label);
}

function panelRow(litKey, { item, position, eventIndex, event }) {
  const name = String(item?.name ?? '');
  return h('div', { class: 'pj-row', dataset: { id: String(item?.id ?? '') } },
    h('span', { class: 'pj-row-ic' }, icon('filePdf', 22)),
    h('div', { class: 'pj-row-main' },
      h('div', { class: 'pj-row-name', title: name }, name),
      h('div', { class: 'pj-row-meta' }, attachmentDetailText(item)),
      eventIndex >= 0 && h('div', { class: 'pj-row-ev' }, icon('clip', 11), attachmentEventText(event))),
    h('div', { class: 'pj-row-acts' },
      rowButton('eye', 'Ouvrir', 'Ouvrir', 'btn-o pj-open', () => openPdf(item)),
      rowButton('download', 'DL', 'Télécharger', 'btn-o pj-dl', () => downloadPdf(item)),
      rowButton('trash', null, 'Supprimer', 'btn-d btn-icon pj-del', () => deleteRow(litKey, item, eventIndex, position))));
}

function buildPanel(container) {
  fill(container,
    h('div', { class: 'pj-head' },
      h('h3', { class: 'pj-title' }, icon('clip', 16), h('span', {}, T.panelTitle), h('span', { id: 'pj-count', class: 'pj-count' }))),
    dropArea(addToDispute, false),
    h('div', { id: 'pj-list', class: 'pj-list' }));
  container.classList.add('card', 'pj-panel');
  listenForHostDownloads();
}

/** Draws the dispute's panel: its own attachments first, then those of each event in stored order. */
export function renderAttachPanel(i) {
  const container = el(ATTACH_PANEL_ID);
  if (!container) return;
  const rows = disputeAttachmentRows(DB.lit[i]);
  panelLitKey = keyAt('lit', i);
  if (!el('pj-list')) buildPanel(container);
  el('pj-count').textContent = attachmentCountText(rows.length);
  fill(el('pj-list'), rows.length
    ? rows.map((row) => panelRow(panelLitKey, row))
    : h('div', { class: 'pj-empty' }, T.empty));
}

function fieldRow(list, item, redraw) {
  const name = String(item?.name ?? '');
  const remove = h('button', { type: 'button', class: 'pj-remove', title: 'Retirer', 'aria-label': 'Retirer' }, '×');
  remove.addEventListener('click', () => {
    const at = list.indexOf(item);
    if (at >= 0) list.splice(at, 1);
    redraw();
  });
  return h('div', { class: 'pj-mini-row' },
    icon('filePdf', 15),
    h('span', { class: 'pj-mini-name', title: name }, name),
    h('span', { class: 'pj-mini-size' }, fmtFileSize(item?.size ?? 0)),
    remove);
}

/**
 * The attachment field of the event form and of the event dialog: a small drop
 * area and the rows of `list`, a temporary list changed in place (files added
 * after the intake checks, rows removed with "×"); `onChange(list)` follows each change.
 */
export function eventAttachmentsField(container, list, onChange = () => {}) {
  if (!container) return;
  const rows = h('div', { class: 'pj-mini-list' });
  const redraw = () => {
    fill(rows, list.map((item) => fieldRow(list, item, () => { redraw(); onChange(list); })));
  };
  const zone = dropArea((files) => processPdfFiles(files, (items) => {
    list.push(...items);
    redraw();
    onChange(list);
  }), true);
  fill(container, zone, rows);
  container.classList.add('pj-field');
  redraw();
}

// The event dialog (`ev-modal-overlay`), opened by a click on a timeline node:
// edits the event's date, type, description, document reference and
// attachments, shows its document links, and deletes it.
import { h, fill, icon, toast } from '../frame/kit.js';
import { closeOnBackdrop, layerClosed, layerOpened } from '../frame/layers.js';
import { DB, EVENT_TYPES, assignFields, isEventValid, keyAt, positionOf, recordOf, removeItems } from '../records/index.js';
import { addHist } from './dispute-history.js';
import { eventAttachmentsField, renderAttachPanel } from './dispute-panels.js';
import { typeOptions } from './dispute-event-form.js';
import { fillKeeping, keepingInput, readKeeping } from '../registers/record-dialog.js';
import { eventHistText } from '../records/journal.js';
import { eventDocs } from './doc-links.js';
import { docLinkNode } from './dispute-doc-view.js';
import { renderTL } from './dispute-timeline.js';

const OVERLAY = 'ev-modal-overlay';

// Target of the dialog: the dispute's stored identity and the event itself, null when closed.
let target = { lit: null, event: null };
let evmPjTemp = [];

const el = (id) => document.getElementById(id);
const targetLit = () => recordOf('lit', target.lit);
const targetEvent = () => {
  const events = targetLit()?.events;
  return Array.isArray(events) && events.includes(target.event) ? target.event : null;
};

export function closeEventDialog() {
  const overlay = el(OVERLAY);
  if (overlay) {
    overlay.style.display = 'none';
    overlay.classList.remove('open');
    layerClosed(overlay);
  }
  target = { lit: null, event: null };
  evmPjTemp = [];
}

function renderPjField() {
  const field = el('evm-pj-field');
  if (field) eventAttachmentsField(field, evmPjTemp, (list) => { if (Array.isArray(list)) evmPjTemp = list; });
}

/** Opens the dialog on event `evIdx` (stored position) of dispute `litIdx`. */
export function openEventDialog(litIdx, evIdx) {
  const event = DB.lit[litIdx]?.events?.[evIdx];
  if (!event || !el(OVERLAY)) return;
  target = { lit: keyAt('lit', litIdx), event };
  const type = String(event.type ?? '');
  const typeSelect = el('evm-type');
  fill(typeSelect, typeOptions(), type && !EVENT_TYPES.includes(type) && h('option', { value: type }, type));
  typeSelect.value = type || 'Assignation';
  fillKeeping(el('evm-date'), event.date);
  el('evm-desc').value = String(event.desc ?? '');
  el('evm-doc').value = String(event.doc ?? '');
  const docs = eventDocs(event);
  el('evm-docs').hidden = docs.length === 0;
  fill(el('evm-docs-list'), docs.map((d) => h('li', {}, docLinkNode(d))));
  evmPjTemp = (Array.isArray(event.attachments) ? event.attachments : []).map((a) => ({ ...a }));
  renderPjField();
  const overlay = el(OVERLAY);
  overlay.style.display = 'flex';
  overlay.classList.add('open');
  el('evm-date').focus();
  layerOpened(overlay, closeEventDialog);
}

// Saves through the history entry, which stores the change with it. Not stored:
// the event is put back as it was and the dialog stays open with what was typed.
async function saveEventDialog() {
  const event = targetEvent();
  if (!event) {
    closeEventDialog();
    return;
  }
  const edited = { date: readKeeping(el('evm-date')), type: el('evm-type').value, desc: el('evm-desc').value };
  if (!isEventValid(edited)) {
    toast('Date ou description requise', 'err');
    return;
  }
  const litKey = target.lit;
  const fields = { ...edited, doc: el('evm-doc').value };
  // an imported value that is not a list shows as no file and stays as stored until files are added
  const keepStored = event.attachments !== undefined && !Array.isArray(event.attachments) && evmPjTemp.length === 0;
  if (!keepStored) fields.attachments = evmPjTemp.map((a) => ({ ...a }));
  const text = eventHistText('Evenement modifie : ', { ...event, ...fields });
  if (!(await addHist(text, 'edit', { along: () => assignFields(event, fields) }))) return;
  closeEventDialog();
  renderTL();
  renderAttachPanel(positionOf('lit', litKey));
  toast('Événement mis à jour', 'ok', icon('check', 15));
}

async function deleteEvent() {
  const event = targetEvent();
  if (!event) return;
  const n = Array.isArray(event.attachments) ? event.attachments.length : 0;
  const question = n > 0 ? `Supprimer cet evenement et ses ${n} pièce(s) jointe(s) ?` : 'Supprimer cet evenement ?';
  if (!window.confirm(question)) return;
  const litKey = target.lit;
  const along = (lit) => removeItems(lit.events, [event]);
  if (!(await addHist(eventHistText('Evenement supprime : ', event), 'del', { along }))) return;
  closeEventDialog();
  renderTL();
  renderAttachPanel(positionOf('lit', litKey));
  toast('Evenement supprime');
}

const field = (label, control) => h('div', { class: 'fg' }, h('label', {}, label), control);

/** Builds the dialog (closed) at the end of the document. */
export function buildEventDialog() {
  if (el(OVERLAY)) return;
  const close = h('button', { type: 'button', class: 'evm-close', title: 'Fermer', 'aria-label': 'Fermer', onclick: closeEventDialog }, icon('close', 16));
  const overlay = h('div', { id: OVERLAY, class: 'modal-bg', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'evm-title', style: { display: 'none' } },
    h('div', { class: 'modal evm-box' },
      h('h3', { id: 'evm-title', class: 'modal-title' }, icon('edit', 18), h('span', {}, "Modifier l'événement"), close),
      h('div', { class: 'fr' },
        field('Date', keepingInput('evm-date', 'date')),
        field('Type', h('select', { id: 'evm-type' }))),
      h('div', { class: 'fr' }, field('Description', h('textarea', { id: 'evm-desc', rows: 3 }))),
      h('div', { class: 'fr' }, field('Document / Référence', h('input', { id: 'evm-doc', type: 'text', placeholder: 'Ex: Jugement TGI Paris n°2024-1234' }))),
      h('div', { id: 'evm-docs', class: 'fg evm-docs', hidden: true }, h('label', {}, 'Documents lies'), h('ul', { id: 'evm-docs-list', class: 'te-docs-list' })),
      h('div', { class: 'fg' }, h('label', {}, 'Pièce jointe PDF'), h('div', { id: 'evm-pj-field' })),
      h('div', { class: 'ma' },
        h('button', { type: 'button', id: 'btn-evm-delete', class: 'btn btn-d evm-delete', onclick: deleteEvent }, icon('trash', 15), 'Supprimer'),
        h('button', { type: 'button', id: 'btn-evm-cancel', class: 'btn btn-o', onclick: closeEventDialog }, 'Annuler'),
        h('button', { type: 'button', id: 'btn-evm-save', class: 'btn btn-g', onclick: saveEventDialog }, icon('save', 15), 'Enregistrer'))));
  closeOnBackdrop(overlay, closeEventDialog);
  document.body.append(overlay);
}

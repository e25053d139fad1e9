// The event form under the timeline ("Nouvel evenement"): it always adds a new
// event to the dispute on display, with its document links and PDF attachments.
import { h, fill, icon, toast } from '../frame/kit.js';
import { EVENT_TYPES, appendItems, isEventValid } from '../records/index.js';
import { addHist } from './dispute-history.js';
import { eventHistText } from '../records/journal.js';
import { currentLit, currentLitIdx } from './dispute-current.js';
import { eventAttachmentsField, renderAttachPanel } from './dispute-panels.js';
import { docLinkNode } from './dispute-doc-view.js';
import { renderTL } from './dispute-timeline.js';

const DEFAULT_TYPE = 'Assignation';

let teDocsTemp = [];
let tePjTemp = [];

const el = (id) => document.getElementById(id);

export function typeOptions() {
  return EVENT_TYPES.map((t) => h('option', { value: t }, t));
}

function renderDocs() {
  const list = el('te-docs-list');
  if (!list) return;
  fill(list, teDocsTemp.map((doc, n) => h('li', { class: 'te-doc-item' },
    docLinkNode(doc),
    h('button', {
      type: 'button', class: 'te-doc-remove', title: 'Retirer', 'aria-label': 'Retirer',
      onclick: () => { teDocsTemp.splice(n, 1); renderDocs(); },
    }, '×'))));
}

function renderPjField() {
  const field = el('te-pj-field');
  if (field) eventAttachmentsField(field, tePjTemp, (list) => { if (Array.isArray(list)) tePjTemp = list; });
}

function addDoc() {
  const name = el('te-doc').value.trim();
  if (!name) {
    toast('Saisissez un nom de document', 'err');
    return;
  }
  teDocsTemp.push({ nom: name, url: el('te-url').value.trim() });
  el('te-doc').value = '';
  el('te-url').value = '';
  renderDocs();
}

/** Empties the form and its temporary lists; the type goes back to "Assignation". */
export function clearEventForm() {
  if (!el('te-date')) return;
  for (const id of ['te-date', 'te-desc', 'te-doc', 'te-url']) el(id).value = '';
  el('te-type').value = DEFAULT_TYPE;
  el('tl-form-title').textContent = 'Nouvel evenement';
  teDocsTemp = [];
  tePjTemp = [];
  renderDocs();
  renderPjField();
}

async function saveEvent() {
  const lit = currentLit();
  if (!lit) return;
  const event = {
    date: el('te-date').value,
    type: el('te-type').value,
    desc: el('te-desc').value,
    docs: teDocsTemp.map((d) => ({ ...d })),
    attachments: tePjTemp.map((a) => ({ ...a })),
  };
  if (!isEventValid(event)) {
    toast('Date ou description requise', 'err');
    return;
  }
  // the history entry saves the event with it; a refused save takes both back and keeps the form
  const along = (record) => appendItems(record, 'events', [event]);
  if (!(await addHist(eventHistText('Evenement ajoute : ', event), 'add', { along }))) return;
  clearEventForm();
  renderTL();
  renderAttachPanel(currentLitIdx());
  toast('Evenement ajoute');
}

const field = (label, ...controls) => h('div', { class: 'fg' }, h('label', {}, label), ...controls);

/** The form's mark-up, wired. */
export function eventForm() {
  const docInput = h('input', { id: 'te-doc', type: 'text', placeholder: 'Nom du document' });
  docInput.addEventListener('keydown', (e) => { if (e.key === 'Enter') { e.preventDefault(); addDoc(); } });
  return h('div', { class: 'card tl-panel te-form no-print' },
    h('div', { class: 'tl-panel-head' }, h('h3', { id: 'tl-form-title', class: 'tl-panel-title' }, 'Nouvel evenement')),
    h('div', { class: 'fr te-row' },
      field('Date', h('input', { id: 'te-date', type: 'date' })),
      field('Type', h('select', { id: 'te-type' }, typeOptions()))),
    h('div', { class: 'fr' },
      field('Description', h('input', { id: 'te-desc', type: 'text', placeholder: 'Ex: Audience de mise en état, Tribunal de commerce de Paris' }))),
    h('div', { class: 'fg te-docs' }, h('label', {}, 'Documents lies'),
      h('div', { class: 'te-doc-inputs' },
        docInput,
        h('input', { id: 'te-url', type: 'text', placeholder: 'URL (optionnel)' }),
        h('button', { type: 'button', id: 'btn-te-add-doc', class: 'btn btn-sm btn-o', onclick: addDoc }, '+ Ajouter')),
      h('ul', { id: 'te-docs-list', class: 'te-docs-list' })),
    h('div', { class: 'fg te-pj' }, h('label', {}, 'Pièces jointes PDF'), h('div', { id: 'te-pj-field' })),
    h('div', { class: 'ma' },
      h('button', { type: 'button', id: 'btn-te-clear', class: 'btn btn-o', onclick: clearEventForm }, 'Effacer'),
      h('button', { type: 'button', id: 'btn-te-save', class: 'btn btn-g', onclick: saveEvent }, icon('save', 15), "Enregistrer l'événement")));
}

// The consultation dialog (m-cons): new request, edit, save.
import { h, openM, setTags, tags } from '../frame/kit.js';
import { DB, FORM_VALUES, keyAt } from '../records/index.js';
import {
  field, fillKeeping, keepingInput, mountRecordDialog, readKeeping, recordDialog, saveRecord, selectKeeping, setDialogTitle, tagsField,
} from './record-dialog.js';
import { holdDialogRecord } from './dialog-record-watch.js';

// The record being edited, by its stored identity; null for a new one.
let editKey = null;
let afterSave = () => {};

const el = (id) => document.getElementById(id);
const select = (id, values) => h('select', { id }, values.map((v) => h('option', { value: v }, v)));

function buildForm() {
  const fr = (...groups) => h('div', { class: 'fr' }, groups);
  return [
    fr(field('Objet', h('input', { id: 'k-obj', type: 'text', required: true }))),
    fr(field('Demandeur', h('input', { id: 'k-dem', type: 'text' })), field('Priorité', select('k-pri', FORM_VALUES.pri))),
    fr(field('Date', keepingInput('k-date', 'date'))),
    fr(field('Description', h('textarea', { id: 'k-desc', rows: 3 }))),
    fr(tagsField('k', 'Tags', 'ex: en révision...')),
    fr(field('Statut', select('k-stat', FORM_VALUES.cons))),
  ];
}

/** `onSaved` redraws the list after a save. */
export function onConsSaved(onSaved) {
  afterSave = onSaved;
}

function buildDialog() {
  if (el('m-cons')) return;
  mountRecordDialog(recordDialog('cons', buildForm(), saveCons), 'k');
}

function open(iconName, title) {
  setDialogTitle('cons', iconName, title);
  el('k-obj').classList.remove('invalid');
  openM('m-cons');
  el('k-obj').focus();
}

/** "+ Nouvelle demande" and the N key. The priority keeps the value last shown. */
export function newCons() {
  buildDialog();
  editKey = holdDialogRecord('cons', null);
  for (const id of ['k-obj', 'k-dem', 'k-desc']) el(id).value = '';
  fillKeeping(el('k-date'), '');
  selectKeeping(el('k-stat'), 'En attente');
  if (el('k-pri').value === '') selectKeeping(el('k-pri'), FORM_VALUES.pri[0]);
  setTags('k', 'k-tw', 'k-ti', []);
  open('chat', 'Nouvelle Consultation');
}

/** Opens the dialog on consultation `i`. */
export function editCons(i) {
  const r = DB.cons[i];
  if (!r) return;
  buildDialog();
  editKey = holdDialogRecord('cons', keyAt('cons', i));
  el('k-obj').value = String(r.obj ?? '');
  el('k-dem').value = String(r.dem ?? '');
  el('k-desc').value = String(r.desc ?? '');
  fillKeeping(el('k-date'), r.date);
  selectKeeping(el('k-pri'), r.pri);
  selectKeeping(el('k-stat'), r.stat);
  setTags('k', 'k-tw', 'k-ti', r.tags);
  open('edit', 'Modifier Consultation');
}

function saveCons() {
  const obj = el('k-obj').value.trim();
  if (!obj) {
    el('k-obj').classList.add('invalid');
    window.alert('Objet requis');
    return;
  }
  const fields = {
    obj,
    dem: el('k-dem').value,
    pri: el('k-pri').value,
    date: readKeeping(el('k-date')),
    desc: el('k-desc').value,
    stat: el('k-stat').value,
    tags: [...tags.k],
  };
  saveRecord('cons', editKey, fields, { redraw: afterSave, updated: 'Consultation mise a jour', created: 'Consultation creee' });
}

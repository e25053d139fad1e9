// The consultation dialog (m-cons): new request, edit, save.
import { h, icon, openM, closeM, toast, setTags, tags } from '../frame/kit.js';
import { DB, FORM_VALUES, nextRef, persist } from '../records/index.js';
import { field, selectKeeping, keepingInput, fillKeeping, readKeeping } from './companies-register.js';

let editIdx = -1;
let afterSave = () => {};

const el = (id) => document.getElementById(id);
const select = (id, values) => h('select', { id }, values.map((v) => h('option', { value: v }, v)));

function buildForm() {
  const fr = (...groups) => h('div', { class: 'fr' }, groups);
  return [
    fr(field('Objet', h('input', { id: 'k-obj', type: 'text', required: true }))),
    fr(field('Demandeur', h('input', { id: 'k-dem', type: 'text' })), field('Priorité', select('k-pri', FORM_VALUES.pri))),
    fr(field('Date', keepingInput('k-date', 'date')), field('Statut', select('k-stat', FORM_VALUES.cons))),
    fr(field('Description', h('textarea', { id: 'k-desc', rows: 3 }))),
    fr(h('div', { class: 'fg' }, h('label', { for: 'k-ti' }, 'Tags'),
      h('div', { id: 'k-tw', class: 'tag-wrap' }, h('input', { id: 'k-ti', type: 'text', placeholder: 'ex: en révision...' })))),
  ];
}

/** Builds the dialog once; `onSaved` redraws the list after a save. */
export function buildConsDialog(onSaved) {
  afterSave = onSaved;
  if (el('m-cons')) return;
  const save = h('button', { type: 'button', id: 'btn-cons-save', class: 'btn btn-g' }, 'Enregistrer');
  save.addEventListener('click', saveCons);
  document.body.append(h('div', { id: 'm-cons', class: 'modal-bg', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'm-cons-title' },
    h('div', { class: 'modal' },
      h('h3', { id: 'm-cons-title', class: 'modal-title' }),
      buildForm(),
      h('div', { class: 'ma' }, h('button', { type: 'button', id: 'btn-cons-cancel', class: 'btn btn-o' }, 'Annuler'), save))));
}

function open(iconName, title) {
  el('m-cons-title').replaceChildren(icon(iconName, 18), h('span', {}, title));
  el('k-obj').classList.remove('invalid');
  openM('m-cons');
  el('k-obj').focus();
}

/** "+ Nouvelle demande" and the N key. The priority keeps the value last shown. */
export function newCons() {
  editIdx = -1;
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
  editIdx = i;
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
  const editing = editIdx >= 0 && DB.cons[editIdx];
  if (editing) Object.assign(DB.cons[editIdx], fields);
  else DB.cons.push({ ref: nextRef('cons'), ...fields });
  persist();
  closeM('m-cons');
  afterSave();
  toast(editing ? 'Consultation mise a jour' : 'Consultation creee');
}

// The dispute dialog (m-lit): new dispute, edit, contract choices, save.
import { h, icon, openM, setTags, tags } from '../frame/kit.js';
import { DB, FORM_VALUES, keyAt } from '../records/index.js';
import { PRESC, PRESC_KEYS } from '../limitation/rules.js';
import {
  field, fillKeeping, keepingInput, mountRecordDialog, readKeeping, recordDialog, saveRecord, selectKeeping, setDialogTitle, tagsField,
} from './record-dialog.js';
import { holdDialogRecord } from './dialog-record-watch.js';

/** Options of "Type de litige": automatic detection, then the forcing label of each rule. */
export const PRESC_LABELS = {
  '': 'Détection auto',
  ...Object.fromEntries(PRESC_KEYS.map((key) => [key, PRESC[key].forcing])),
};

// Text, number and date inputs of the form, by record field; the order is the form's.
const INPUTS = {
  obj: 'l-obj', adv: 'l-adv', jur: 'l-jur', rg: 'l-rg', risque: 'l-risque', honoraires: 'l-honoraires',
  date: 'l-date', date_dec: 'l-date-dec', avocat: 'l-avocat', avocat_contact: 'l-avocat-contact', notes: 'l-notes',
};
const SELECTS = { niv: 'l-niv', type_presc: 'l-type-presc', stat: 'l-stat', ctr: 'l-ctr-sel' };

// The record being edited, by its stored identity; null for a new one.
let editKey = null;
let afterSave = () => {};

const el = (id) => document.getElementById(id);
const options = (pairs) => pairs.map(([value, label]) => h('option', { value }, label));
const input = (id, props = {}) => h('input', { id, type: 'text', ...props });

function buildForm() {
  const fr = (...groups) => h('div', { class: 'fr' }, groups);
  return [
    fr(field('Objet', input('l-obj', { required: true }))),
    fr(field('Adversaire', input('l-adv')), field('Juridiction', input('l-jur'))),
    fr(field('N° RG', input('l-rg')), field('Risque (€)', keepingInput('l-risque', 'number', { step: 'any' }))),
    fr(field('Niveau', h('select', { id: 'l-niv' }, options(FORM_VALUES.niv.map((v) => [v, v])))),
      field('Honoraires engages (€)', keepingInput('l-honoraires', 'number', { step: 'any', placeholder: '0' }))),
    fr(field('Date ouverture', keepingInput('l-date', 'date')),
      field('Date de découverte', keepingInput('l-date-dec', 'date', { title: 'Point de départ de la prescription (art. 2224 / 1648 C.civ)' }))),
    fr(field('Type de litige', h('select', { id: 'l-type-presc' }, options(['', ...PRESC_KEYS].map((v) => [v, PRESC_LABELS[v]])))),
      field('Statut', h('select', { id: 'l-stat' }, options(FORM_VALUES.lit.map((v) => [v, v]))))),
    fr(field('Avocat / Conseil', input('l-avocat', { placeholder: 'Me Claire Martin, Cabinet Martin & Associés' })),
      field('Contact avocat', input('l-avocat-contact', { placeholder: 'c.martin@cabinet-martin.fr' }))),
    fr(h('div', { class: 'fg' },
      h('label', { for: 'l-ctr-sel', class: 'lit-ctr-label' }, icon('link', 12), 'Contrat lie'),
      h('select', { id: 'l-ctr-sel' }))),
    fr(field('Notes internes', h('textarea', { id: 'l-notes', rows: 3, placeholder: 'Strategie, observations, historique...' }))),
    fr(tagsField('l', 'Tags', 'ex: urgent...')),
  ];
}

/** `onSaved` redraws the list after a save. */
export function onLitSaved(onSaved) {
  afterSave = onSaved;
}

function buildDialog() {
  if (el('m-lit')) return;
  mountRecordDialog(recordDialog('lit', buildForm(), saveLit, 'modal lit-modal'), 'l');
}

/** Rebuilds the contract choices: "– Aucun –", then every contract in stored order. */
export function fillCtrSel() {
  const select = el('l-ctr-sel');
  if (!select) return;
  select.replaceChildren(h('option', { value: '' }, '– Aucun –'),
    ...DB.ctr.map((c) => h('option', { value: String(c?.ref ?? '') }, `${c?.ref ?? ''} – ${c?.titre ?? ''}`)));
}

function fillInput(id, value) {
  const control = el(id);
  if (control.tagName === 'TEXTAREA' || control.type === 'text') control.value = String(value ?? '');
  else fillKeeping(control, value);
}

function openDialog() {
  el('l-obj').classList.remove('invalid');
  openM('m-lit');
  el('l-obj').focus();
}

/** "+ Nouveau litige" and the N key. The level keeps the value last shown. */
export function newLit() {
  buildDialog();
  editKey = holdDialogRecord('lit', null);
  setDialogTitle('lit', 'alert', 'Nouveau Litige');
  for (const id of Object.values(INPUTS)) fillInput(id, '');
  selectKeeping(el('l-type-presc'), '');
  selectKeeping(el('l-stat'), 'Actif');
  if (el('l-niv').value === '') selectKeeping(el('l-niv'), FORM_VALUES.niv[0]);
  fillCtrSel();
  el('l-ctr-sel').value = '';
  setTags('l', 'l-tw', 'l-ti', []);
  openDialog();
}

/** Opens the dialog on dispute `i`. */
export function editLit(i) {
  const r = DB.lit[i];
  if (!r) return;
  buildDialog();
  editKey = holdDialogRecord('lit', keyAt('lit', i));
  setDialogTitle('lit', 'edit', 'Modifier Litige');
  for (const [name, id] of Object.entries(INPUTS)) fillInput(id, r[name]);
  fillCtrSel();
  for (const [name, id] of Object.entries(SELECTS)) selectKeeping(el(id), r[name]);
  setTags('l', 'l-tw', 'l-ti', r.tags);
  openDialog();
}

function readForm() {
  const fields = {};
  for (const [name, id] of Object.entries(INPUTS)) {
    const control = el(id);
    fields[name] = control.type === 'number' || control.type === 'date' ? readKeeping(control) : control.value;
  }
  for (const [name, id] of Object.entries(SELECTS)) fields[name] = el(id).value;
  fields.obj = fields.obj.trim();
  fields.tags = [...tags.l];
  return fields;
}

function saveLit() {
  const fields = readForm();
  if (!fields.obj) {
    el('l-obj').classList.add('invalid');
    window.alert('Objet requis');
    return;
  }
  saveRecord('lit', editKey, fields, { redraw: afterSave, updated: 'Litige mis a jour', created: 'Litige cree', newOnly: { events: [] } });
}

// The dispute dialog (m-lit): new dispute, edit, save. Its fields are the dispute
// schema's; the limitation type's labels and the contract choices are drawn here.
import { h, icon, openM } from '../../frame/kit.js';
import { DB, keyAt } from '../../records/index.js';
import { DISPUTE_SCHEMA } from '../../records/schema/index.js';
import { PRESC, PRESC_KEYS } from '../../limitation/rules.js';
import { mountRecordDialog, recordDialog, saveRecord, selectKeeping, setDialogTitle } from '../record-dialog.js';
import { schemaDialog } from '../schema-dialog.js';
import { holdDialogRecord } from '../dialog-record-watch.js';

/** Options of "Type de litige": automatic detection, then the forcing label of each rule. */
export const PRESC_LABELS = {
  '': 'Détection auto',
  ...Object.fromEntries(PRESC_KEYS.map((key) => [key, PRESC[key].forcing])),
};

// The record being edited, by its stored identity; null for a new one.
let editKey = null;
let afterSave = () => {};

const el = (id) => document.getElementById(id);

const OWN = {
  type_presc: {
    control: (id) => h('select', { id }, ['', ...PRESC_KEYS].map((v) => h('option', { value: v }, PRESC_LABELS[v]))),
  },
  ctr: {
    group: (label) => h('div', { class: 'fg' },
      h('label', { for: 'l-ctr-sel', class: 'lit-ctr-label' }, icon('link', 12), label),
      h('select', { id: 'l-ctr-sel' })),
    empty: () => {
      fillCtrSel();
      el('l-ctr-sel').value = '';
    },
    fill: (r) => {
      fillCtrSel();
      selectKeeping(el('l-ctr-sel'), r.ctr);
    },
    read: () => ({ value: el('l-ctr-sel').value }),
  },
};

const form = schemaDialog(DISPUTE_SCHEMA, 'l', OWN);

/** `onSaved` redraws the list after a save. */
export function onLitSaved(onSaved) {
  afterSave = onSaved;
}

function buildDialog() {
  if (el('m-lit')) return;
  mountRecordDialog(recordDialog('lit', form.rows(), saveLit, 'modal lit-modal'), 'l');
}

/** Rebuilds the contract choices: "– Aucun –", then every contract in stored order. */
export function fillCtrSel() {
  const select = el('l-ctr-sel');
  if (!select) return;
  select.replaceChildren(h('option', { value: '' }, '– Aucun –'),
    ...DB.ctr.map((c) => h('option', { value: String(c?.ref ?? '') }, `${c?.ref ?? ''} – ${c?.titre ?? ''}`)));
}

function openDialog() {
  openM('m-lit');
  el(form.idOf('obj')).focus();
}

/** "+ Nouveau litige" and the N key. The level keeps the value last shown. */
export function newLit() {
  buildDialog();
  editKey = holdDialogRecord('lit', null);
  setDialogTitle('lit', 'alert', 'Nouveau Litige');
  form.empty();
  openDialog();
}

/** Opens the dialog on dispute `i`. */
export function editLit(i) {
  const r = DB.lit[i];
  if (!r) return;
  buildDialog();
  editKey = holdDialogRecord('lit', keyAt('lit', i));
  setDialogTitle('lit', 'edit', 'Modifier Litige');
  form.fill(r);
  openDialog();
}

function saveLit() {
  const { fields, error } = form.read();
  if (error) {
    window.alert(error);
    return;
  }
  saveRecord('lit', editKey, fields, { redraw: afterSave, updated: 'Litige mis a jour', created: 'Litige cree', newOnly: { events: [] } });
}

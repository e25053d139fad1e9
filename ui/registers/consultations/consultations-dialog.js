// The consultation dialog (m-cons): new request, edit, save. Its fields are the consultation schema's.
import { openM } from '../../frame/kit.js';
import { DB, keyAt } from '../../records/index.js';
import { CONSULTATION_SCHEMA } from '../../records/schema/index.js';
import { mountRecordDialog, recordDialog, saveRecord, setDialogTitle } from '../record-dialog.js';
import { schemaDialog } from '../schema-dialog.js';
import { holdDialogRecord } from '../dialog-record-watch.js';

// The record being edited, by its stored identity; null for a new one.
let editKey = null;
let afterSave = () => {};

const el = (id) => document.getElementById(id);
const form = schemaDialog(CONSULTATION_SCHEMA, 'k');

/** `onSaved` redraws the list after a save. */
export function onConsSaved(onSaved) {
  afterSave = onSaved;
}

function buildDialog() {
  if (el('m-cons')) return;
  mountRecordDialog(recordDialog('cons', form.rows(), saveCons), 'k');
}

function open(iconName, title) {
  setDialogTitle('cons', iconName, title);
  openM('m-cons');
  el(form.idOf('obj')).focus();
}

/** "+ Nouvelle demande" and the N key. The priority keeps the value last shown. */
export function newCons() {
  buildDialog();
  editKey = holdDialogRecord('cons', null);
  form.empty();
  open('chat', 'Nouvelle Consultation');
}

/** Opens the dialog on consultation `i`. */
export function editCons(i) {
  const r = DB.cons[i];
  if (!r) return;
  buildDialog();
  editKey = holdDialogRecord('cons', keyAt('cons', i));
  form.fill(r);
  open('edit', 'Modifier Consultation');
}

function saveCons() {
  const { fields, error } = form.read();
  if (error) {
    window.alert(error);
    return;
  }
  saveRecord('cons', editKey, fields, { redraw: afterSave, updated: 'Consultation mise a jour', created: 'Consultation creee' });
}

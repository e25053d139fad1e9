// The company dialog (m-soc): new company, edit, save. Its fields are the company schema's.
import { DB, keyAt } from '../../records/index.js';
import { COMPANY_SCHEMA } from '../../records/schema/index.js';
import { openM } from '../../frame/kit.js';
import { runDrawer } from '../../frame/drawers.js';
import { mountRecordDialog, recordDialog, saveRecord, setDialogTitle } from '../record-dialog.js';
import { schemaDialog } from '../schema-dialog.js';
import { holdDialogRecord } from '../dialog-record-watch.js';

// The record being edited, by its stored identity; null for a new one.
let editKey = null;

const el = (id) => document.getElementById(id);
const form = schemaDialog(COMPANY_SCHEMA, 's');

function buildDialog() {
  if (el('m-soc')) return;
  mountRecordDialog(recordDialog('soc', form.rows(), saveSoc), 's');
}

/** Opens the dialog for a new company (the legal form keeps the value last shown). */
export function newSoc() {
  buildDialog();
  editKey = holdDialogRecord('soc', null);
  setDialogTitle('soc', 'building', 'Nouvelle Societe');
  form.empty();
  openM('m-soc');
  el(form.idOf('nom')).focus();
}

/** Opens the dialog on the company at position `i`. */
export function editSoc(i) {
  const r = DB.soc[i];
  if (!r) return;
  buildDialog();
  editKey = holdDialogRecord('soc', keyAt('soc', i));
  setDialogTitle('soc', 'edit', 'Modifier Societe');
  form.fill(r);
  openM('m-soc');
}

function saveSoc() {
  const { fields, error } = form.read();
  if (error) {
    window.alert(error);
    return;
  }
  saveRecord('soc', editKey, fields, { redraw: () => runDrawer('renderSoc'), updated: 'Societe mise a jour', created: 'Societe creee' });
}

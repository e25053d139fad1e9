// The consultations page: a plain register of advice requests, one table and
// one dialog, in stored order.
import { h, fmtDate, setRecordOps, attachTableActions, rowActionButtons, setDrawer } from '../../frame/kit.js';
import { DB } from '../../records/index.js';
import { CONSULTATION_SCHEMA, viewEntries } from '../../records/schema/index.js';
import { editCons, newCons, onConsSaved } from './consultations-dialog.js';
import { addNewButton, registerDrawing, reportUnreadable, rowCells } from '../register-kit.js';
import { isRecord } from '../register-filters.js';

const REGISTER = viewEntries(CONSULTATION_SCHEMA, 'register');
const COLUMNS = REGISTER.length;

// The cells drawn their own way; the other columns are their field's cell.
const CELLS = {
  ref: (r) => h('td', { class: 'ref' }, String(r.ref ?? '')),
  obj: (r) => h('td', { class: 'cons-obj' }, String(r.obj ?? '')),
  date: (r) => h('td', { class: 'cons-date' }, fmtDate(r.date)),
  actions: (r, i) => h('td', {}, rowActionButtons('cons', i)),
};

function consRow(r, i) {
  return h('tr', { dataset: { i } }, rowCells(REGISTER, CELLS, r, i));
}

const register = registerDrawing({
  page: 'consultations', sources: () => [DB.cons], body: 'list-cons', columns: COLUMNS, empty: 'Aucune consultation', row: (i) => consRow(DB.cons[i], i),
});

/** Redraws the consultations table from DB.cons. */
export function renderCons() {
  buildPage();
  const body = document.getElementById('list-cons');
  if (!body) return;
  reportUnreadable('cons', DB.cons);
  const shown = [];
  DB.cons.forEach((r, i) => { if (isRecord(r)) shown.push(i); });
  register.draw(shown, false);
}

function buildPage() {
  const page = document.getElementById('page-consultations');
  if (!page || document.getElementById('btn-new-cons')) return;
  addNewButton(page, 'cons', '+ Nouvelle demande', newCons);
  attachTableActions('list-cons');
}

onConsSaved(renderCons);
setDrawer('renderCons', renderCons);
setRecordOps('cons', { edit: editCons, new: newCons });

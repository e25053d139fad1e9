// The consultations page: a plain register of advice requests, one table and
// one dialog, in stored order.
import { h, pb, sb, renderTagBadges, fmtDate, setRecordOps, attachTableActions, rowActionButtons, setDrawer } from '../frame/kit.js';
import { DB } from '../records/index.js';
import { CONSULTATION_SCHEMA, viewNames } from '../records/schema/index.js';
import { editCons, newCons, onConsSaved } from './consultations-dialog.js';
import { drawRegister, reportUnreadable } from './register-kit.js';
import { isRecord } from './register-filters.js';

const COLUMNS = viewNames(CONSULTATION_SCHEMA, 'register').length;
const listObservers = new Set(); // observers of the end of the list drawn last

function consRow(r, i) {
  return h('tr', { dataset: { i } },
    h('td', { class: 'ref' }, String(r.ref ?? '')),
    h('td', { class: 'cons-obj' }, String(r.obj ?? '')),
    h('td', {}, String(r.dem ?? '')),
    h('td', {}, pb(r.pri)),
    h('td', {}, renderTagBadges(r.tags)),
    h('td', { class: 'cons-date' }, fmtDate(r.date)),
    h('td', {}, sb(r.stat)),
    h('td', {}, rowActionButtons('cons', i)));
}

/** Redraws the consultations table from DB.cons. */
export function renderCons() {
  buildPage();
  const body = document.getElementById('list-cons');
  if (!body) return;
  reportUnreadable('cons', DB.cons);
  const shown = [];
  DB.cons.forEach((r, i) => { if (isRecord(r)) shown.push(i); });
  drawRegister({ body, shown, columns: COLUMNS, empty: 'Aucune consultation', observers: listObservers, row: (i) => consRow(DB.cons[i], i) });
}

function buildPage() {
  const page = document.getElementById('page-consultations');
  if (!page || document.getElementById('btn-new-cons')) return;
  const add = h('button', { type: 'button', id: 'btn-new-cons', class: 'btn btn-g' }, '+ Nouvelle demande');
  add.addEventListener('click', newCons);
  page.querySelector('.ph-actions').append(add);
  attachTableActions('list-cons');
}

onConsSaved(renderCons);
setDrawer('renderCons', renderCons);
setRecordOps('cons', { edit: editCons, new: newCons });

// The contract dialog (m-ctr): new contract, edit, save. Its fields are the contract
// schema's; the notice fields and the notice date line are drawn here.
import { DB, keyAt } from '../../records/index.js';
import { CONTRACT_SCHEMA } from '../../records/schema/index.js';
import { fill, h, openM } from '../../frame/kit.js';
import {
  NOTICE_TEXTS, NOTICE_UNITS, noticeLines, noticePeriodOf, readNoticePeriod, tacitRenewalText,
} from '../../deadlines/notice.js';
import { runDrawer } from '../../frame/drawers.js';
import { field, mountRecordDialog, readKeeping, recordDialog, saveRecord, setDialogTitle } from '../record-dialog.js';
import { schemaDialog } from '../schema-dialog.js';
import { holdDialogRecord } from '../dialog-record-watch.js';

// The record being edited, by its stored identity; null for a new one.
let editKey = null;

const el = (id) => document.getElementById(id);
const options = (values) => values.map((v) => h('option', { value: v }, v));

// The notice date as the form stands, under the notice fields; the period's error once typed.
function showNoticeDate() {
  const line = el('c-denonciation');
  const { period, error } = readNoticePeriod(el('c-preavis').value, el('c-preavis-unite').value);
  const shown = error ? [['', error, null]]
    : noticeLines({ debut: readKeeping(el('c-debut')), fin: readKeeping(el('c-fin')), noticePeriod: period })
      .filter(([label]) => label === NOTICE_TEXTS.label);
  line.hidden = shown.length === 0;
  line.classList.toggle('notice-error', Boolean(error));
  fill(line, shown.map(([label, value, warning]) => [
    label && `${label} : `, h('strong', {}, value), warning && h('span', { class: 'day-warn' }, warning)]));
}

const OWN = {
  tacitRenewal: {
    group: (label) => field(label, h('select', { id: 'c-tacite' }, h('option', { value: '' }, '—'), options(['Oui', 'Non']))),
    empty: () => { el('c-tacite').value = ''; },
    fill: (r) => { el('c-tacite').value = tacitRenewalText(r); },
    read: () => {
      const renewal = el('c-tacite').value;
      return { value: renewal === '' ? undefined : renewal === 'Oui' };
    },
  },
  noticePeriod: {
    group: (label) => h('div', { class: 'fg' },
      h('label', { for: 'c-preavis' }, label),
      h('div', { class: 'notice-period' },
        h('input', { id: 'c-preavis', type: 'text', inputMode: 'numeric', placeholder: 'ex: 3' }),
        h('select', { id: 'c-preavis-unite', 'aria-label': 'Unité du préavis' }, options(NOTICE_UNITS)))),
    empty: () => OWN.noticePeriod.fill({}),
    fill: (r) => {
      const period = noticePeriodOf(r);
      el('c-preavis').value = period ? String(period.value) : '';
      el('c-preavis-unite').value = period?.unit ?? 'mois';
    },
    read: () => {
      const { period, error } = readNoticePeriod(el('c-preavis').value, el('c-preavis-unite').value);
      return error ? { error } : { value: period ?? undefined };
    },
  },
  noticeDate: {
    group: () => h('div', { id: 'c-denonciation', class: 'notice-line', role: 'status', hidden: true }),
    empty: showNoticeDate,
    fill: showNoticeDate,
  },
};

const form = schemaDialog(CONTRACT_SCHEMA, 'c', OWN);

function buildDialog() {
  if (el('m-ctr')) return;
  mountRecordDialog(recordDialog('ctr', form.rows(), saveCtr), 'c');
  for (const id of ['c-debut', 'c-fin', 'c-preavis']) el(id).addEventListener('input', showNoticeDate);
  el('c-preavis-unite').addEventListener('change', showNoticeDate);
}

/** Opens the dialog for a new contract (the type keeps the value last shown). */
export function newCtr() {
  buildDialog();
  editKey = holdDialogRecord('ctr', null);
  setDialogTitle('ctr', 'contract', 'Nouveau Contrat');
  form.empty();
  openM('m-ctr');
  el(form.idOf('titre')).focus();
}

/** Opens the dialog on the contract at position `i`. */
export function editCtr(i) {
  const r = DB.ctr[i];
  if (!r) return;
  buildDialog();
  editKey = holdDialogRecord('ctr', keyAt('ctr', i));
  setDialogTitle('ctr', 'edit', 'Modifier Contrat');
  form.fill(r);
  openM('m-ctr');
}

function saveCtr() {
  const { fields, error, focus } = form.read();
  if (error) {
    window.alert(error);
    if (focus) el(focus).focus();
    return;
  }
  saveRecord('ctr', editKey, fields, { redraw: () => runDrawer('renderCtr'), updated: 'Contrat mis a jour', created: 'Contrat cree' });
}

// The contract dialog (m-ctr): new contract, edit, save.
import { DB, CTR_TYPES, keyAt, FORM_VALUES } from '../records/index.js';
import { fill, h, openM, setTags, tags } from '../frame/kit.js';
import {
  NOTICE_TEXTS, NOTICE_UNITS, noticeLines, noticePeriodOf, readNoticePeriod, tacitRenewalText,
} from '../deadlines/notice.js';
import { runDrawer } from '../frame/drawers.js';
import {
  field, fillKeeping, keepingInput, mountRecordDialog, readKeeping, recordDialog, saveRecord, selectKeeping, setDialogTitle, tagsField,
} from './record-dialog.js';
import { holdDialogRecord } from './dialog-record-watch.js';

// The record being edited, by its stored identity; null for a new one.
let editKey = null;

const el = (id) => document.getElementById(id);

function buildDialog() {
  if (el('m-ctr')) return;
  const options = (values) => values.map((v) => h('option', { value: v }, v));
  mountRecordDialog(recordDialog('ctr', [
    h('div', { class: 'fr' },
      field('Titre', h('input', { id: 'c-titre', type: 'text' })),
      field('Type', h('select', { id: 'c-type' }, options(CTR_TYPES)))),
    h('div', { class: 'fr' },
      field('Partie', h('input', { id: 'c-partie', type: 'text' })),
      field('Société interne', h('input', { id: 'c-soc', type: 'text' }))),
    h('div', { class: 'fr' },
      field('Début', keepingInput('c-debut', 'date')),
      field('Fin', keepingInput('c-fin', 'date'))),
    h('div', { class: 'fr' },
      field('Reconduction tacite', h('select', { id: 'c-tacite' }, h('option', { value: '' }, '—'), options(['Oui', 'Non']))),
      h('div', { class: 'fg' },
        h('label', { for: 'c-preavis' }, 'Préavis'),
        h('div', { class: 'notice-period' },
          h('input', { id: 'c-preavis', type: 'text', inputMode: 'numeric', placeholder: 'ex: 3' }),
          h('select', { id: 'c-preavis-unite', 'aria-label': 'Unité du préavis' }, options(NOTICE_UNITS))))),
    h('div', { id: 'c-denonciation', class: 'notice-line', role: 'status', hidden: true }),
    h('div', { class: 'fr' },
      field('Valeur (€)', keepingInput('c-val', 'number', { step: 'any' })),
      field('Statut', h('select', { id: 'c-statut' }, options(FORM_VALUES.ctr)))),
    tagsField('c', 'Tags', 'ex: RGPD, urgent...'),
    h('div', { class: 'fg ctr-notes' }, h('label', { for: 'c-notes' }, 'Notes'), h('textarea', { id: 'c-notes', rows: 2 })),
  ], saveCtr), 'c');
  for (const id of ['c-debut', 'c-fin', 'c-preavis']) el(id).addEventListener('input', showNoticeDate);
  el('c-preavis-unite').addEventListener('change', showNoticeDate);
}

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

function fillNotice(r) {
  el('c-tacite').value = tacitRenewalText(r);
  const period = noticePeriodOf(r);
  el('c-preavis').value = period ? String(period.value) : '';
  el('c-preavis-unite').value = period?.unit ?? 'mois';
  showNoticeDate();
}

const KEPT_INPUTS = ['c-debut', 'c-fin', 'c-val'];

/** Opens the dialog for a new contract (the type keeps the value last shown). */
export function newCtr() {
  buildDialog();
  editKey = holdDialogRecord('ctr', null);
  setDialogTitle('ctr', 'contract', 'Nouveau Contrat');
  for (const id of ['c-titre', 'c-partie', 'c-soc', 'c-notes']) el(id).value = '';
  for (const id of KEPT_INPUTS) fillKeeping(el(id), '');
  selectKeeping(el('c-statut'), 'En cours');
  setTags('c', 'c-tw', 'c-ti', []);
  fillNotice({});
  openM('m-ctr');
  el('c-titre').focus();
}

/** Opens the dialog on the contract at position `i`. */
export function editCtr(i) {
  const r = DB.ctr[i];
  if (!r) return;
  buildDialog();
  editKey = holdDialogRecord('ctr', keyAt('ctr', i));
  setDialogTitle('ctr', 'edit', 'Modifier Contrat');
  el('c-titre').value = r.titre ?? '';
  selectKeeping(el('c-type'), r.type);
  el('c-partie').value = r.partie ?? '';
  el('c-soc').value = r.soc ?? '';
  fillKeeping(el('c-debut'), r.debut);
  fillKeeping(el('c-fin'), r.fin);
  fillKeeping(el('c-val'), r.val);
  selectKeeping(el('c-statut'), r.stat);
  el('c-notes').value = r.notes ?? '';
  setTags('c', 'c-tw', 'c-ti', r.tags);
  fillNotice(r);
  openM('m-ctr');
}

function saveCtr() {
  const titre = el('c-titre').value.trim();
  if (!titre) {
    window.alert('Titre requis');
    return;
  }
  const notice = readNoticePeriod(el('c-preavis').value, el('c-preavis-unite').value);
  if (notice.error) {
    window.alert(notice.error);
    el('c-preavis').focus();
    return;
  }
  const renewal = el('c-tacite').value;
  const fields = {
    titre,
    type: el('c-type').value,
    partie: el('c-partie').value,
    soc: el('c-soc').value,
    debut: readKeeping(el('c-debut')),
    fin: readKeeping(el('c-fin')),
    val: readKeeping(el('c-val')),
    stat: el('c-statut').value,
    notes: el('c-notes').value,
    tags: [...tags.c],
    tacitRenewal: renewal === '' ? undefined : renewal === 'Oui',
    noticePeriod: notice.period ?? undefined,
  };
  saveRecord('ctr', editKey, fields, { redraw: () => runDrawer('renderCtr'), updated: 'Contrat mis a jour', created: 'Contrat cree' });
}


// The company dialog (m-soc): new company, edit, save.
import { DB, keyAt, SOC_FORMS, FORM_VALUES } from '../records/index.js';
import { h, openM, setTags, tags } from '../frame/kit.js';
import { runDrawer } from '../frame/drawers.js';
import {
  field, fillKeeping, keepingInput, mountRecordDialog, readKeeping, recordDialog, saveRecord, selectKeeping, setDialogTitle, tagsField,
} from './record-dialog.js';
import { holdDialogRecord } from './dialog-record-watch.js';

// The record being edited, by its stored identity; null for a new one.
let editKey = null;

const el = (id) => document.getElementById(id);

function buildDialog() {
  if (el('m-soc')) return;
  const options = (values) => values.map((v) => h('option', { value: v }, v));
  mountRecordDialog(recordDialog('soc', [
    h('div', { class: 'fr' },
      field('Nom', h('input', { id: 's-nom', type: 'text', placeholder: 'Raison sociale' })),
      field('Forme', h('select', { id: 's-forme' }, options(SOC_FORMS)))),
    h('div', { class: 'fr' },
      field('SIREN', h('input', { id: 's-siren', type: 'text' })),
      field('Pays', h('input', { id: 's-pays', type: 'text' }))),
    h('div', { class: 'fr' },
      field('Adresse', h('input', { id: 's-adresse', type: 'text' })),
      field('Capital (€)', keepingInput('s-capital', 'number', { step: 'any' }))),
    h('div', { class: 'fr' },
      field('Statut', h('select', { id: 's-statut' }, options(FORM_VALUES.soc)))),
    tagsField('s', 'Tags (Entrée pour valider)', 'ex: Groupe NORVANE...'),
  ], saveSoc), 's');
}

/** Opens the dialog for a new company (the legal form keeps the value last shown). */
export function newSoc() {
  buildDialog();
  editKey = holdDialogRecord('soc', null);
  setDialogTitle('soc', 'building', 'Nouvelle Societe');
  for (const id of ['s-nom', 's-siren', 's-adresse']) el(id).value = '';
  fillKeeping(el('s-capital'), '');
  el('s-pays').value = 'France';
  selectKeeping(el('s-statut'), 'Active');
  setTags('s', 's-tw', 's-ti', []);
  openM('m-soc');
  el('s-nom').focus();
}

/** Opens the dialog on the company at position `i`. */
export function editSoc(i) {
  const r = DB.soc[i];
  if (!r) return;
  buildDialog();
  editKey = holdDialogRecord('soc', keyAt('soc', i));
  setDialogTitle('soc', 'edit', 'Modifier Societe');
  el('s-nom').value = r.nom ?? '';
  selectKeeping(el('s-forme'), r.forme);
  el('s-siren').value = r.siren ?? '';
  el('s-pays').value = r.pays ?? '';
  el('s-adresse').value = r.adresse ?? '';
  fillKeeping(el('s-capital'), r.capital);
  selectKeeping(el('s-statut'), r.stat);
  setTags('s', 's-tw', 's-ti', r.tags);
  openM('m-soc');
}

function saveSoc() {
  const nom = el('s-nom').value.trim();
  if (!nom) {
    window.alert('Nom requis');
    return;
  }
  const fields = {
    nom,
    forme: el('s-forme').value,
    siren: el('s-siren').value,
    pays: el('s-pays').value.trim() ? el('s-pays').value : 'France',
    adresse: el('s-adresse').value,
    capital: readKeeping(el('s-capital')),
    stat: el('s-statut').value,
    tags: [...tags.s],
  };
  saveRecord('soc', editKey, fields, { redraw: () => runDrawer('renderSoc'), updated: 'Societe mise a jour', created: 'Societe creee' });
}


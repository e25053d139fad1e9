// The company dialog (m-soc): new company, edit, save.
import { DB, persist, nextRef, SOC_FORMS, FORM_VALUES } from '../records/index.js';
import { h, fill, icon, openM, closeM, toast, setTags, tags, setupStep } from '../frame/kit.js';
import { runDrawer } from '../frame/drawers.js';
import { field, fillKeeping, keepingInput, readKeeping, selectKeeping } from './companies-register.js';

let editIdx = -1;

const el = (id) => document.getElementById(id);

function setTitle(iconName, text) {
  fill(el('m-soc-title'), icon(iconName, 18), h('span', {}, text));
}

function buildDialog() {
  if (el('m-soc')) return;
  const options = (values) => values.map((v) => h('option', { value: v }, v));
  const save = h('button', { type: 'button', id: 'btn-soc-save', class: 'btn btn-g' }, 'Enregistrer');
  save.addEventListener('click', saveSoc);
  document.body.append(h('div', { id: 'm-soc', class: 'modal-bg', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'm-soc-title' },
    h('div', { class: 'modal' },
      h('h3', { id: 'm-soc-title', class: 'modal-title' }),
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
      h('div', { class: 'fg' },
        h('label', { for: 's-ti' }, 'Tags (Entrée pour valider)'),
        h('div', { id: 's-tw', class: 'tag-wrap' }, h('input', { id: 's-ti', type: 'text', placeholder: 'ex: Groupe NORVANE...' }))),
      h('div', { class: 'ma' },
        h('button', { type: 'button', id: 'btn-soc-cancel', class: 'btn btn-o' }, 'Annuler'),
        save))));
}

/** Opens the dialog for a new company (the legal form keeps the value last shown). */
export function newSoc() {
  editIdx = -1;
  setTitle('building', 'Nouvelle Societe');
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
  editIdx = i;
  setTitle('edit', 'Modifier Societe');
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
  const editing = editIdx >= 0 && DB.soc[editIdx];
  if (editing) Object.assign(DB.soc[editIdx], fields);
  else DB.soc.push({ ref: nextRef('soc'), ...fields });
  persist();
  closeM('m-soc');
  runDrawer('renderSoc');
  toast(editing ? 'Societe mise a jour' : 'Societe creee');
}

setupStep(4, 'company dialog', buildDialog);

// The contract dialog (m-ctr): new contract, edit, save.
import { DB, persist, nextRef, CTR_TYPES, FORM_VALUES } from '../records/index.js';
import { h, fill, icon, openM, closeM, toast, setTags, tags, setupStep } from '../frame/kit.js';
import { runDrawer } from '../frame/drawers.js';
import { field, fillKeeping, keepingInput, readKeeping, selectKeeping } from './companies-register.js';

let editIdx = -1;

const el = (id) => document.getElementById(id);

function setTitle(iconName, text) {
  fill(el('m-ctr-title'), icon(iconName, 18), h('span', {}, text));
}

function buildDialog() {
  if (el('m-ctr')) return;
  const options = (values) => values.map((v) => h('option', { value: v }, v));
  const save = h('button', { type: 'button', id: 'btn-ctr-save', class: 'btn btn-g' }, 'Enregistrer');
  save.addEventListener('click', saveCtr);
  document.body.append(h('div', { id: 'm-ctr', class: 'modal-bg', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'm-ctr-title' },
    h('div', { class: 'modal' },
      h('h3', { id: 'm-ctr-title', class: 'modal-title' }),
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
        field('Valeur (€)', keepingInput('c-val', 'number', { step: 'any' })),
        field('Statut', h('select', { id: 'c-statut' }, options(FORM_VALUES.ctr)))),
      h('div', { class: 'fg' },
        h('label', { for: 'c-ti' }, 'Tags'),
        h('div', { id: 'c-tw', class: 'tag-wrap' }, h('input', { id: 'c-ti', type: 'text', placeholder: 'ex: RGPD, urgent...' }))),
      h('div', { class: 'fg ctr-notes' }, h('label', { for: 'c-notes' }, 'Notes'), h('textarea', { id: 'c-notes', rows: 2 })),
      h('div', { class: 'ma' },
        h('button', { type: 'button', id: 'btn-ctr-cancel', class: 'btn btn-o' }, 'Annuler'),
        save))));
}

const KEPT_INPUTS = ['c-debut', 'c-fin', 'c-val'];

/** Opens the dialog for a new contract (the type keeps the value last shown). */
export function newCtr() {
  editIdx = -1;
  setTitle('contract', 'Nouveau Contrat');
  for (const id of ['c-titre', 'c-partie', 'c-soc', 'c-notes']) el(id).value = '';
  for (const id of KEPT_INPUTS) fillKeeping(el(id), '');
  selectKeeping(el('c-statut'), 'En cours');
  setTags('c', 'c-tw', 'c-ti', []);
  openM('m-ctr');
  el('c-titre').focus();
}

/** Opens the dialog on the contract at position `i`. */
export function editCtr(i) {
  const r = DB.ctr[i];
  if (!r) return;
  editIdx = i;
  setTitle('edit', 'Modifier Contrat');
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
  openM('m-ctr');
}

function saveCtr() {
  const titre = el('c-titre').value.trim();
  if (!titre) {
    window.alert('Titre requis');
    return;
  }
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
  };
  const editing = editIdx >= 0 && DB.ctr[editIdx];
  if (editing) Object.assign(DB.ctr[editIdx], fields);
  else DB.ctr.push({ ref: nextRef('ctr'), ...fields });
  persist();
  closeM('m-ctr');
  runDrawer('renderCtr');
  toast(editing ? 'Contrat mis a jour' : 'Contrat cree');
}

setupStep(4, 'contract dialog', buildDialog);

// The 360 view ("vue360"): one company chosen in a selector, with the
// contracts, disputes and consultations that concern it and links into them.
import { DB } from '../../records/index.js';
import { h, fill, icon, sb, goPage, openRecord, setDrawer, setupStep } from '../../frame/kit.js';
import { companyView, findCompany } from './v360-match.js';
import { textOf } from '../../records/text.js';

const OPEN_DELAY_MS = 80;
const el = (id) => document.getElementById(id);

let selected = null; // the company on display (the record itself, so an edit of its name keeps it)
// What the view says while no company is chosen: the second text once the user cleared the choice,
// kept by later redraws of the page.
const FIRST_HINT = 'Sélectionnez une société pour afficher son dossier complet.';
const CLEARED_HINT = 'Selectionnez une societe.';
let hint = FIRST_HINT;

function figure(value, label, tone) {
  return h('div', { class: `v360-fig v360-${tone}` }, h('div', { class: 'v360-fig-val' }, value), h('div', { class: 'v360-fig-lbl' }, label));
}

function listSection(title, items, empty, row) {
  return h('section', { class: 'v360-sec' },
    h('h3', { class: 'v360-sec-title' }, `${title} (${items.length})`),
    items.length ? h('div', { class: 'v360-rows' }, items.map(row)) : h('p', { class: 'v360-none' }, empty));
}

function link(label, action) {
  const btn = h('button', { type: 'button', class: 'btn btn-sm btn-o v360-link' }, label);
  btn.addEventListener('click', action);
  return btn;
}

function line(left, right) {
  return h('div', { class: 'v360-row' }, h('div', { class: 'v360-row-main' }, left), h('div', { class: 'v360-row-side' }, right));
}

const refMark = (record) => h('span', { class: 'v360-ref' }, textOf(record.ref));

/** Draws the view of the company at `position`; nothing for a position without a company. */
export function renderV360(position) {
  const company = DB.soc[position];
  const content = el('v360-content');
  if (!company || !content) return;
  selected = company;
  const view = companyView(DB, company);
  fill(content,
    h('div', { class: 'v360-figs' },
      figure(String(view.ctr.length), 'Contrats', 'info'),
      figure(String(view.lit.length), 'Litiges', 'danger'),
      figure(String(view.cons.length), 'Consultations', 'warning'),
      figure(`${view.risk.toLocaleString('fr-FR')} EUR`, 'Risque total', 'gold')),
    listSection('Contrats', view.ctr, 'Aucun contrat lie a cette societe.', ({ record, i }) => line(
      [refMark(record), h('span', { class: 'v360-row-title' }, textOf(record.titre))],
      [sb(record.stat), link('Voir', () => openRecord('ctr', i, 'edit'))])),
    listSection('Litiges', view.lit, 'Aucun litige lie a cette societe.', ({ record, i }) => line(
      [refMark(record), h('span', { class: 'v360-row-title' }, textOf(record.obj))],
      [sb(record.stat), link('Timeline', () => openRecord('lit', i, 'timeline'))])),
    listSection('Consultations', view.cons, 'Aucune consultation liee.', ({ record }) => line(
      h('span', { class: 'v360-row-title' }, textOf(record.obj)), sb(record.stat))));
}

function emptyView(message) {
  return h('div', { class: 'v360-empty' }, icon('target', 28), h('p', {}, message));
}

/** Fills the selector with the companies, keeping the selected one when it still exists. */
export function renderV360Sel() {
  const select = el('v360-sel');
  if (!select) return;
  const position = selected ? DB.soc.indexOf(selected) : -1;
  fill(select, h('option', { value: '' }, '-- Choisir --'), DB.soc.map((s, i) => h('option', { value: String(i) }, textOf(s?.nom))));
  if (position >= 0) {
    select.value = String(position);
    renderV360(position);
  } else {
    selected = null;
    fill(el('v360-content'), emptyView(hint));
  }
}

/** Shows the view on the company whose ref (else name) is `key`; an unknown key changes nothing. */
export function loadVue360(key) {
  const position = findCompany(DB.soc, key);
  if (position < 0) return;
  goPage('vue360');
  setTimeout(() => {
    const select = el('v360-sel');
    if (!select || !DB.soc[position]) return;
    select.value = String(position);
    renderV360(position);
  }, OPEN_DELAY_MS);
}

function buildPage() {
  const body = el('page-vue360')?.querySelector('.page-body');
  if (!body) return;
  const select = h('select', { id: 'v360-sel', class: 'v360-sel', 'aria-label': 'Société' });
  select.addEventListener('change', () => {
    if (select.value === '') {
      selected = null;
      hint = CLEARED_HINT;
      fill(el('v360-content'), emptyView(hint));
    } else {
      renderV360(Number(select.value));
    }
  });
  fill(body,
    h('div', { class: 'v360-bar' }, icon('building', 16), select),
    h('div', { id: 'v360-content', class: 'v360-content' }));
  renderV360Sel();
}

setupStep('overlays', '360 view', () => {
  buildPage();
  setDrawer('renderV360Sel', renderV360Sel);
});

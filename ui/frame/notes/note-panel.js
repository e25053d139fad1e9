// The "Note rapide" button and panel, present on every page. A note and its journal
// entry are saved together; the confirmation comes only once the save succeeded.
import { DB, appendItems, commitChange, undoTogether } from '../../records/index.js';
import { env } from '../../records/env.js';
import { fill, h } from '../dom.js';
import { icon } from '../icons.js';
import { toast } from '../toast.js';
import { setupStep } from '../boot.js';
import { linkGroups, makeNote, recentNotes } from './quick-notes.js';

const $ = (id) => document.getElementById(id);

function fillPicker(select) {
  fill(select,
    h('option', { value: '' }, '— Sans lien —'),
    h('option', { value: 'general' }, 'Note générale'),
    linkGroups(DB).map((group) => h('optgroup', { label: group.label },
      group.choices.map((c) => h('option', { value: c.value }, c.label)))));
}

function drawRecent() {
  const list = $('note-recent');
  const notes = recentNotes(DB._notes);
  if (!notes.length) return fill(list, h('div', { class: 'note-empty' }, 'Aucune note'));
  return fill(list, notes.map((note) => h('div', { class: 'note-item' },
    h('div', { class: 'note-item-text' }, note.excerpt),
    h('div', { class: 'note-item-meta' }, h('span', { class: 'note-item-time' }, note.time ?? ''),
      note.link ? [icon('link', 11), h('span', { class: 'note-item-link' }, note.link)] : null))));
}

async function saveNote() {
  const area = $('note-text');
  const text = area.value.trim();
  if (!text) return;
  const select = $('note-link');
  const option = select.selectedOptions[0];
  const { note, entry } = makeNote(text, { value: select.value, label: option?.textContent ?? '' }, new Date(env.now()));
  const apply = () => ({ undo: undoTogether(appendItems(DB, '_notes', [note]), appendItems(DB, '_journal', [entry])), changed: [] });
  // Not stored: nothing is kept in memory either, and the text stays for another try.
  if (!(await commitChange({ kind: '_notes', apply }))) return;
  area.value = '';
  select.value = '';
  drawRecent();
  toast('Note enregistrée');
}

function openPanel() {
  fillPicker($('note-link'));
  drawRecent();
  $('note-panel').classList.add('open');
  $('fab-note').setAttribute('aria-expanded', 'true');
  $('note-text').focus();
}

function closePanel() {
  $('note-panel').classList.remove('open');
  $('fab-note').setAttribute('aria-expanded', 'false');
}

function buildNotes() {
  const button = h('button', {
    type: 'button', id: 'fab-note', title: 'Note rapide', 'aria-expanded': 'false', 'aria-controls': 'note-panel',
    onclick: () => ($('note-panel').classList.contains('open') ? closePanel() : openPanel()),
  }, icon('note', 16), h('span', {}, 'Note rapide'));
  const panel = h('div', { id: 'note-panel', role: 'dialog', 'aria-label': 'Note rapide' },
    h('div', { class: 'note-head' }, h('span', {}, 'Note rapide'),
      h('button', { type: 'button', class: 'note-close', title: 'Fermer', 'aria-label': 'Fermer', onclick: closePanel }, icon('close', 14))),
    h('div', { class: 'note-body' },
      h('textarea', { id: 'note-text', class: 'inp', rows: 3, placeholder: 'Saisissez votre note...' }),
      h('select', { id: 'note-link', class: 'inp' }),
      h('button', { type: 'button', id: 'note-save', class: 'btn btn-g btn-sm', onclick: saveNote }, icon('save', 13), 'Enregistrer'),
      h('div', { id: 'note-recent' })));
  document.body.append(button, panel);
}

setupStep('additions', 'quick notes', buildNotes);

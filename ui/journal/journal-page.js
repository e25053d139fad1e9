// The journal page ("Journal d'activité"): search, type filter, the 50 newest entries.
// The journal is fed from here with the toasts' wording.
import { h, fill, icon, toast, onToast, setDrawer, setupStep } from '../frame/kit.js';
import { DB } from '../records/storage.js';
import { assignFields, commitChange } from '../records/changes.js';
import { JOURNAL_TYPES, journalStyle, journalTime, journalToast, selectJournal } from '../records/journal.js';
import { _lxLog } from '../records/journal-log.js';

const el = (id) => document.getElementById(id);

function buildPage() {
  const page = el('page-journal');
  if (!page || el('journal-list')) return;
  const clear = h('button', { type: 'button', id: 'journal-clear', class: 'btn btn-sm btn-d' }, icon('trash', 14), 'Vider le journal');
  clear.addEventListener('click', clearJournal);
  page.querySelector('.ph-actions').append(clear);

  const search = h('input', {
    id: 'journal-search', type: 'search', class: 'inp journal-search', placeholder: 'Rechercher dans le journal...', autocomplete: 'off',
  });
  search.addEventListener('input', renderJournal);
  const filter = h('select', { id: 'journal-filter', class: 'inp journal-filter', 'aria-label': 'Type' },
    h('option', { value: '' }, 'Tout'),
    JOURNAL_TYPES.map((t) => h('option', { value: t.type }, t.label)));
  filter.addEventListener('change', renderJournal);
  fill(page.querySelector('.page-body'),
    h('div', { class: 'journal-bar' }, h('span', { class: 'journal-search-wrap' }, icon('search', 15), search), filter),
    h('div', { id: 'journal-list', class: 'journal-list' }));
}

function entryIcon(name) {
  if (name === 'plus') return h('span', { class: 'je-plus', 'aria-hidden': 'true' });
  if (name === 'pencil') return icon('edit', 16);
  if (name === 'document') return icon('contract', 16);
  return null;
}

function entryCard(entry) {
  const style = journalStyle(entry.type);
  return h('div', { class: 'journal-entry' },
    h('div', { class: `je-ic je-${style.tint}` }, entryIcon(style.icon)),
    h('div', { class: 'je-body' },
      h('div', { class: 'je-title' }, entry.title ?? ''),
      entry.desc ? h('div', { class: 'je-desc' }, entry.desc) : null,
      entry.author ? h('div', { class: 'je-author' }, `par ${entry.author}`) : null),
    h('time', { class: 'je-time', dateTime: entry.time ?? '' }, journalTime(entry.time)));
}

export function renderJournal() {
  buildPage();
  const list = el('journal-list');
  if (!list) return;
  const entries = selectJournal(DB._journal, { search: el('journal-search').value, type: el('journal-filter').value });
  fill(list, entries.length
    ? entries.map(entryCard)
    : h('div', { class: 'journal-empty' }, 'Aucune activité enregistrée'));
}

// Announced once stored; a refused save has brought the entries back.
async function clearJournal() {
  if (!window.confirm("Vider tout le journal d'activité ?")) return;
  const saving = commitChange({ kind: '_journal', apply: () => ({ undo: assignFields(DB, { _journal: [] }), changed: [] }) });
  renderJournal();
  if (await saving) toast('Journal vidé');
  else renderJournal();
}

setupStep('additions', 'journal from toasts', () => {
  globalThis._lxLog = _lxLog;
  onToast((message) => journalToast(message, _lxLog));
});
setupStep('additions', 'journal page', () => {
  buildPage();
  setDrawer('renderJournal', renderJournal);
});

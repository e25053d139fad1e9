import test from 'node:test';
import assert from 'node:assert/strict';
import {
  classifyToast, journalToast, createLxLog, makeJournalEntry, selectJournal,
  addHistEntry, eventHistText, histBadge, journalStyle, journalTime, HIST_MAX,
} from './journal.js';
import { frDateTime } from './date-text.js';

const NOW = new Date(2025, 2, 14, 9, 5); // 14 March 2025, 09:05 local

test('toast texts are journaled by their wording, first matching rule wins', () => {
  const create = { type: 'create', title: 'Création' };
  const edit = { type: 'edit', title: 'Modification' };
  const del = { type: 'delete', title: 'Suppression' };
  const imp = { type: 'import', title: 'Import' };
  const cases = [
    ['Contrat cree', create],
    ['Societe creee', create],
    ['Profil créé', create],
    ['Litige mis a jour', edit],
    ['Societe mise a jour', edit],
    ['Paramètres mis à jour', edit],
    ['Modifications enregistrées', edit],
    ['Profil "Paul" supprimé', del],
    ['Donnees reinitialisees', del],
    ['Impossible de supprimer le dernier profil', del],
    ['12 litiges importés', imp],
    ['IMPORT terminé', imp],
    ['Contrats importés et créés', create], // creation is checked before import
    ['Evenement ajoute', null],
    ['Note enregistrée', null],
    ['Journal vidé', null],
    ['', null],
  ];
  for (const [message, expected] of cases) assert.deepEqual(classifyToast(message), expected, message);
});

test('a journaled toast logs its own text once; others log nothing', () => {
  const calls = [];
  const lxLog = (...args) => calls.push(args);
  assert.equal(journalToast('Contrat cree', lxLog), true);
  assert.equal(journalToast('Evenement ajoute', lxLog), false);
  assert.deepEqual(calls, [['create', 'Création', 'Contrat cree']]);
});

test('_lxLog appends to the journal it creates on first use, cuts the text, then saves', () => {
  const db = { soc: [] };
  let saves = 0;
  const lxLog = createLxLog({ getDb: () => db, persist: () => { saves += 1; }, now: () => NOW });
  lxLog('create', 'Création', 'Contrat cree');
  lxLog('edit', 'Modification', 'x'.repeat(250));
  lxLog('import', 'Import');
  assert.equal(saves, 3);
  assert.deepEqual(db._journal[0], { type: 'create', icon: '', title: 'Création', desc: 'Contrat cree', time: NOW.toISOString() });
  assert.equal(db._journal[1].desc.length, 200);
  assert.equal(db._journal[2].desc, '');
});

function journalOf(count) {
  return Array.from({ length: count }, (_, i) =>
    makeJournalEntry(i % 2 ? 'edit' : 'create', i % 2 ? 'Modification' : 'Création', `Entrée ${i}`, NOW));
}

test('journal page selection: newest first, at most 50, search on title and text, type filter', () => {
  const entries = journalOf(60);
  const descs = (list) => list.map((e) => e.desc);
  const cases = [
    ['all, 50 newest', {}, 50, 'Entrée 59', 'Entrée 10'],
    ['search on the description', { search: 'entrée 5' }, 11, 'Entrée 59', 'Entrée 5'],
    ['search on the title, any case', { search: 'MODIF' }, 30, 'Entrée 59', 'Entrée 1'],
    ['search across title and text', { search: 'création entrée 4' }, 6, 'Entrée 48', 'Entrée 4'],
    ['type filter', { type: 'create' }, 30, 'Entrée 58', 'Entrée 0'],
    ['type and search', { type: 'create', search: 'entrée 5' }, 5, 'Entrée 58', 'Entrée 50'],
    ['nothing found', { search: 'absent' }, 0],
  ];
  for (const [label, query, count, first, last] of cases) {
    const shown = descs(selectJournal(entries, query));
    assert.equal(shown.length, count, label);
    if (count) assert.deepEqual([shown[0], shown.at(-1)], [first, last], label);
  }
  assert.deepEqual(selectJournal(undefined, {}), []);
});

test('journal entries show their type style and local time', () => {
  assert.deepEqual(journalStyle('create'), { icon: 'plus', tint: 'green' });
  assert.deepEqual(journalStyle('delete'), { icon: '', tint: 'red' });
  assert.equal(journalStyle('autre').icon, 'document');
  assert.equal(frDateTime(NOW), '14/03/2025 09:05');
  assert.equal(journalTime(NOW.toISOString()), '14/03/2025 09:05');
  assert.equal(journalTime('pas une date'), 'pas une date');
});

test('dispute history keeps the 50 newest entries, newest first', () => {
  const lit = { ref: 'LIT-0001' };
  for (let i = 1; i <= 51; i++) addHistEntry(lit, `Fiche consultee ${i}`, i === 51 ? 'add' : undefined, NOW);
  assert.equal(lit.hist.length, HIST_MAX);
  assert.deepEqual(lit.hist[0], { date: '14/03/2025 09:05', txt: 'Fiche consultee 51', type: 'add' });
  assert.equal(lit.hist[1].type, 'info');
  assert.equal(lit.hist.at(-1).txt, 'Fiche consultee 2');
});

test('history badges by type, missing or unknown read as information', () => {
  const cases = [['add', 'Ajout', 'bg'], ['edit', 'Modif', 'bb'], ['del', 'Suppr', 'br'], ['info', 'Info', 'bx'], [undefined, 'Info', 'bx'], ['x', 'Info', 'bx']];
  for (const [type, label, tone] of cases) assert.deepEqual(histBadge(type), { label, tone }, String(type));
});

test('history text of an event: its type and date, "sans type" when an import left none', () => {
  const cases = [
    [{ type: 'Audience', date: '2026-03-15' }, 'Evenement supprime : Audience (2026-03-15)'],
    [{ type: 'Jugement', date: '' }, 'Evenement supprime : Jugement'],
    [{ date: '2024-03-05' }, 'Evenement supprime : sans type (2024-03-05)'],
    [{ type: '  ', desc: 'x' }, 'Evenement supprime : sans type'],
    [{ type: null }, 'Evenement supprime : sans type'],
  ];
  for (const [event, text] of cases) assert.equal(eventHistText('Evenement supprime : ', event), text);
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { linkGroups, makeNote, recentNotes } from './quick-notes.js';

const NOW = new Date(2026, 2, 5, 9, 7, 3);

test('link choices: disputes then contracts, by position, reference and first 30 characters', () => {
  const db = {
    lit: [{ ref: 'LIT-0001', obj: 'Rupture brutale des relations commerciales établies' }, { ref: 'LIT-0002', obj: 'Créance' }],
    ctr: [{ ref: 'CTR-0007', titre: 'Bail' }],
  };
  assert.deepEqual(linkGroups(db), [
    { label: 'Litiges', choices: [
      { value: 'lit:0', label: 'LIT-0001 — Rupture brutale des relations ' },
      { value: 'lit:1', label: 'LIT-0002 — Créance' }] },
    { label: 'Contrats', choices: [{ value: 'ctr:0', label: 'CTR-0007 — Bail' }] },
  ]);
  assert.deepEqual(linkGroups({}), [{ label: 'Litiges', choices: [] }, { label: 'Contrats', choices: [] }]);
});

test('a note keeps the link label of its moment; its journal entry carries 100 characters', () => {
  const text = 'é'.repeat(120);
  const { note, entry } = makeNote(text, { value: 'lit:1', label: 'LIT-0002 — Créance' }, NOW);
  assert.deepEqual(note, { text, link: 'LIT-0002 — Créance', linkRef: 'lit:1', time: '05/03/2026 09:07:03', type: 'note' });
  assert.equal(entry.type, 'note');
  assert.equal(entry.title, 'Note ajoutée');
  assert.equal(entry.desc, 'é'.repeat(100));
  assert.equal(entry.link, 'LIT-0002 — Créance');
  assert.equal(entry.time, NOW.toISOString());
  assert.equal(makeNote('x', { value: '', label: '— Sans lien —' }, NOW).note.link, '');
  assert.equal(makeNote('x', { value: 'general', label: 'Note générale' }, NOW).note.link, 'Note générale');
});

test('recent list: the five latest, newest first, cut at 80 characters', () => {
  const notes = Array.from({ length: 6 }, (_, i) => ({ text: `note ${i + 1}` }));
  notes[5].text = 'a'.repeat(81);
  const recent = recentNotes(notes);
  assert.deepEqual(recent.map((n) => n.excerpt), [`${'a'.repeat(80)}…`, 'note 5', 'note 4', 'note 3', 'note 2']);
  assert.equal(recentNotes(notes.slice(0, 1).map(() => ({ text: 'b'.repeat(80) })))[0].excerpt, 'b'.repeat(80));
  assert.deepEqual(recentNotes(undefined), []);
});

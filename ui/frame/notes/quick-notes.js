// Quick notes: link choices, the note and its journal entry, the recent list. No DOM.
import { makeJournalEntry } from '../../records/journal.js';
import { frDateTime, twoDigits } from '../../records/date-text.js';

export const RECENT_COUNT = 5;
const EXCERPT = 80;
const JOURNAL_EXCERPT = 100;
const LABEL_CUT = 30;

/** Picker groups after the two fixed choices: disputes then contracts, in collection order. */
export function linkGroups(db) {
  const choices = (list, prefix, field) => (Array.isArray(list) ? list : []).map((record, i) => ({
    value: `${prefix}:${i}`,
    label: `${record?.ref ?? ''} — ${String(record?.[field] ?? '').slice(0, LABEL_CUT)}`,
  }));
  return [
    { label: 'Litiges', choices: choices(db.lit, 'lit', 'obj') },
    { label: 'Contrats', choices: choices(db.ctr, 'ctr', 'titre') },
  ];
}

/** French local date and time of writing: "JJ/MM/AAAA HH:MM:SS". */
export function noteTime(date) {
  return `${frDateTime(date)}:${twoDigits(date.getSeconds())}`;
}

/**
 * The note and its journal entry for `text` (already trimmed) and the picker's
 * choice { value, label } ('' value: no link), written at `now`.
 */
export function makeNote(text, choice, now) {
  const link = choice.value ? choice.label : '';
  const note = { text, link, linkRef: choice.value, time: noteTime(now), type: 'note' };
  const entry = { ...makeJournalEntry('note', 'Note ajoutée', text.slice(0, JOURNAL_EXCERPT), now), link };
  return { note, entry };
}

/** The five latest notes, newest first, each with its shown excerpt. */
export function recentNotes(notes) {
  const list = Array.isArray(notes) ? notes : [];
  return list.slice(-RECENT_COUNT).reverse().map((note) => {
    const text = String(note?.text ?? '');
    return { ...note, excerpt: text.length > EXCERPT ? `${text.slice(0, EXCERPT)}…` : text };
  });
}

// Activity journal and dispute history: entry making, toast classification and
// the journal page's selection. Drawing is left to the pages.
import { frDateTime } from './date-text.js';

/** Journal entry types in filter order: filter label, logger title, icon and tint of the icon box. */
export const JOURNAL_TYPES = Object.freeze([
  Object.freeze({ type: 'note', label: 'Notes', title: 'Note ajoutée', icon: 'document', tint: 'accent' }),
  Object.freeze({ type: 'create', label: 'Créations', title: 'Création', icon: 'plus', tint: 'green' }),
  Object.freeze({ type: 'edit', label: 'Modifications', title: 'Modification', icon: 'pencil', tint: 'blue' }),
  Object.freeze({ type: 'delete', label: 'Suppressions', title: 'Suppression', icon: '', tint: 'red' }),
  Object.freeze({ type: 'import', label: 'Imports', title: 'Import', icon: '', tint: 'grey' }),
]);

const UNKNOWN_TYPE_STYLE = Object.freeze({ icon: 'document', tint: 'grey' });

/** Icon name ('plus', 'pencil', 'document' or '' for none) and tint of an entry's icon box. */
export function journalStyle(type) {
  const known = JOURNAL_TYPES.find((t) => t.type === type);
  return known ? { icon: known.icon, tint: known.tint } : UNKNOWN_TYPE_STYLE;
}

export const JOURNAL_DESC_MAX = 200;

/** A journal entry; the icon is drawn from the type, so none is stored. `author`: who made it, on a shared profile. */
export function makeJournalEntry(type, title, desc, now, author = null) {
  return {
    type,
    icon: '',
    title: String(title ?? ''),
    desc: String(desc ?? '').slice(0, JOURNAL_DESC_MAX),
    time: now.toISOString(),
    ...(author ? { author } : {}),
  };
}

/**
 * Builds `_lxLog(type, title, desc)`: appends an entry to the active database's
 * journal (created on first use), then saves.
 * `getDb()` returns the active `DB`, `persist()` saves it, `now()` gives the moment,
 * `author()` who signs it (null: nobody, as on a local profile).
 */
export function createLxLog({ getDb, persist, now, author = () => null }) {
  return function _lxLog(type, title, desc) {
    const db = getDb();
    if (!Array.isArray(db._journal)) db._journal = [];
    const entry = makeJournalEntry(type, title, desc, now(), author());
    db._journal.push(entry);
    persist();
    return entry;
  };
}

// Checked in this order; the first rule whose words occur decides.
const TOAST_RULES = [
  { words: ['cree', 'créé', 'creee'], type: 'create', title: 'Création' },
  { words: ['mise a jour', 'mis a jour', 'mis à jour', 'modif'], type: 'edit', title: 'Modification' },
  { words: ['supprim', 'reinitial'], type: 'delete', title: 'Suppression' },
  { words: ['import'], type: 'import', title: 'Import' },
];

/** Journal type and title a toast message announces, or null when it is not journaled. */
export function classifyToast(message) {
  const text = String(message ?? '').toLowerCase();
  const rule = TOAST_RULES.find((r) => r.words.some((w) => text.includes(w)));
  return rule ? { type: rule.type, title: rule.title } : null;
}

/** Journals a toast message through `lxLog` when its wording announces a change; returns whether it did. */
export function journalToast(message, lxLog) {
  const kind = classifyToast(message);
  if (!kind) return false;
  lxLog(kind.type, kind.title, String(message ?? ''));
  return true;
}

export const JOURNAL_PAGE_SIZE = 50;

/**
 * Entries the journal page shows: newest first, whose "title desc" contains the
 * search text (case ignored), of the chosen type ('' for all), at most 50.
 */
export function selectJournal(entries, { search = '', type = '' } = {}, limit = JOURNAL_PAGE_SIZE) {
  const needle = String(search).toLowerCase();
  const picked = [];
  const list = Array.isArray(entries) ? entries : [];
  for (let i = list.length - 1; i >= 0 && picked.length < limit; i--) {
    const entry = list[i];
    if (!entry) continue;
    if (type && entry.type !== type) continue;
    const text = `${entry.title ?? ''} ${entry.desc ?? ''}`.toLowerCase();
    if (text.includes(needle)) picked.push(entry);
  }
  return picked;
}

/** Shown time of a journal entry; a time that cannot be read is shown as stored. */
export function journalTime(iso) {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? String(iso ?? '') : frDateTime(date);
}

export const HIST_MAX = 50;

const HIST_BADGES = Object.freeze({
  add: Object.freeze({ label: 'Ajout', tone: 'bg' }),
  edit: Object.freeze({ label: 'Modif', tone: 'bb' }),
  del: Object.freeze({ label: 'Suppr', tone: 'br' }),
  info: Object.freeze({ label: 'Info', tone: 'bx' }),
});

/** Badge label and tone of a history entry type; missing or unknown reads as "info". */
export function histBadge(type) {
  return HIST_BADGES[type] ?? HIST_BADGES.info;
}

/**
 * History text of an event: `prefix` + its type, and " (date)" when dated. An
 * imported event may have no type: it reads "sans type".
 */
export function eventHistText(prefix, event) {
  const type = String(event?.type ?? '').trim() || 'sans type';
  return `${prefix}${type}${event?.date ? ` (${event.date})` : ''}`;
}

/** Puts a history entry at the front of a dispute's history, keeping the 50 newest; `author` signs it on a shared profile. */
export function addHistEntry(lit, txt, type, now, author = null) {
  if (!Array.isArray(lit.hist)) lit.hist = [];
  const entry = { date: frDateTime(now), txt: String(txt ?? ''), type: type || 'info', ...(author ? { author } : {}) };
  lit.hist.unshift(entry);
  if (lit.hist.length > HIST_MAX) lit.hist.length = HIST_MAX;
  return entry;
}

// The JSON backup of a profile: what an export writes, how a chosen file becomes the
// pending import (a backup as is, or a flat file of records turned into one), and the
// DB and CNT a confirmed import installs. No DOM: the page only draws and asks.
import { COLLECTIONS, KINDS, counterFloor, isCounter } from '../records/model.js';

export const TEXTS = Object.freeze({
  exported: 'Sauvegarde JSON exportee avec succes',
  exportFailed: 'Erreur export JSON',
  jsonRequired: 'Fichier .json requis',
  readFailed: 'Erreur de lecture du fichier',
  invalidPrefix: 'JSON invalide : ',
  missingDb: 'Clé "db" manquante',
  resetAsk: 'Reinitialiser TOUTES les donnees ? Cette action est irreversible.',
  resetAskAgain: 'Confirmez-vous la reinitialisation complete ?',
  resetDone: 'Donnees reinitialisees',
});

const IMPORT_DEFAULT_CNT = Object.freeze({ s: 1, c: 1, l: 100, k: 1 });
const RESET_CNT = Object.freeze({ s: 1, c: 1, l: 1, k: 1 });
// An empty flat list of disputes starts the numbering at 100, as imported files expect.
const FLAT_EMPTY_NEXT = Object.freeze({ soc: 1, ctr: 1, lit: 100, cons: 1 });

const isPlainObject = (v) => typeof v === 'object' && v !== null && !Array.isArray(v);

/** The serialised backup: {db, cnt, exported} with two-space indentation. */
export function backupText(db, cnt, nowMs) {
  return JSON.stringify({ db, cnt, exported: new Date(nowMs).toISOString() }, null, 2);
}

/** "lx-backup-" + the UTC date + ".json". */
export function backupFileName(nowMs) {
  return `lx-backup-${new Date(nowMs).toISOString().slice(0, 10)}.json`;
}

export const isJsonFileName = (name) => /\.json$/i.test(String(name ?? ''));

/** The number of a reference: all its digits taken together (LIT-2024-007 → 2024007), 0 without any. */
export function refDigits(ref) {
  const digits = String(ref ?? '').replace(/\D/g, '');
  return digits ? Number(digits) : 0;
}

function listMember(payload, name) {
  const value = payload[name];
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value)) throw new Error(`Clé "${name}" : liste attendue`);
  return value;
}

// A loop, not a spread into Math.max: a flat file may hold hundreds of thousands of
// records. Numbers too long to count exactly are passed over; taking a reference
// still never repeats one of them.
function nextAfter(records, kind) {
  if (!records.length) return FLAT_EMPTY_NEXT[kind];
  let highest = 0;
  for (const record of records) {
    const n = refDigits(record?.ref);
    if (n > highest && Number.isSafeInteger(n + 1)) highest = n;
  }
  return highest + 1;
}

function backupFromFlat(payload) {
  const db = {
    soc: listMember(payload, 'soc'),
    ctr: listMember(payload, 'ctr'),
    lit: listMember(payload, 'lit'),
    cons: listMember(payload, 'cons'),
    journal: listMember(payload, 'journal'),
    notes: listMember(payload, 'notes'),
  };
  return { db, cnt: { s: nextAfter(db.soc, 'soc'), c: nextAfter(db.ctr, 'ctr'), l: nextAfter(db.lit, 'lit'), k: nextAfter(db.cons, 'cons') } };
}

const isFlat = (payload) => ['soc', 'ctr', 'lit'].some((name) => payload[name] !== undefined);

/**
 * The backup a parsed file stands for, ready to be confirmed; throws an Error whose
 * message completes "JSON invalide : " when the file cannot be read as one.
 */
export function prepareImport(payload) {
  if (!isPlainObject(payload)) throw new Error(TEXTS.missingDb);
  if (isFlat(payload)) return backupFromFlat(payload);
  if (payload.db === undefined) throw new Error(TEXTS.missingDb);
  // Pages walk these lists: anything else in their place would break every drawing.
  const db = payload.db;
  if (!isPlainObject(db) || COLLECTIONS.some((kind) => db[kind] !== undefined && db[kind] !== null && !Array.isArray(db[kind]))) {
    throw new Error('Clé "db" : base de données attendue');
  }
  return { db, cnt: payload.cnt };
}

const countOf = (db, kind) => (Array.isArray(db?.[kind]) ? db[kind].length : 0);

export function importSummary(backup, fileName) {
  const { db } = backup;
  return `📂 ${fileName || 'fichier'} — ${countOf(db, 'soc')} société(s), ${countOf(db, 'ctr')} contrat(s), `
    + `${countOf(db, 'lit')} litige(s). Les données actuelles seront remplacées.`;
}

export function importDoneText(db) {
  return `✓ Import réussi — ${countOf(db, 'soc')} soc · ${countOf(db, 'ctr')} ctr · ${countOf(db, 'lit')} lit`;
}

/**
 * The DB and CNT a confirmed import installs: every member of the backup's db kept,
 * the four collections present; each counter as given, or its default when missing or
 * not a positive whole number, raised past the highest reference the program made in
 * that collection so no such reference is given twice.
 */
export function importedState(backup) {
  const db = { ...backup.db };
  for (const kind of COLLECTIONS) if (!Array.isArray(db[kind])) db[kind] = [];
  const given = isPlainObject(backup.cnt) ? backup.cnt : {};
  const cnt = {};
  for (const kind of COLLECTIONS) {
    const member = KINDS[kind].counter;
    cnt[member] = isCounter(given[member]) ? given[member] : Math.max(IMPORT_DEFAULT_CNT[member], counterFloor(db, kind));
  }
  return { db, cnt };
}

/** The DB and CNT of a reset: four empty collections (notes and journal dropped), counters at 1. */
export function resetState() {
  return { db: Object.fromEntries(COLLECTIONS.map((kind) => [kind, []])), cnt: { ...RESET_CNT } };
}

// What an import file adds: its kind, decided from the column names, and one record per
// row with the defaults and generated references of each kind. No DOM.
import { readNoticePeriodText, readTacitRenewal } from '../../deadlines/notice.js';
import { COMPANY_SCHEMA, CONTRACT_SCHEMA, DISPUTE_SCHEMA, viewEntries } from '../../records/schema/index.js';

export const IMPORT_TEXTS = Object.freeze({
  empty: 'CSV vide.',
  unknown: 'Structure non reconnue. Colonnes attendues : obj/adv, titre/type, ou nom/forme.',
  errorPrefix: 'Erreur : ',
  tooLarge: (mb) => `Fichier trop volumineux (plus de ${mb} Mo) : le fichier n'a pas été importé.`,
  notSaved: "Erreur : l'enregistrement a échoué, aucune ligne n'a été importée. Vos données sont inchangées.",
  reading: 'Lecture du fichier…',
  progress: (percent) => `Lecture du fichier… ${percent} %`,
  saving: (count) => `Enregistrement de ${count} lignes…`,
});

const DONE_SUFFIX = Object.freeze({ lit: ' litiges importés', ctr: ' contrats importés', soc: ' sociétés importées' });

/** "12 litiges importés" and the like. */
export const importedText = (count, kind) => `${count}${DONE_SUFFIX[kind]}`;

const RAGGED_SHOWN = 5;

/** The warning for rows whose number of values differs from the header's, or '' when none. */
export function raggedText(lines) {
  if (!lines.length) return '';
  const shown = lines.slice(0, RAGGED_SHOWN).join(', ') + (lines.length > RAGGED_SHOWN ? '…' : '');
  const which = lines.length === 1 ? `La ligne ${shown} n'a` : `${lines.length} lignes (${shown}) n'ont`;
  return `Attention : ${which} pas le même nombre de valeurs que l'en-tête ; valeurs manquantes laissées vides, valeurs en trop ignorées. Vérifiez ces lignes.`;
}

/** The collection a file's rows go to ("lit", "ctr", "soc"), or null when the names say none. */
export function csvKind(names) {
  if (names.includes('obj') || names.includes('adv')) return 'lit';
  if (names.includes('titre')) return 'ctr';
  if (names.includes('nom')) return 'soc';
  return null;
}

const splitTags = (text) => (text ? String(text).split(';').map((t) => t.trim()).filter(Boolean) : []);

const value = (row, name) => row[name] ?? '';

// Columns read by the field's type: { value } (undefined: the field is left out) or { error }
// for a value that cannot be read. Other columns take the text as written, or the
// field's `emptyAs` when it is empty.
const READERS = {
  tags: (text) => ({ value: splitTags(text) }),
  yesNo: (text) => {
    const { renewal, error } = readTacitRenewal(text);
    return error ? { error } : { value: renewal };
  },
  noticePeriod: (text) => {
    const { period, error } = readNoticePeriodText(text);
    return error ? { error } : { value: period ?? undefined };
  },
};

// Types whose field an imported record carries only when the file gives a value.
const OPTIONAL = new Set(['yesNo', 'noticePeriod']);

/**
 * How a kind's records are made from file rows: the fields of its schema's "import" view
 * (the reference apart, which importRecords gives), and a blank record in the shape every
 * imported record has, so that thousands of records copy one shape instead of each
 * growing field by field.
 */
function importShape(schema) {
  const fields = viewEntries(schema, 'import').filter((f) => f.name !== 'ref');
  const plain = fields.filter((f) => !READERS[f.type]).map((f) => [f.name, f.emptyAs ?? '']);
  const read = fields.filter((f) => READERS[f.type]);
  // made at once: an object grown key by key past a dozen keys becomes slow to copy
  const blank = Object.fromEntries(['ref', ...fields.filter((f) => !OPTIONAL.has(f.type)).map((f) => f.name), ...Object.keys(schema.importFixed)]
    .map((name) => [name, '']));
  return { plain, read, blank, fixed: Object.entries(schema.importFixed) };
}

// Per kind: its counter, the prefix of the references it makes, and how its records are made.
const KIND_RULES = Object.freeze({
  lit: { counter: 'l', prefix: 'LTG-IMP-', shape: importShape(DISPUTE_SCHEMA) },
  ctr: { counter: 'c', prefix: 'CTR-IMP-', shape: importShape(CONTRACT_SCHEMA) },
  soc: { counter: 's', prefix: 'SOC-IMP-', shape: importShape(COMPANY_SCHEMA) },
});

/** One record from a file row; a value that cannot be read is left out and its message kept in `problems`. */
function buildRecord({ plain, read, blank, fixed }, row, ref, problems) {
  const record = { ...blank };
  record.ref = ref;
  for (const [name, emptyAs] of plain) record[name] = value(row, name) || emptyAs;
  for (const field of read) {
    const { value: given, error } = READERS[field.type](row[field.name]);
    if (error) problems.push(error);
    else if (given !== undefined) record[field.name] = given;
  }
  for (const [name, kept] of fixed) record[name] = Array.isArray(kept) ? [] : kept;
  return record;
}

/**
 * The records `rows` add to collection `kind`, in file order, the counters after them,
 * and `refused`: { line, message } for each value left out (`lines`: the file line of each row).
 * `cnt` is left as it is: nothing changes until the caller installs both.
 */
export function importRecords(kind, rows, cnt, lines = []) {
  const rule = KIND_RULES[kind];
  const next = { ...cnt };
  const refused = [];
  const records = rows.map((row, n) => {
    let ref = value(row, 'ref');
    if (!ref) {
      next[rule.counter] += 1;
      ref = rule.prefix + next[rule.counter];
    }
    const problems = [];
    const record = buildRecord(rule.shape, row, ref, problems);
    for (const message of problems) refused.push({ line: lines[n] ?? n + 2, message });
    return record;
  });
  return { records, cnt: next, refused };
}

/** The warning for values left out of imported records, or '' when none. */
export function refusedText(refused) {
  if (!refused.length) return '';
  const shown = refused.slice(0, RAGGED_SHOWN).map(({ line, message }) => `ligne ${line} : ${message}`);
  const more = refused.length > RAGGED_SHOWN ? ` (et ${refused.length - RAGGED_SHOWN} autres)` : '';
  // each message ends with its own full stop
  return `Valeurs non importées, enregistrements importés sans elles — ${shown.join(' ; ')}${more}`;
}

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

// A column's reading by the field's type: { value } (undefined: the field is left out)
// or { error } for a value that cannot be read. Other fields take the text as written,
// or the field's import default when it is empty.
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

const readColumn = (field, row) => READERS[field.type]?.(row[field.name]) ?? { value: value(row, field.name) || (field.emptyAs ?? '') };

// Per kind: its counter, the prefix of the references it makes, and the fields the file gives.
const KIND_RULES = Object.freeze({
  lit: { counter: 'l', prefix: 'LTG-IMP-', schema: DISPUTE_SCHEMA },
  ctr: { counter: 'c', prefix: 'CTR-IMP-', schema: CONTRACT_SCHEMA },
  soc: { counter: 's', prefix: 'SOC-IMP-', schema: COMPANY_SCHEMA },
});

// The fields each kind reads from a file: its schema's "import" view without the
// reference, which importRecords gives.
const IMPORTED = new Map(Object.values(KIND_RULES).map(({ schema }) => [schema, viewEntries(schema, 'import').filter((f) => f.name !== 'ref')]));

/** One record of `schema` from a file row; a value that cannot be read is left out and its message kept in `problems`. */
function buildRecord(schema, row, ref, problems) {
  const record = { ref };
  for (const field of IMPORTED.get(schema)) {
    const { value: read, error } = readColumn(field, row);
    if (error) problems.push(error);
    else if (read !== undefined) record[field.name] = read;
  }
  for (const [name, fixed] of Object.entries(schema.importFixed)) record[name] = Array.isArray(fixed) ? [] : fixed;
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
    const record = buildRecord(rule.schema, row, ref, problems);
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

// What an import file adds: its kind, decided from the column names, and one record per
// row with the defaults and generated references of each kind. No DOM.
import { readNoticePeriodText, readTacitRenewal } from '../../deadlines/notice.js';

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
const orDefault = (row, name, fallback) => value(row, name) || fallback;

// Records are written out field by field: one shape per kind, quick to make by the thousand.
const KIND_RULES = Object.freeze({
  lit: {
    counter: 'l',
    prefix: 'LTG-IMP-',
    build: (row, ref) => ({
      ref,
      obj: value(row, 'obj'),
      adv: value(row, 'adv'),
      jur: value(row, 'jur'),
      ctr: value(row, 'ctr'),
      risque: value(row, 'risque'),
      date: value(row, 'date'),
      honoraires: value(row, 'honoraires'),
      notes: value(row, 'notes'),
      tags: splitTags(row.tags),
      niv: orDefault(row, 'niv', 'Modere'),
      stat: orDefault(row, 'stat', 'Actif'),
      aud: '',
      rg: '',
      analyse: '',
      events: [],
      checks: [],
    }),
  },
  ctr: {
    counter: 'c',
    prefix: 'CTR-IMP-',
    build: (row, ref) => ({
      ref,
      titre: value(row, 'titre'),
      type: value(row, 'type'),
      partie: value(row, 'partie'),
      soc: value(row, 'soc'),
      debut: value(row, 'debut'),
      fin: value(row, 'fin'),
      val: value(row, 'val'),
      notes: value(row, 'notes'),
      stat: orDefault(row, 'stat', 'En cours'),
      tags: splitTags(row.tags),
    }),
    refine: addNotice,
  },
  soc: {
    counter: 's',
    prefix: 'SOC-IMP-',
    build: (row, ref) => ({
      ref,
      nom: value(row, 'nom'),
      siren: value(row, 'siren'),
      forme: orDefault(row, 'forme', 'SAS'),
      pays: orDefault(row, 'pays', 'France'),
      stat: orDefault(row, 'stat', 'Active'),
      tags: [],
      notes: '',
    }),
  },
});

// The optional notice columns of a contract: a value that cannot be read is left out
// of the record and its message returned. Files without these columns add nothing.
function addNotice(row, record) {
  const problems = [];
  const renewal = readTacitRenewal(row.tacitRenewal);
  if (renewal.error) problems.push(renewal.error);
  else if (renewal.renewal !== undefined) record.tacitRenewal = renewal.renewal;
  const notice = readNoticePeriodText(row.noticePeriod);
  if (notice.error) problems.push(notice.error);
  else if (notice.period) record.noticePeriod = notice.period;
  return problems;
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
    const record = rule.build(row, ref);
    for (const message of rule.refine?.(row, record) ?? []) refused.push({ line: lines[n] ?? n + 2, message });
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

// What an import file adds: its kind, decided from the column names, and one record per
// row with the defaults and generated references of each kind. No DOM.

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

const splitTags = (value) => String(value ?? '').split(';').map((t) => t.trim()).filter(Boolean);

const value = (row, name) => row[name] ?? '';
const orDefault = (row, name, fallback) => value(row, name) || fallback;
const pick = (row, names) => Object.fromEntries(names.map((name) => [name, value(row, name)]));

const KIND_RULES = Object.freeze({
  lit: {
    counter: 'l',
    prefix: 'LTG-IMP-',
    build: (row) => ({
      ...pick(row, ['obj', 'adv', 'jur', 'ctr', 'risque', 'date', 'honoraires', 'notes']),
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
    build: (row) => ({
      ...pick(row, ['titre', 'type', 'partie', 'soc', 'debut', 'fin', 'val', 'notes']),
      stat: orDefault(row, 'stat', 'En cours'),
      tags: splitTags(row.tags),
    }),
  },
  soc: {
    counter: 's',
    prefix: 'SOC-IMP-',
    build: (row) => ({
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

/**
 * The records `rows` add to collection `kind`, in file order, and the counters after them.
 * `cnt` is left as it is: nothing changes until the caller installs both.
 */
export function importRecords(kind, rows, cnt) {
  const rule = KIND_RULES[kind];
  const next = { ...cnt };
  const records = rows.map((row) => {
    let ref = value(row, 'ref');
    if (!ref) {
      next[rule.counter] += 1;
      ref = rule.prefix + next[rule.counter];
    }
    return { ref, ...rule.build(row) };
  });
  return { records, cnt: next };
}

// The six prompts of the two CSV tiles: reformatting a CSV, and extracting a CSV from an
// Excel workbook, for companies, contracts and disputes. No DOM.
import {
  AMOUNT_RULES, CSV_FORMAT_RULES, CTR_MAPPING, CTR_STATES, CTR_TYPES_SHORT, DATE_RULES, JURISDICTIONS_SHORT, LEVELS, LEVEL_RULE,
  LIT_MAPPING, LIT_STATES_SHORT, PRESCRIPTION_TYPES, SOC_MAPPING, SOC_STATES, prompt, section,
} from './prompt-parts.js';
import { COMPANY_SCHEMA, CONTRACT_SCHEMA, DISPUTE_SCHEMA, viewNames } from '../../records/schema/index.js';

const SCHEMAS_BY_KIND = Object.freeze({ soc: COMPANY_SCHEMA, ctr: CONTRACT_SCHEMA, lit: DISPUTE_SCHEMA });
const COLUMNS = Object.freeze(Object.fromEntries(Object.entries(SCHEMAS_BY_KIND).map(([kind, schema]) => [kind, viewNames(schema, 'promptCsv')])));

/** The header each prompt demands: the columns the import reads, named as stored. */
export const CSV_HEADERS = Object.freeze(Object.fromEntries(Object.entries(COLUMNS).map(([kind, names]) => [kind, names.join(';')])));

// Example rows by field; a value holding ";" goes between double quotes, as the format rules ask.
const EXAMPLE_RECORDS = Object.freeze({
  soc: [
    { ref: 'SOC-001', nom: 'ALPHA INDUSTRIES SAS', forme: 'SAS', siren: '552100554', pays: 'France', tags: 'filiale,industrie', stat: 'Active' },
    { ref: 'SOC-002', nom: 'BETA LOGISTIQUE SARL', forme: 'SARL', pays: 'France', stat: 'En sommeil' },
    { ref: 'SOC-003', nom: 'GAMMA HOLDING GMBH', forme: 'GMBH', pays: 'Allemagne', tags: 'holding', stat: 'Active' },
  ],
  ctr: [
    { ref: 'CTR-001', titre: 'Contrat de fourniture de pièces', type: 'Fourniture', partie: 'Métaux du Rhône', debut: '2023-01-15', fin: '2026-01-14', val: '250000', stat: 'En cours' },
    { ref: 'CTR-002', titre: 'Bail du siège social', type: 'Bail commercial', partie: 'SCI Les Terreaux', debut: '2019-07-01', fin: '2028-06-30', val: '96000', stat: 'En cours' },
    { ref: 'CTR-003', titre: 'Maintenance; hotline et mises à jour', type: 'Prestation de services', partie: 'Infogérance Sud', debut: '2021-03-01', fin: '2024-02-29', val: '18000', stat: 'Expiré' },
  ],
  lit: [
    { ref: 'LTG-001', obj: 'Livraison non conforme', adv: 'Métaux du Rhône', jur: 'Tribunal de Commerce', risque: '85000', niv: 'Eleve', stat: 'Actif', date: '2024-02-12', date_dec: '2023-11-20', type_presc: 'NonConformite' },
    { ref: 'LTG-002', obj: 'Licenciement contesté', adv: 'M. Durand', jur: 'Conseil de Prud\'hommes', risque: '42000', niv: 'Modere', stat: 'En appel', date: '2023-05-03', type_presc: 'Social' },
    { ref: 'LTG-003', obj: 'Infiltrations après travaux', adv: 'BTP Construction', jur: 'Tribunal Judiciaire', risque: '180000', niv: 'Critique', stat: 'Expertise', date: '2022-09-30', date_dec: '2022-06-14', type_presc: 'GarantieDecennale' },
  ],
});

const cell = (value) => (String(value).includes(';') ? `"${value}"` : String(value));
const EXAMPLES = Object.freeze(Object.fromEntries(Object.entries(EXAMPLE_RECORDS).map(([kind, records]) =>
  [kind, records.map((record) => COLUMNS[kind].map((name) => cell(record[name] ?? '')).join(';'))])));

const WHAT = Object.freeze({ soc: 'des sociétés', ctr: 'des contrats', lit: 'des litiges' });
const ROLE = Object.freeze({
  soc: 'Tu es un expert en structuration de données et en droit des sociétés.',
  ctr: 'Tu es un expert en droit des contrats et en structuration de données.',
  lit: 'Tu es un expert en contentieux et en procédure française.',
});

const VALUES = Object.freeze({
  soc: [`- stat : ${SOC_STATES.join(', ')}.`, '- forme en majuscules ; pays "France" par défaut ; nom en MAJUSCULES.'],
  ctr: [`- type : ${CTR_TYPES_SHORT.join(', ')}.`, `- stat : ${CTR_STATES.join(', ')}.`],
  lit: [`- jur : ${JURISDICTIONS_SHORT.join(', ')}.`, `- stat : ${LIT_STATES_SHORT.join(', ')}.`, `- niv : ${LEVELS.join(', ')}.`,
    LEVEL_RULE, '- type_presc :', ...PRESCRIPTION_TYPES.map((t) => `  ${t}`)],
});

const MAPPING = Object.freeze({ soc: SOC_MAPPING, ctr: CTR_MAPPING, lit: LIT_MAPPING });

const outputSections = (kind) => [
  section('FORMAT DE SORTIE', `En-tête obligatoire (première ligne) :\n${CSV_HEADERS[kind]}`),
  section('EXEMPLES', CSV_HEADERS[kind], ...EXAMPLES[kind]),
  section('VALEURS RECONNUES', ...VALUES[kind]),
];

const csvPrompt = (kind) => prompt([
  ROLE[kind],
  `Je vais te fournir un fichier CSV ${WHAT[kind].replace('des ', 'de ')} qui n'a pas le format attendu par mon logiciel de gestion juridique (colonnes, séparateur ou valeurs différentes). Ta mission : le transformer en un CSV prêt à l'import.`,
  ...outputSections(kind),
  section('RÈGLES DE MAPPING', ...MAPPING[kind]),
  section('DATES ET MONTANTS', ...DATE_RULES, ...AMOUNT_RULES),
  section('RÈGLES DE FORMAT CSV', ...CSV_FORMAT_RULES),
], 'Voici mon fichier :');

const excelPrompt = (kind) => prompt([
  'Tu es un expert en traitement de données Excel et en données juridiques.',
  `Je vais te fournir un fichier Excel (.xlsx) contenant ${WHAT[kind]}, avec des noms de colonnes quelconques. Ta mission : en extraire les données et produire un CSV prêt à l'import dans mon logiciel de gestion juridique.`,
  ...outputSections(kind),
  section('RECHERCHE DES COLONNES',
    '- Cherche les colonnes sans tenir compte des majuscules ni des accents, parmi les synonymes ci-dessous et leurs variantes (abréviations, anglais, pluriels).',
    ...MAPPING[kind],
    '- La référence (ref) n\'existe jamais dans la source : génère-la ("SOC-001", "CTR-001" ou "LTG-001", puis suite continue).'),
  section('FICHIERS DIFFICILES',
    '- Plusieurs feuilles : traite chaque feuille qui contient des données du bon type et rassemble-les.',
    '- Plusieurs lignes d\'en-tête : combine-les pour comprendre chaque colonne.',
    '- Ignore les lignes de total et de sous-total (reconnues par "Total", "Sous-total", "Somme").',
    '- Cellules fusionnées : reporte la valeur sur chaque ligne concernée.',
    '- Valeur manquante : laisse-la vide, ne l\'invente jamais.',
    '- Supprime les doublons.'),
  section('DATES ET MONTANTS', ...DATE_RULES,
    '- Un mois et une année seuls ("mars 2024") donnent le premier du mois (2024-03-01) ; une année seule donne le 1er janvier.',
    ...AMOUNT_RULES),
  section('RÈGLES DE FORMAT CSV', ...CSV_FORMAT_RULES),
], 'Voici mon fichier Excel :');

const byKind = (make) => Object.freeze(Object.fromEntries(['soc', 'ctr', 'lit'].map((kind) => [kind, make(kind)])));

export const CSV_PROMPTS = byKind(csvPrompt);
export const EXCEL_PROMPTS = byKind(excelPrompt);

// The six prompts of the two CSV tiles: reformatting a CSV, and extracting a CSV from an
// Excel workbook, for companies, contracts and disputes. No DOM.
import {
  AMOUNT_RULES, CSV_FORMAT_RULES, CTR_MAPPING, CTR_STATES, CTR_TYPES_SHORT, DATE_RULES, JURISDICTIONS_SHORT, LEVELS, LEVEL_RULE,
  LIT_MAPPING, LIT_STATES_SHORT, PRESCRIPTION_TYPES, SOC_MAPPING, SOC_STATES, prompt, section,
} from './prompt-parts.js';

export const CSV_HEADERS = Object.freeze({
  soc: 'ref;nom;forme;siren;pays;tags;stat',
  ctr: 'ref;titre;type;partie;debut;fin;val;stat',
  lit: 'ref;obj;adv;jur;risque;niv;stat;date;date_dec;type_presc',
});

const EXAMPLES = Object.freeze({
  soc: [
    'SOC-001;ALPHA INDUSTRIES SAS;SAS;552100554;France;filiale,industrie;Active',
    'SOC-002;BETA LOGISTIQUE SARL;SARL;;France;;En sommeil',
    'SOC-003;GAMMA HOLDING GMBH;GMBH;;Allemagne;holding;Active',
  ],
  ctr: [
    'CTR-001;Contrat de fourniture de pièces;Fourniture;Métaux du Rhône;2023-01-15;2026-01-14;250000;En cours',
    'CTR-002;Bail du siège social;Bail commercial;SCI Les Terreaux;2019-07-01;2028-06-30;96000;En cours',
    'CTR-003;"Maintenance; hotline et mises à jour";Prestation de services;Infogérance Sud;2021-03-01;2024-02-29;18000;Expiré',
  ],
  lit: [
    'LTG-001;Livraison non conforme;Métaux du Rhône;Tribunal de Commerce;85000;Eleve;Actif;2024-02-12;2023-11-20;NonConformite',
    'LTG-002;Licenciement contesté;M. Durand;Conseil de Prud\'hommes;42000;Modere;En appel;2023-05-03;;Social',
    'LTG-003;Infiltrations après travaux;BTP Construction;Tribunal Judiciaire;180000;Critique;Expertise;2022-09-30;2022-06-14;GarantieDecennale',
  ],
});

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

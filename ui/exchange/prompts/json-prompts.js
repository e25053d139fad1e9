// The four prompts of the JSON tile: companies, contracts, disputes, and all records
// in one flat file that the JSON import accepts as it is. No DOM.
import {
  AMOUNT_RULES, CONS_PRIORITIES, CONS_STATES, CTR_MAPPING, CTR_STATES, CTR_TYPES, CTR_TYPES_SHORT, DATE_RULES,
  EVENT_TYPES, JSON_ONLY, JURISDICTIONS, LEVELS, LEVEL_RULE, LIT_MAPPING, LIT_STATES, LIT_STATES_SHORT, NO_ESCAPED_BRACKETS,
  PRESCRIPTION_TYPES, SOC_MAPPING, SOC_STATES, prompt, section, valueList,
} from './prompt-parts.js';
import { COMPANY_SCHEMA, CONTRACT_SCHEMA, DISPUTE_SCHEMA, viewEntries } from '../../records/schema/index.js';

// A record as the prompts show it: every field of the kind's "promptJson" view, in that
// order, those not given empty ([] for tags).
const emptyOf = (field) => (field.type === 'tags' ? [] : '');
const inFieldOrder = (schema, values) => Object.fromEntries(viewEntries(schema, 'promptJson').map((f) => [f.name, values[f.name] ?? emptyOf(f)]));

const EXAMPLE_SOC = [
  inFieldOrder(COMPANY_SCHEMA, { ref: 'SOC-001', nom: 'ALPHA INDUSTRIES SAS', forme: 'SAS', siren: '552100554', pays: 'France', tags: ['filiale', 'industrie'], stat: 'Active' }),
  inFieldOrder(COMPANY_SCHEMA, { ref: 'SOC-002', nom: 'BETA LOGISTIQUE SARL', forme: 'SARL', pays: 'France', stat: 'En sommeil', notes: 'Reprise en 2021' }),
];
const EXAMPLE_CTR = [
  inFieldOrder(CONTRACT_SCHEMA, { ref: 'CTR-001', titre: 'Contrat de fourniture de pièces', type: 'Fourniture', partie: 'Métaux du Rhône', soc: 'SOC-001', debut: '2023-01-15', fin: '2026-01-14', val: '250000', stat: 'En cours', tags: ['fourniture'] }),
];
const EXAMPLE_EVENT = { id: 'ev-LTG-001-1', date: '2024-02-12', type: 'Assignation', desc: 'Assignation devant le Tribunal de Commerce', auteur: 'Import Excel' };
// a dispute's procedure follows its fields: its events, then the checklist and analysis, left empty
const LIT_PROCEDURE = { events: [EXAMPLE_EVENT], checks: [], analyse: '' };
const EXAMPLE_LIT = [
  { ...inFieldOrder(DISPUTE_SCHEMA, { ref: 'LTG-001', obj: 'Livraison non conforme de pièces', adv: 'Métaux du Rhône', jur: 'Tribunal de Commerce', ctr: 'CTR-001', tags: ['qualite'], risque: '85000', niv: 'Eleve', stat: 'Actif', date: '2024-02-12', aud: '2025-06-03', rg: '2024F01234', honoraires: '12000', date_dec: '2023-11-20', type_presc: 'NonConformite' }), ...LIT_PROCEDURE },
];
const EXAMPLE_CONS = [
  { ref: 'CONS-001', obj: 'Validité d\'une clause de non-concurrence', dem: 'Direction des achats', pri: 'Normale', tags: ['social'], date: '2024-03-01', stat: 'En attente', desc: '' },
];

const json = (value) => JSON.stringify(value, null, 2);
const fields = (example) => json(Object.fromEntries(Object.keys(example).map((k) => [k, Array.isArray(example[k]) ? [] : ''])));

// What each field of the expected object holds, as the prompt describes it; a field not
// described here: "AAAA-MM-JJ" for a date, [] for tags, else "".
const HINTS = Object.freeze({
  soc: { ref: 'SOC-001', nom: 'RAISON SOCIALE EN MAJUSCULES', forme: 'SAS', siren: '9 chiffres', pays: 'France', tags: ['tag1', 'tag2'], stat: SOC_STATES.join(' | ') },
  ctr: { ref: 'CTR-001', titre: 'Intitulé du contrat', type: 'un type reconnu', partie: 'Cocontractant', soc: 'SOC-001 ou vide', val: '150000', stat: CTR_STATES.join(' | ') },
  lit: {
    ref: 'LTG-001', obj: 'Objet du litige', adv: 'Partie adverse', jur: 'une juridiction reconnue', ctr: 'CTR-001 ou vide', tags: ['3 tags maximum, un mot chacun'],
    risque: '85000', niv: LEVELS.join(' | '), stat: 'un statut reconnu', aud: 'AAAA-MM-JJ ou vide', honoraires: '12000', date_dec: 'AAAA-MM-JJ ou vide', type_presc: 'un type de prescription ou vide',
  },
});
const hintText = (value) => (Array.isArray(value) ? `[${value.map((v) => JSON.stringify(v)).join(', ')}]` : JSON.stringify(value));
const hintOf = (kind, field) => HINTS[kind][field.name] ?? (field.type === 'date' ? 'AAAA-MM-JJ' : emptyOf(field));
// `after`: lines of what follows the record's fields, as written
const format = (schema, after = []) => ['{', [...viewEntries(schema, 'promptJson').map((f) => `  "${f.name}": ${hintText(hintOf(schema.kind, f))}`), ...after].join(',\n'), '}'].join('\n');

const SOC_FORMAT = format(COMPANY_SCHEMA);
const CTR_FORMAT = format(CONTRACT_SCHEMA);
const LIT_FORMAT = format(DISPUTE_SCHEMA, ['  "events": [ ...événements... ]', '  "checks": []', '  "analyse": ""']);
const EVENT_FORMAT = ['{', '  "id": "ev-LTG-001-1",', '  "date": "AAAA-MM-JJ",', '  "type": "un type d\'événement reconnu",', '  "desc": "Description de l\'étape",', '  "auteur": "Import Excel"', '}'].join('\n');
const CONS_FORMAT = ['{', '  "ref": "CONS-001",', '  "obj": "Objet de la demande",', '  "dem": "Demandeur",', `  "pri": "${CONS_PRIORITIES.join(' | ')}",`, '  "tags": [],', '  "date": "AAAA-MM-JJ",', `  "stat": "${CONS_STATES.join(' | ')}",`, '  "desc": ""', '}'].join('\n');

const EVERY_FIELD = '- Chaque objet contient TOUS les champs, dans cet ordre : une chaîne vide "" ou un tableau vide [] quand la source n\'a pas de valeur.';
const QUALITY_COMMON = [EVERY_FIELD, '- N\'invente aucune donnée : une information absente reste vide.', ...DATE_RULES, ...AMOUNT_RULES];

const SOC = prompt([
  'Tu es un expert en structuration de données et en droit des sociétés.',
  'Je vais te fournir un fichier (Excel, CSV, PDF ou texte, dans n\'importe quel format) qui liste des sociétés. Ta mission : le transformer en données JSON qui suivent EXACTEMENT le format de mon logiciel de gestion juridique.',
  section('FORMAT ATTENDU (un objet par société)', SOC_FORMAT),
  section('RÈGLES DE MAPPING', ...SOC_MAPPING, '- tags ← catégorie, secteur, groupe, mots-clés (tableau de chaînes)', '- notes ← commentaires, observations, remarques'),
  section('RÈGLES DE QUALITÉ',
    '- ref : "SOC-001", "SOC-002"… en une seule suite continue.',
    `- stat : exactement une valeur parmi ${SOC_STATES.map((s) => `"${s}"`).join(', ')}.`,
    '- siren : 9 chiffres, sans espace.',
    '- Supprime les doublons (même nom et même SIREN).',
    '- Ignore les lignes à moitié vides ou plus.',
    ...QUALITY_COMMON,
    '- Rends un tableau JSON nu : [ {…}, {…} ].',
    JSON_ONLY),
  section('EXEMPLE DE SORTIE ATTENDUE', json(EXAMPLE_SOC)),
], 'Voici mon fichier :');

const CTR = prompt([
  'Tu es un expert en droit des contrats et en structuration de données.',
  'Je vais te fournir un fichier (Excel, CSV, PDF ou texte, dans n\'importe quel format) qui liste des contrats. Ta mission : le transformer en données JSON qui suivent EXACTEMENT le format de mon logiciel de gestion juridique.',
  section('FORMAT ATTENDU (un objet par contrat)', CTR_FORMAT),
  valueList('TYPES CONTRACTUELS RECONNUS', CTR_TYPES),
  section('RÈGLES DE MAPPING', ...CTR_MAPPING,
    '- soc ← société du groupe, entité, filiale : la référence "SOC-…" de la société liée si elle est connue, sinon ""',
    '- tags ← catégorie, mots-clés ; notes ← commentaires, clauses particulières'),
  section('RÈGLES DE QUALITÉ',
    '- ref : "CTR-001", "CTR-002"… en une seule suite continue.',
    `- stat : exactement une valeur parmi ${CTR_STATES.map((s) => `"${s}"`).join(', ')}.`,
    ...QUALITY_COMMON,
    '- Rends un tableau JSON nu : [ {…}, {…} ].',
    JSON_ONLY),
  section('EXEMPLE DE SORTIE ATTENDUE', json(EXAMPLE_CTR)),
], 'Voici mon fichier :');

const LIT = prompt([
  'Tu es un expert en contentieux et en procédure civile et commerciale française.',
  'Je vais te fournir un fichier (Excel, CSV, PDF ou texte, dans n\'importe quel format) qui liste des litiges. Ta mission : le transformer en données JSON qui suivent EXACTEMENT le format de mon logiciel de gestion juridique, événements de procédure compris.',
  section('FORMAT ATTENDU (un objet par litige)', LIT_FORMAT),
  valueList('JURIDICTIONS RECONNUES', JURISDICTIONS),
  valueList('STATUTS DU LITIGE', LIT_STATES),
  valueList('TYPES DE PRESCRIPTION (champ type_presc)', PRESCRIPTION_TYPES),
  section('FORMAT D\'UN ÉVÉNEMENT PROCÉDURAL', EVENT_FORMAT, `Types reconnus : ${EVENT_TYPES.join(', ')}.`,
    '- Un événement par colonne de date distincte de la source (assignation, audience, expertise, jugement…).',
    '- id : "ev-" + référence du litige + "-" + numéro d\'ordre ; auteur : toujours "Import Excel".'),
  section('RÈGLES DE MAPPING', ...LIT_MAPPING,
    '- ctr ← contrat lié : la référence "CTR-…" si elle est connue, sinon ""',
    '- type_presc ← nature du litige (vice caché, non-conformité, travaux, social, pénal…) ou "" pour la détection automatique'),
  section('RÈGLES DE QUALITÉ',
    '- ref : "LTG-001", "LTG-002"… en une seule suite continue.',
    LEVEL_RULE,
    '- tags : 3 au maximum, un seul mot chacun.',
    '- checks : toujours [] ; analyse : toujours "".',
    ...QUALITY_COMMON,
    '- Rends un tableau JSON nu : [ {…}, {…} ].',
    JSON_ONLY,
    NO_ESCAPED_BRACKETS),
  section('EXEMPLE DE SORTIE', json(EXAMPLE_LIT)),
], 'Voici mon fichier :');

/** The example answer of the all-in-one prompt: a flat file the JSON import takes. */
export const ALL_IN_ONE_EXAMPLE = Object.freeze({ soc: EXAMPLE_SOC, ctr: EXAMPLE_CTR, lit: EXAMPLE_LIT, cons: EXAMPLE_CONS });

const ALL = prompt([
  'Tu es un expert en structuration de données juridiques et en droit des affaires.',
  'Je vais te fournir un ou plusieurs fichiers (Excel, CSV, PDF ou texte, dans n\'importe quel format) contenant des sociétés, des contrats, des litiges et des consultations. Ta mission : tout rassembler en UN SEUL objet JSON qui suit EXACTEMENT le format d\'import de mon logiciel de gestion juridique.',
  section('STRUCTURE GLOBALE DU JSON', '{ "soc": [ …sociétés… ], "ctr": [ …contrats… ], "lit": [ …litiges… ], "cons": [ …consultations… ] }', '- Les quatre tableaux sont toujours présents, vides s\'il n\'y a rien.'),
  section('FORMAT SOCIÉTÉ', fields(EXAMPLE_SOC[0]), `- stat : ${SOC_STATES.join(', ')}.`),
  section('FORMAT CONTRAT', fields(EXAMPLE_CTR[0]), `- type : ${CTR_TYPES_SHORT.join(', ')}.`, `- stat : ${CTR_STATES.join(', ')}.`),
  section('FORMAT LITIGE', fields(EXAMPLE_LIT[0]), `- stat : ${LIT_STATES_SHORT.join(', ')}.`, `- niv : ${LEVELS.join(', ')}.`,
    `- jur : ${JURISDICTIONS.join(', ')}.`, `- events : objets ${JSON.stringify(Object.keys(EXAMPLE_EVENT))}, auteur "Import Excel".`),
  section('FORMAT CONSULTATION', fields(EXAMPLE_CONS[0]), `- pri : ${CONS_PRIORITIES.join(', ')}.`, `- stat : ${CONS_STATES.join(', ')}.`),
  section('RÈGLES DE LIAISON ENTRE ENTITÉS',
    '- Le champ soc d\'un contrat contient la ref "SOC-…" de la société du groupe concernée.',
    '- Le champ ctr d\'un litige contient la ref "CTR-…" du contrat en cause.',
    '- Quand le lien n\'est pas certain, laisse le champ vide plutôt que de deviner.'),
  section('RÈGLES DE QUALITÉ',
    '- Références en suites continues : "SOC-001"…, "CTR-001"…, "LTG-001"…, "CONS-001"….',
    LEVEL_RULE,
    ...QUALITY_COMMON,
    JSON_ONLY,
    NO_ESCAPED_BRACKETS),
  section('EXEMPLE DE STRUCTURE DE SORTIE', json(ALL_IN_ONE_EXAMPLE)),
], 'Voici mon/mes fichier(s) :');

export const JSON_PROMPTS = Object.freeze({ soc: SOC, ctr: CTR, lit: LIT, all: ALL });

// The pieces the conversion prompts are written from: section headings, the value
// lists the imports expect, and the rules several prompts state alike. No DOM.

/** A section: its title in capitals between two runs of the rule, then its lines. */
export const section = (title, ...lines) => `════ ${title} ════\n${lines.join('\n')}`;

/** A prompt: its paragraphs and sections separated by blank lines, then the closing line. */
export const prompt = (parts, closing) => `${parts.join('\n\n')}\n\n${closing}`;

const bullets = (values) => values.map((v) => `- ${v}`).join('\n');

export const SOC_STATES = ['Active', 'En liquidation', 'Dissoute', 'En sommeil'];
export const CTR_STATES = ['En cours', 'Expiré', 'Résilié', 'Suspendu', 'En négociation'];
const LIT_STATES_COMMON = ['Actif', 'En appel', 'Transactionnel', 'Expertise', 'Instruction', 'Cloture - gagne', 'Cloture - perdu', 'Cloture - transactionnel'];
export const LIT_STATES = [...LIT_STATES_COMMON, 'Cloture - désistement'];
export const LIT_STATES_SHORT = LIT_STATES_COMMON;
export const LEVELS = ['Critique', 'Eleve', 'Modere', 'Faible'];
export const CONS_PRIORITIES = ['Critique', 'Urgente', 'Normale'];
export const CONS_STATES = ['En attente', 'En cours', 'Répondu', 'Clôturé'];

export const JURISDICTIONS = ['Tribunal Judiciaire', 'Tribunal de Commerce', "Cour d'Appel", 'Cour de Cassation', 'Tribunal Administratif',
  "Cour Administrative d'Appel", "Conseil d'État", "Conseil de Prud'hommes", 'Tribunal Correctionnel', "Cour d'Assises",
  'Chambre Arbitrale', 'CMAP', 'CCI', 'Amiable / Médiation', 'Autre'];
export const JURISDICTIONS_SHORT = ['Tribunal Judiciaire', 'Tribunal de Commerce', "Cour d'Appel", 'Cour de Cassation',
  'Tribunal Administratif', "Conseil de Prud'hommes", 'Chambre Arbitrale', 'Amiable / Médiation', 'Autre'];

export const CTR_TYPES = ['Fourniture', 'Prestation de services', 'Bail commercial', 'Bail professionnel', 'Distribution', 'Partenariat',
  'NDA / Confidentialité', 'Cession de droits', 'Cession de fonds de commerce', 'Licence', 'Franchise', 'Sous-traitance', 'Mandat',
  'Prêt', 'Garantie', "Protocole d'accord", 'Accord-cadre', 'Contrat de travail', 'Convention de trésorerie', 'Autre'];
const CTR_TYPES_LEFT_OUT = ['Contrat de travail', 'Convention de trésorerie', 'Prêt', 'Garantie', "Protocole d'accord"];
export const CTR_TYPES_SHORT = CTR_TYPES.filter((t) => !CTR_TYPES_LEFT_OUT.includes(t));

export const EVENT_TYPES = ['Assignation', 'Expertise', 'Audience', 'Jugement', 'Arrêt', 'Appel', 'Pourvoi', 'Transaction',
  'Mise en demeure', 'Référé', 'Ordonnance', 'Conciliation', 'Médiation', 'Arbitrage', 'Clôture', 'Autre'];

export const PRESCRIPTION_TYPES = [
  '"ViceCache" : vice caché, 2 ans à compter de la découverte',
  '"NonConformite" : livraison non conforme, 5 ans à compter de la découverte',
  '"GarantieParfaitAchevement" : 1 an à compter de la réception des travaux',
  '"GarantieBiennale" : 2 ans à compter de la réception',
  '"GarantieDecennale" : 10 ans à compter de la réception',
  '"Social" : 2 ans',
  '"Penal" : 6 ans',
  '"Commercial" : 5 ans',
  '"PI" : propriété intellectuelle, 5 ans',
  '"Civil" : 5 ans',
  '"" (vide) : le logiciel détecte le type automatiquement',
];

/** A list given to the assistant, one value per line. */
export const valueList = (title, values) => section(title, bullets(values));

export const DATE_RULES = [
  '- Toutes les dates au format AAAA-MM-JJ.',
  '- Convertis JJ/MM/AAAA, MM/JJ/AAAA (format américain, à reconnaître au contexte), les dates écrites en toutes lettres ("3 mars 2024") et les numéros de série Excel (45000 = 2023-03-15).',
];

export const AMOUNT_RULES = [
  '- Montants en nombre simple écrit en texte : pas de symbole €, pas d\'espace, point décimal ("150000", "8500.50").',
  '- "150 k€", "150K" = 150000 ; "1,5 M€", "1.5M" = 1500000.',
];

export const LEVEL_RULE = '- niv sans accent, déduit du montant en jeu s\'il est absent : plus de 100 000 → "Critique", de 50 000 à 100 000 → "Eleve", de 10 000 à 50 000 → "Modere", moins de 10 000 → "Faible".';

export const SOC_MAPPING = [
  '- nom ← raison sociale, société, company, dénomination, name, enseigne (en MAJUSCULES)',
  '- forme ← forme juridique, legal form, statut juridique ; sinon extraite du nom (SAS, SARL, SA, SNC, GIE, EURL, SCI…), en majuscules',
  '- siren ← siren, siret (garder les 9 premiers chiffres d\'un SIRET de 14 chiffres), n° RCS, registration',
  '- pays ← pays, country, siège ; "France" par défaut',
  '- stat ← statut, état : actif / en activité → "Active", liquidation → "En liquidation", radié / dissous / fermé → "Dissoute", dormant → "En sommeil"',
];

export const CTR_MAPPING = [
  '- titre ← intitulé, objet, contrat, title, désignation',
  '- type ← type, nature, catégorie (ramené à un type reconnu)',
  '- partie ← cocontractant, partie, fournisseur, client, prestataire, counterparty',
  '- debut ← date de début, signature, effet, start date',
  '- fin ← date de fin, échéance, expiration, end date',
  '- val ← montant, valeur, prix, budget, amount (HT)',
  '- stat ← statut, état : en cours / actif → "En cours", échu / terminé → "Expiré", résilié → "Résilié", suspendu → "Suspendu", en discussion → "En négociation" ; "Expiré" si la date de fin est passée et que le statut était "En cours"',
];

export const LIT_MAPPING = [
  '- obj ← objet, affaire, litige, dossier, subject, description courte',
  '- adv ← adversaire, partie adverse, demandeur / défendeur (l\'autre partie), opposing party',
  '- jur ← juridiction, tribunal, cour, court, forum (ramenée à une juridiction reconnue)',
  '- risque ← montant en jeu, enjeu, risque, provision, exposure',
  '- honoraires ← honoraires, frais d\'avocat, fees',
  '- date ← date d\'ouverture, date de saisine, date de début',
  '- aud ← prochaine audience, hearing',
  '- rg ← n° RG, numéro de rôle, référence du greffe',
  '- date_dec ← date de découverte du dommage ou du vice (point de départ de la prescription)',
  '- stat ← statut, état, phase (ramené à un statut reconnu)',
];

/** The three rules every CSV answer obeys. */
export const CSV_FORMAT_RULES = [
  '- La première ligne est EXACTEMENT l\'en-tête indiqué, sans espace ni colonne en plus.',
  '- Séparateur : point-virgule ";". Une valeur qui contient ";" est mise entre guillemets doubles.',
  '- Les tags d\'une société sont séparés par "," à l\'intérieur de leur cellule.',
  '- Encodage UTF-8, une ligne par enregistrement.',
  '- Réponds uniquement avec le CSV brut : pas de commentaire, pas de markdown, pas de bloc de code.',
];

export const JSON_ONLY = '- Réponds uniquement avec le JSON brut : pas de commentaire, pas de markdown, pas de bloc de code (```).';
export const NO_ESCAPED_BRACKETS = '- N\'écris jamais de barre oblique inverse devant un crochet ou une accolade (\\[ ou \\{ sont interdits).';

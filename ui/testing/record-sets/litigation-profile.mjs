// A realistic litigation profile (dozens of disputes and contracts, long names,
// accents, every status spelling, amounts left blank or unreadable), built
// deterministically around a fixed "today" for page tests and screenshots.

const SUBJECTS = [
  ['Vices cachés sur lot de compresseurs industriels livrés à l’usine de Saint-Priest', 'vice caché constaté après mise en service', 'Tribunal de commerce de Lyon'],
  ['Non-conformité des panneaux isolants — chantier Confluence', 'non-conformité de la livraison au cahier des charges', 'Tribunal judiciaire de Lyon'],
  ['Licenciement contesté de M. Benoît Lefèvre-Duchâteau', 'saisine du conseil de prud’hommes', 'Conseil de prud’hommes de Paris'],
  ['Contrefaçon de la marque « Lexivo Pro » par un distributeur espagnol', 'contrefaçon de marque, saisie-contrefaçon pratiquée', 'Tribunal judiciaire de Paris'],
  ['Désordres affectant la toiture de l’entrepôt de Rungis', 'garantie décennale, infiltrations généralisées', 'Tribunal judiciaire de Créteil'],
  ['Impayés de la société Maréchal & Fils — factures 2024', 'créance commerciale, mise en demeure restée sans effet', 'Tribunal de Commerce de Nanterre'],
  ['Escroquerie au faux fournisseur — virement de 184 000 €', 'plainte déposée, constitution de partie civile', 'Tribunal correctionnel de Bobigny'],
  ['Rupture brutale des relations commerciales établies', 'dépendance économique invoquée par le distributeur', 'Tribunal de commerce de Paris'],
  ['Dysfonctionnement des portes sectionnelles — bâtiment B', 'garantie biennale, bon fonctionnement des équipements', 'Tribunal judiciaire de Nanterre'],
  ['Réserves non levées à la réception du siège social', 'parfait achèvement, réserves listées au procès-verbal', 'Tribunal judiciaire de Versailles'],
  ['Trouble anormal de voisinage — plateforme logistique d’Orly', 'nuisances sonores nocturnes', 'Tribunal judiciaire d’Évry'],
  ['Retard de livraison des serveurs du centre de données', 'pénalités de retard contractuelles', 'Tribunal de commerce de Lyon'],
  ['Contestation d’un redressement URSSAF', 'cotisations sociales, lettre d’observations', 'Pôle social du TJ de Marseille'],
  ['Brevet sur procédé de revêtement anti-corrosion', 'action en nullité du brevet européen', 'Tribunal judiciaire de Paris'],
  ['Litige de négoce — cargaison de cacao avariée', 'négoce international, expertise contradictoire', 'Chambre arbitrale maritime de Paris'],
  ['Garantie d’actif et de passif — cession de la filiale Ortéga', 'réclamation au titre de la GAP', 'Tribunal de commerce de Bordeaux'],
];
const ADVERSARIES = ['Compresseurs Rhodaniens SAS', 'Isolfrance Distribution', 'M. Benoît Lefèvre-Duchâteau', 'Distribuciones Ibéricas S.L.',
  'Bâtiments Léger & Associés', 'Maréchal & Fils SARL', 'Inconnu (plainte contre X)', 'Cofradis Négoce', 'Portalis Équipements',
  'Constructions Méditerranée', 'Riverains de la rue des Saules', 'DataCenters du Rhône', 'URSSAF Provence-Alpes-Côte d’Azur',
  'Revêtements Techniques Européens', 'Cacao Trading Abidjan', 'Groupe Ortéga Holding'];
const STATUSES = ['Actif', 'En appel', 'Transactionnel', 'Clôturé – gagné', 'Cloture - perdu', 'Actif', 'Expertise', 'Actif',
  'Cloture - gagne', 'En appel', 'Cloture - transactionnel', 'Actif', 'Instruction', 'Clôturé – perdu', 'Actif', 'Gagné'];
const LEVELS = ['Critique', 'Eleve', 'Modere', 'Faible', 'Élevé', 'Critique', 'Moyen', 'Eleve', '', 'Faible', 'Critique', 'Modere', 'Eleve', 'Faible', 'Critique', 'Modere'];
const LAWYERS = ['Me Claire Martin, Cabinet Martin & Associés', 'Me Jérôme Ôzdemir, Ôzdemir Avocats', 'Me Hélène Baptiste-Roux', 'Me Karim Benali, BCL Avocats'];

const two = (n) => String(n).padStart(2, '0');
const iso = (d) => `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
const shift = (today, days) => iso(new Date(today.getFullYear(), today.getMonth(), today.getDate() + days));

/** `count` disputes around `today` (a Date); the same every run. */
export function realisticDisputes(today, count = 48) {
  return Array.from({ length: count }, (_, n) => {
    const [obj, notes, jur] = SUBJECTS[n % SUBJECTS.length];
    const round = Math.floor(n / SUBJECTS.length);
    const risk = [185000, 42000, 68500, 320000, 910000, 27350.5, 184000, 1250000, 56000, 12800, 9000, 240000, 75000, 480000, 133000, 600000][n % 16];
    return {
      ref: `LIT-${String(n + 1).padStart(4, '0')}`,
      obj: round ? `${obj} (volet ${round + 1})` : obj,
      adv: ADVERSARIES[n % ADVERSARIES.length],
      jur,
      rg: `${24 + (n % 3)}/${String(10200 + n * 37)}`,
      risque: n % 11 === 5 ? 'n/c' : n % 13 === 7 ? '' : String(Math.round(risk * (1 + round * 0.15))),
      honoraires: n % 4 === 3 ? '' : String(4500 + ((n * 2750) % 38000)),
      niv: LEVELS[n % LEVELS.length],
      date: n % 17 === 9 ? '' : shift(today, -90 - ((n * 113) % 2400)),
      date_dec: n % 5 === 1 ? shift(today, -40 - ((n * 61) % 700)) : '',
      type_presc: n % 9 === 4 ? 'Commercial' : '',
      stat: STATUSES[(n + round) % STATUSES.length],
      ctr: n % 3 === 0 ? `CTR-${String((n % 20) + 1).padStart(4, '0')}` : '',
      avocat: LAWYERS[n % LAWYERS.length],
      avocat_contact: 'contact@cabinet.fr',
      aud: n % 4 === 0 ? shift(today, [-3, 0, 5, 15, 26, 48, 90][n % 7]) : '',
      notes,
      tags: n % 3 ? ['prioritaire'] : [],
      events: [],
      hist: [],
    };
  });
}

const CONTRACT_TYPES = ['Fourniture', 'Prestation de services', 'Distribution', 'Bail commercial', 'NDA', 'Partenariat', 'Cession', 'Maintenance', ''];
const CONTRACT_STATUSES = ['En cours', 'En cours', 'En négociation', 'Expiré', 'Expire', 'Résilié', 'En cours', 'Suspendu', 'En negociation', 'Brouillon'];

/** `count` contracts around `today`. */
export function realisticContracts(today, count = 36) {
  return Array.from({ length: count }, (_, n) => ({
    ref: `CTR-${String(n + 1).padStart(4, '0')}`,
    titre: `${CONTRACT_TYPES[n % CONTRACT_TYPES.length] || 'Accord'} — ${ADVERSARIES[(n * 5) % ADVERSARIES.length]}`,
    type: CONTRACT_TYPES[(n * 7) % CONTRACT_TYPES.length],
    partie: ADVERSARIES[(n * 5) % ADVERSARIES.length],
    soc: 'SOC-1',
    debut: shift(today, -400 - n * 20),
    fin: shift(today, -60 + n * 23),
    val: String(25000 + n * 8300),
    stat: CONTRACT_STATUSES[n % CONTRACT_STATUSES.length],
    tags: [],
    notes: '',
  }));
}

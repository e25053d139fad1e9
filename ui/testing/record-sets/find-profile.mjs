// A realistic profile for the search, palette, graph and 360 tests: a company
// group with long names and accents, its contracts, disputes and consultations.
const COMPANIES = [
  ['SOC-1', 'Lexivo Industries SAS', 'SAS', '552 100 554', 'France'],
  ['SOC-2', 'Société Générale d\'Équipements Ferroviaires du Rhône', 'SA', '309 634 954', 'France'],
  ['SOC-3', 'Brasserie Lambic & Fils', 'SARL', '', 'Belgique'],
  ['SOC-4', 'ACME SAS', 'SAS', '784 671 695', 'France'],
  ['SOC-5', 'Nordlicht Logistik GmbH', 'GmbH', '', 'Allemagne'],
];
const ADVERSARIES = ['ACME SAS', 'Transports Müller', 'Brasserie Lambic & Fils', 'Cabinet Dufresne-Lévêque', 'acme sas', 'Office Dépôt'];
const OBJECTS = ['Rupture brutale des relations commerciales', 'Contrefaçon de marque « Lexivo »', 'Impayés de factures 2024', 'Vice caché sur ligne d\'embouteillage', 'Licenciement contesté — prud\'hommes', 'Concurrence déloyale et dénigrement'];
const TITLES = ['Contrat-cadre de fourniture de pièces détachées', 'Bail commercial — entrepôt de Vénissieux', 'Accord de confidentialité (NDA) projet Aurore', 'Contrat de distribution exclusive Benelux', 'Prestation de maintenance des presses'];
const STATUSES = ['Actif', 'En appel', 'Transactionnel', 'Clôturé – gagné', 'Actif'];
const LEVELS = ['Critique', 'Eleve', 'Modere', 'Faible'];

export function findProfile({ disputes = 24, contracts = 18 } = {}) {
  const soc = COMPANIES.map(([ref, nom, forme, siren, pays], i) => ({ ref, nom, forme, siren, pays, adresse: '', capital: String(100000 * (i + 1)), stat: i === 2 ? 'En liquidation' : 'Active', tags: i === 0 ? ['groupe', 'holding'] : [] }));
  const ctr = Array.from({ length: contracts }, (_, i) => ({
    ref: `CTR-${String(i + 1).padStart(4, '0')}`, titre: TITLES[i % TITLES.length] + (i >= TITLES.length ? ` n° ${i + 1}` : ''),
    type: ['Fourniture', 'Bail commercial', 'NDA', 'Distribution', 'Prestation de services'][i % 5],
    partie: ADVERSARIES[i % ADVERSARIES.length], soc: i % 2 ? COMPANIES[i % 5][1] : COMPANIES[i % 5][0],
    debut: '2024-01-15', fin: ['2026-03-14', '2027-06-30', '2026-03-05', '2028-01-01'][i % 4], val: String(25000 + i * 12500),
    stat: ['En cours', 'En négociation', 'Expiré', 'Résilié'][i % 4], tags: i % 3 ? ['stratégique'] : [], notes: '',
  }));
  const lit = Array.from({ length: disputes }, (_, i) => ({
    ref: `LIT-${String(i + 1).padStart(4, '0')}`, obj: OBJECTS[i % OBJECTS.length] + (i >= OBJECTS.length ? ` (${i + 1})` : ''),
    adv: ADVERSARIES[i % ADVERSARIES.length], jur: ['Tribunal de commerce de Lyon', 'Cour d\'appel de Paris', 'Conseil de prud\'hommes de Nanterre'][i % 3],
    rg: `24/0${1000 + i}`, risque: String(15000 + i * 7300), honoraires: String(3000 + i * 250), niv: LEVELS[i % 4],
    date: '2025-02-10', stat: STATUSES[i % STATUSES.length], ctr: i % 3 === 0 ? `CTR-${String((i % contracts) + 1).padStart(4, '0')}` : '',
    avocat: 'Me Anne-Sophie Béranger', tags: i % 4 === 0 ? ['urgent'] : [], events: [], attachments: [],
  }));
  const cons = Array.from({ length: 8 }, (_, i) => ({
    ref: `CONS-${String(i + 1).padStart(4, '0')}`, obj: ['Validation clause de non-concurrence', 'Avis sur la conformité RGPD', 'Relecture CGV export'][i % 3],
    dem: ['Service juridique ACME SAS', 'Direction commerciale', 'DRH Lexivo Industries SAS'][i % 3], pri: ['Normale', 'Urgente', 'Critique'][i % 3],
    date: '2026-02-2' + (i % 9), desc: '', stat: ['En attente', 'En cours', 'Répondu', 'Clôturé'][i % 4], tags: [],
  }));
  return { soc, ctr, lit, cons };
}

// A realistic profile for the deadline pages, dated relative to a chosen "today":
// dozens of contracts and disputes with long French names, hearings, procedural
// events, checklists, and a few unreadable dates that must never break a page.
export function shift(iso, days) {
  const [y, m, d] = iso.split('-').map(Number);
  return new Date(Date.UTC(y, m - 1, d + days)).toISOString().slice(0, 10);
}

const TYPES = ['Fourniture', 'Prestation de services', 'Distribution', 'Bail commercial', 'NDA', 'Partenariat', 'Cession'];
const PARTIES = ['Établissements Lefèvre & Fils', 'Société Générale d’Équipement', 'Brasserie du Rhône', 'Transports Müller SARL', 'Crédit Mutuel Océan', 'Hôtel Le Méridien Côte d’Azur', 'Laboratoires Pierre Fabre', 'Groupe Béton Île-de-France', 'Orange Business Services', 'Château Margaux Négoce'];
const TITLES = ['Contrat-cadre de fourniture de matériaux de construction', 'Prestation de maintenance informatique', 'Distribution exclusive Grand Est', 'Bail commercial — 12 rue de Rivoli', 'Accord de confidentialité projet Hélios', 'Partenariat R&D batteries solides', 'Cession de fonds de commerce Lyon Part-Dieu', 'Licence de marque « Évasion »', 'Sous-traitance logistique entrepôt Roissy', 'Approvisionnement énergie 2026-2028'];
const SUBJECTS = ['Rupture brutale des relations commerciales établies', 'Vices cachés sur livraison de béton', 'Contrefaçon de marque « Évasion »', 'Licenciement pour faute grave — M. Dubois', 'Recouvrement de créances impayées', 'Concurrence déloyale et dénigrement', 'Malfaçons chantier Nanterre', 'Résiliation anticipée du bail'];
const COURTS = ['Tribunal de commerce de Paris', 'Tribunal judiciaire de Lyon', 'Cour d’appel de Versailles', 'Conseil de prud’hommes de Nanterre'];
const LEVELS = ['Faible', 'Modere', 'Eleve', 'Critique'];
const LIT_STATES = ['Actif', 'En appel', 'Actif', 'Transactionnel', 'Clôturé – gagné', 'Actif', 'Clôturé – perdu', 'En appel'];
const CTR_STATES = ['En cours', 'En cours', 'En cours', 'En négociation', 'Expiré', 'Résilié', 'En cours', 'Brouillon'];
const EVENTS = ['Assignation', 'Audience', 'Mise en demeure', 'Expertise', 'Jugement', 'Appel', 'Audience', 'Transaction'];

/** { soc, ctr, lit, cons } around `today` ("AAAA-MM-JJ"). */
export function deadlineProfile(today, { contracts = 40, disputes = 24 } = {}) {
  const soc = ['Holding Lexivo SA', 'Lexivo France SAS', 'Lexivo Industrie SARL', 'Lexivo Services GIE'].map((nom, i) => ({
    ref: `SOC-${i + 1}`, nom, forme: ['SA', 'SAS', 'SARL', 'GIE'][i], stat: 'Active', tags: [],
  }));
  const ctr = Array.from({ length: contracts }, (_, i) => ({
    ref: `CTR-${String(i + 1).padStart(4, '0')}`,
    titre: `${TITLES[i % TITLES.length]}${i >= TITLES.length ? ` (${Math.floor(i / TITLES.length) + 1})` : ''}`,
    type: TYPES[i % TYPES.length],
    partie: PARTIES[(i * 3) % PARTIES.length],
    soc: soc[i % soc.length].ref,
    debut: shift(today, -((i * 23) % 340) - 5),
    fin: shift(today, ((i * 37) % 420) - 60),
    val: String(25000 + ((i * 7919) % 480000)),
    stat: CTR_STATES[i % CTR_STATES.length],
    tags: i % 4 === 0 ? ['stratégique'] : [],
  }));
  ctr.push({ ref: 'CTR-9001', titre: 'Date illisible', type: 'NDA', fin: '31/02/2025', debut: 'demain', stat: 'En cours', val: 'n/a' });
  ctr.push({ ref: 'CTR-9002', titre: 'Sans date', stat: 'En cours' });
  const lit = Array.from({ length: disputes }, (_, i) => ({
    ref: `LIT-${String(i + 1).padStart(4, '0')}`,
    obj: SUBJECTS[i % SUBJECTS.length],
    adv: PARTIES[(i * 7 + 2) % PARTIES.length],
    jur: COURTS[i % COURTS.length],
    niv: LEVELS[(i * 3) % LEVELS.length],
    stat: LIT_STATES[i % LIT_STATES.length],
    risque: String(40000 + ((i * 15485) % 900000)),
    honoraires: i % 3 === 0 ? '' : String(4000 + ((i * 1231) % 38000)),
    date: shift(today, -((i * 29) % 330) - 3),
    aud: i % 3 === 0 ? shift(today, (i * 5) % 70) : '',
    events: Array.from({ length: 3 + (i % 4) }, (_, k) => ({
      date: k === 2 && i % 5 === 0 ? '' : shift(today, ((i * 11 + k * 17) % 150) - 40),
      type: EVENTS[(i + k) % EVENTS.length],
      desc: `Étape ${k + 1} de la procédure`,
    })),
    checklist: i % 4 === 1 ? [
      { task: 'Rassembler les pièces contractuelles', phase: 'Pré-contentieux', done: true },
      { task: 'Rédiger les conclusions en réponse', phase: 'Procédure', done: false },
      { task: 'Préparer la plaidoirie', phase: 'Audience', done: false },
    ] : [],
    tags: [],
  }));
  lit.push({ ref: 'LIT-9001', obj: 'Dossier aux dates illisibles', niv: 'Critique', stat: 'Actif', aud: 'demain', risque: 'beaucoup', events: [{ date: '2025-13-45', type: 'Audience' }, { type: 'Autre' }, null] });
  const cons = Array.from({ length: 9 }, (_, i) => ({
    ref: `CONS-${String(i + 1).padStart(4, '0')}`, obj: `Question sur ${SUBJECTS[i % SUBJECTS.length].toLowerCase()}`, dem: 'Direction financière',
    pri: ['Normale', 'Urgente', 'Critique'][i % 3], date: shift(today, -i * 9), stat: ['En attente', 'En cours', 'Répondu', 'Clôturé'][i % 4], tags: [],
  }));
  return { soc, ctr, lit, cons };
}

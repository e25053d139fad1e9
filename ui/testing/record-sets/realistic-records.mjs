// A profile's worth of records that look like a legal department's: long names,
// accents, amounts, dates around a given day. Deterministic for a given size.
const SOCIETES = ['Société Générale d’Équipements Industriels du Rhône', 'Bâtiments & Ouvrages de Provence', 'Hôtellerie Côte d’Émeraude', 'Logistique Île-de-France', 'Électricité & Réseaux du Grand Est', 'Pâtisseries Lefèvre Frères', 'Compagnie Méditerranéenne de Transports Frigorifiques', 'Aéronautique Garonne'];
const OBJETS = ['Rupture brutale des relations commerciales établies', 'Vice caché sur lot de pièces usinées', 'Contrefaçon de marque « Émeraude »', 'Licenciement pour faute grave contesté', 'Désordres après réception — infiltrations en toiture', 'Retard de livraison et pénalités contractuelles', 'Concurrence déloyale; dénigrement', 'Recouvrement de factures impayées "urgentes"'];
const JURIDICTIONS = ['Tribunal de Commerce de Lyon', 'Tribunal Judiciaire de Marseille', 'Cour d\'Appel de Paris', 'Conseil de Prud\'hommes de Lille', 'Chambre Arbitrale'];
const STATUTS = ['Actif', 'Actif', 'En appel', 'Transactionnel', 'Clôturé – gagné', 'Cloture - perdu'];
const NIVEAUX = ['Critique', 'Eleve', 'Modere', 'Faible'];
const TYPES = ['Fourniture', 'Prestation de services', 'Distribution', 'Bail commercial', 'NDA', 'Partenariat'];

const pad = (n, w = 4) => String(n).padStart(w, '0');
function dayFrom(base, offset) {
  const d = new Date(`${base}T12:00:00Z`);
  d.setUTCDate(d.getUTCDate() + offset);
  return d.toISOString().slice(0, 10);
}

/** { db, cnt } with `soc` companies, `ctr` contracts and `lit` disputes around the day `today` (AAAA-MM-JJ). */
export function realisticDb({ soc = 8, ctr = 24, lit = 36, today = '2026-03-10' } = {}) {
  const db = { soc: [], ctr: [], lit: [], cons: [] };
  for (let i = 0; i < soc; i++) {
    db.soc.push({ ref: `SOC-${i + 1}`, nom: SOCIETES[i % SOCIETES.length], forme: ['SAS', 'SARL', 'SA'][i % 3], siren: String(552100554 + i * 7919).slice(0, 9), pays: 'France', stat: 'Active', tags: ['groupe'] });
  }
  for (let i = 0; i < ctr; i++) {
    db.ctr.push({ ref: `CTR-${pad(i + 1)}`, titre: `${TYPES[i % TYPES.length]} — ${SOCIETES[(i + 3) % SOCIETES.length]}`, type: TYPES[i % TYPES.length],
      partie: SOCIETES[(i + 5) % SOCIETES.length], soc: `SOC-${(i % soc) + 1}`, debut: dayFrom(today, -400 - i * 11), fin: dayFrom(today, (i * 7) % 120 - 15),
      val: String(15000 + i * 12500), stat: i % 5 === 4 ? 'Résilié' : 'En cours', tags: i % 2 ? ['stratégique'] : [], notes: i % 3 ? '' : 'Clause de révision; indexation "Syntec"',
      ...(i % 4 === 1 ? { tacitRenewal: true, noticePeriod: i % 8 === 1 ? { value: 3, unit: 'mois' } : { value: 30, unit: 'jours' } } : {}) });
  }
  for (let i = 0; i < lit; i++) {
    const events = Array.from({ length: i % 4 }, (_, e) => ({ date: dayFrom(today, -200 + e * 30), type: ['Assignation', 'Audience', 'Expertise'][e % 3], desc: `Étape ${e + 1}` }));
    db.lit.push({ ref: `LIT-${pad(i + 1)}`, obj: OBJETS[i % OBJETS.length], adv: SOCIETES[(i + 2) % SOCIETES.length], jur: JURIDICTIONS[i % JURIDICTIONS.length],
      rg: `${2024 + (i % 2)}F${pad(1000 + i * 37, 5)}`, risque: i % 9 === 8 ? '' : String(((i * 7919) % 480) * 1000 + 2500), honoraires: String(1500 + (i % 7) * 800),
      niv: NIVEAUX[i % 4], date: dayFrom(today, -300 + i * 5), stat: STATUTS[i % STATUTS.length], ctr: `CTR-${pad((i % ctr) + 1)}`,
      aud: i % 3 ? dayFrom(today, (i * 5) % 45) : '', tags: i % 2 ? ['prioritaire'] : ['suivi', 'cabinet'], notes: '', events });
  }
  return { db, cnt: { s: soc + 1, c: ctr + 1, l: lit + 1, k: 1 } };
}

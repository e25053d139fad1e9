// Legal provisions a dispute's wording points to. Keywords are matched as plain
// substrings of the lower-cased analysed text: no accent folding, no word
// boundaries, so "ao " also fires inside "cacao sec".

/** The provision rules, in the order they are tested. */
export const PROVISION_RULES = [
  // Contract law
  { keywords: ['contrat', 'clause', 'resiliation', 'commande'], code: 'Art. 1103 C.civ', label: 'Force obligatoire des contrats' },
  { keywords: ['inexecution', 'manquement', 'non-conformite'], code: 'Art. 1217 C.civ', label: 'Inexecution contractuelle - sanctions' },
  { keywords: ['mauvaise foi', 'loyaute'], code: 'Art. 1104 C.civ', label: 'Obligation de bonne foi' },
  { keywords: ['dol', 'erreur', 'vice du consentement'], code: 'Art. 1130 C.civ', label: 'Vices du consentement' },
  { keywords: ['resiliation', 'rupture'], code: 'Art. 1224 C.civ', label: 'Resolution / resiliation contractuelle' },
  // Civil liability
  { keywords: ['faute', 'prejudice', 'dommage'], code: 'Art. 1240 C.civ', label: 'Responsabilite civile delictuelle' },
  { keywords: ['garant', 'vice cache', 'defaut'], code: 'Art. 1641 C.civ', label: 'Garantie des vices caches' },
  { keywords: ['non-conformite', 'produit non conforme', 'livraison'], code: 'Art. 1604 C.civ', label: 'Obligation de delivrance conforme' },
  { keywords: ['produit defectueux', 'securite'], code: 'Art. 1245 C.civ', label: 'Responsabilite du fait des produits defectueux' },
  // Trade and distribution
  { keywords: ['distribution', 'distributeur', 'reseau'], code: 'Art. L.330-3 C.com', label: 'DIP - contrat de distribution / enseigne' },
  { keywords: ['exclusivite', 'exclusif'], code: 'Art. L.330-1 C.com', label: "Clause d'exclusivite territoriale" },
  { keywords: ['franchise', 'franchis'], code: 'Art. L.330-3 C.com', label: 'Obligation info precontractuelle franchise' },
  { keywords: ['agent commercial', 'agent com'], code: 'Art. L.134-1 C.com', label: 'Statut agent commercial' },
  { keywords: ['rupture', 'resiliation', 'brusque'], code: 'Art. L.442-1 II C.com', label: 'Rupture brutale relation commerciale etablie' },
  { keywords: ['delai de paiement', 'facture', 'retard paiement'], code: 'Art. L.441-10 C.com', label: 'Delais de paiement inter-entreprises' },
  { keywords: ['penalite', 'penalites de retard'], code: 'Art. L.441-10 al.3 C.com', label: 'Penalites de retard fournisseur' },
  { keywords: ['remise', 'ristourne', 'rabais', 'tarif'], code: 'Art. L.441-1 C.com', label: 'Conditions generales de vente / tarification' },
  { keywords: ['negoce', 'negociant', 'bois', 'panneau', 'materiau'], code: 'Art. L.110-1 C.com', label: 'Acte de commerce - negoce materiaux' },
  { keywords: ['norvane', 'talmor', 'groupe-orvelis'], code: 'Art. L.442-1 C.com', label: 'Pratiques commerciales restrictives (Norvane/TALMOR)' },
  // Competition
  { keywords: ['concurrence', 'parasitisme', 'debauchage'], code: 'Art. L.420-1 C.com', label: 'Ententes illicites / pratiques anticoncurrentielles' },
  { keywords: ['denigrement'], code: 'Art. 1240 C.civ + L.121-1 C.com', label: 'Concurrence deloyale / denigrement' },
  { keywords: ['prix impose', 'prix minimum'], code: 'Art. L.442-5 C.com', label: 'Revente a perte / prix imposes' },
  // Works and public contracts
  { keywords: ['travaux', 'chantier', 'entreprise de travaux'], code: 'Art. 1779 C.civ', label: "Contrat de louage d'ouvrage (travaux)" },
  { keywords: ['malfacon', 'malfacons', 'desordre'], code: 'Art. 1792 C.civ', label: 'Responsabilite decennale constructeur' },
  { keywords: ['decennal', 'garantie decennale'], code: 'Art. 1792-1 C.civ', label: 'Garantie decennale - gros ouvrage' },
  { keywords: ['biennal', 'deux ans'], code: 'Art. 1792-3 C.civ', label: "Garantie biennale - elements d'equipement" },
  { keywords: ['reception', 'reception travaux'], code: 'Art. 1792-6 C.civ', label: 'Reception des travaux - parfait achevement' },
  { keywords: ['sous-traitant', 'sous-traitance'], code: 'Art. L.221-1 L. 75-1334', label: 'Sous-traitance BTP - action directe' },
  { keywords: ['marche public', "appel d'offre", 'ao '], code: 'Art. L.2112-1 CCP', label: 'Marche public - cahier des charges' },
  { keywords: ['groupement', 'co-traitance'], code: 'Art. L.2142-4 CCP', label: "Groupement d'entreprises - marche public" },
  // Delivery and transport
  { keywords: ['livraison', 'transport', 'expedit'], code: 'Art. L.133-1 C.com', label: 'Responsabilite transporteur / livraison' },
  { keywords: ['incoterm', 'franco', 'depart'], code: 'Incoterms ICC 2020', label: 'Modalites de livraison - Incoterms' },
  { keywords: ['perte', 'avarie', 'casse'], code: 'Art. 1344-2 C.civ', label: 'Perte / avarie marchandises' },
  // Employment
  { keywords: ['licenciement', 'salarial', 'prud'], code: 'Art. L.1232-1 C.trav', label: 'Licenciement - cause reelle et serieuse' },
  { keywords: ['harcelement', 'harcele'], code: 'Art. L.1152-1 C.trav', label: 'Harcelement moral' },
  { keywords: ['accident', 'securite au travail'], code: 'Art. L.4121-1 C.trav', label: 'Obligation securite employeur' },
  // Real estate and leases
  { keywords: ['bail commercial', 'local commercial', 'entrepot'], code: 'Art. L.145-1 C.com', label: 'Statut des baux commerciaux' },
  { keywords: ['bail', 'loyer', 'locataire'], code: 'L. 89-462 Loi Mermaz', label: "Bail d'habitation" },
  { keywords: ['copropriete'], code: 'L. 65-557 Loi Copropriete', label: 'Regime de la copropriete' },
  // Procedure
  { keywords: ['refere'], code: 'Art. 808 CPC', label: 'Refere - mesures conservatoires' },
  { keywords: ['expertise'], code: 'Art. 232 CPC', label: 'Expertise judiciaire' },
  { keywords: ['appel'], code: 'Art. 546 CPC', label: "Voie d'appel" },
  { keywords: ['prescription'], code: 'Art. L.110-4 C.com', label: 'Prescription commerciale 5 ans' },
  { keywords: ['injonction de payer', 'ijp'], code: 'Art. 1405 CPC', label: 'Injonction de payer' },
  { keywords: ['saisie', "voie d'execution"], code: 'Art. L.211-1 CPCE', label: 'Saisie-attribution' },
];

/** True when any keyword occurs in the (already lower-cased) text. */
export function hasAnyKeyword(text, keywords) {
  return keywords.some((k) => text.includes(k));
}

/** The fired provisions as {code, label}, in rule order, one entry per code. */
export function detectProvisions(text) {
  const kept = new Map();
  for (const rule of PROVISION_RULES) {
    if (!kept.has(rule.code) && hasAnyKeyword(text, rule.keywords)) {
      kept.set(rule.code, { code: rule.code, label: rule.label });
    }
  }
  return [...kept.values()];
}

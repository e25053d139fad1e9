// Rule-based reading of one dispute: score, band, grounds of law, missing
// steps, points of attention and recommendation, plus the texts handed to the
// outside answer services. Pure: "today" and the time are the caller's `now`.
// Keywords match as plain substrings of the lower-cased text, accents kept.

import { daysUntil } from '../deadlines/days.js';
import { fmtDate } from '../frame/format.js';
import { parseAmount } from '../records/model.js';
import { isState } from '../records/vocabulary.js';
import { computeRiskAxes } from './risk-axes.js';
import { hasAnyKeyword } from './provisions.js';
import { textOf } from '../records/text.js';
import { clockTime, frenchDay } from '../records/date-text.js';

/** Areas of law, in display order, with the keywords that raise them and the references shown. */
export const FONDEMENTS = [
  { label: 'Recouvrement / Impaye', keywords: ['impaye', 'facture', 'paiement', 'creance', 'dette', 'recouvrement'], refs: ['Art. 1343 C.civ (mise en demeure)', 'Art. 1231-1 C.civ (inexecution)', 'L.441-10 C.com (delais paiement)', 'Art. L.111-1 CPCE (titre executoire)', 'Art. 1905 C.civ (pret a interet)'] },
  { label: 'Inexecution contractuelle', keywords: ['rupture', 'resiliation', 'inexecution', 'contrat', 'clause', 'nullite'], refs: ['Art. 1217 C.civ (sanctions inexecution)', 'Art. 1231-1 C.civ (dommages-interets)', 'Art. 1224 C.civ (resolution)', 'Art. 1103 C.civ (force obligatoire)', 'Art. 1128 C.civ (validite du contrat)', 'Art. 1184 C.civ (condition resolutoire)'] },
  { label: 'Droit du travail', keywords: ['licenciement', 'employe', 'salarie', 'prud', 'travail', 'harcelement', 'discrimination'], refs: ['L.1232-1 C.trav (cause reelle et serieuse)', 'L.1235-3 C.trav (indemnites)', 'L.1237-19 C.trav (rupture conventionnelle)', 'L.1152-1 C.trav (harcelement moral)', 'L.1132-1 C.trav (discrimination)', 'Art. L.3141-1 C.trav (conges payes)'] },
  { label: 'Concurrence deloyale', keywords: ['concurrence', 'parasitisme', 'denigrement', 'detournement', 'clientele'], refs: ['Art. 1240 C.civ (responsabilite delictuelle)', 'L.420-1 C.com (pratiques anticoncurrentielles)', 'L.420-2 C.com (abus de position dominante)', 'Art. L.121-1 C.conso (pratiques commerciales trompeuses)'] },
  { label: 'Bail commercial', keywords: ['bail', 'loyer', 'locataire', 'bailleur', 'local', 'expulsion', 'conge'], refs: ['L.145-1 C.com (statut baux commerciaux)', 'Art. 1719 C.civ (obligations bailleur)', 'Art. 1728 C.civ (obligations locataire)', 'L.145-14 C.com (conge avec indemnite eviction)', 'L.145-57 C.com (fixation judiciaire loyer)'] },
  { label: 'Garanties / Vices', keywords: ['garantie', 'vice', 'defaut', 'conformite', 'livraison', 'produit'], refs: ['Art. 1641 C.civ (garantie vices caches)', 'L.217-4 C.conso (conformite)', 'Art. 1604 C.civ (obligation de delivrance)', 'Art. 1245 C.civ (responsabilite produits defectueux)', 'L.211-1 C.conso (garantie legale de conformite)'] },
  { label: 'Droit des societes', keywords: ['societe', 'associe', 'dirigeant', 'abus', 'capital', 'fusion', 'parts'], refs: ['L.223-22 C.com (responsabilite gerant SARL)', 'L.225-251 C.com (responsabilite SA)', 'Art. 1844-7 C.civ (dissolution)', 'L.237-2 C.com (abus de biens sociaux)', 'L.242-6 C.com (banqueroute)'] },
  { label: 'Dol / Fraude', keywords: ['fraude', 'escroquerie', 'abus de confiance', 'dol', 'manoeuvre', 'tromperie'], refs: ['Art. 1137 C.civ (dol)', 'Art. 1240 C.civ (responsabilite)', 'Art. 313-1 CP (escroquerie)', 'Art. 314-1 CP (abus de confiance)', 'Art. 1130 C.civ (vices du consentement)'] },
  { label: 'Propriete intellectuelle', keywords: ['marque', 'brevet', 'propriete', 'intellectuel', 'contrefacon', 'droit auteur'], refs: ['L.711-1 CPI (marque)', 'L.611-1 CPI (brevet)', 'L.335-2 CPI (contrefacon)', 'L.112-1 CPI (oeuvre de esprit)', 'L.521-1 CPI (dessins et modeles)'] },
  { label: 'RGPD / Donnees personnelles', keywords: ['donnees', 'rgpd', 'vie privee', 'informatique', 'cookie', 'cnil'], refs: ['RGPD Art. 5 (principes de traitement)', 'RGPD Art. 17 (droit a effacement)', 'L.226-17 CP (violation donnees)', 'Loi Informatique et Libertes 78-17', 'RGPD Art. 83 (sanctions administratives)'] },
  { label: 'Responsabilite civile', keywords: ['responsabilite', 'dommage', 'prejudice', 'accident', 'faute', 'negligence'], refs: ['Art. 1240 C.civ (responsabilite du fait personnel)', 'Art. 1242 C.civ (responsabilite du fait autrui)', 'Art. 1245 C.civ (responsabilite produits)', 'Art. 1231-2 C.civ (evaluation des dommages)'] },
  { label: 'Droit administratif', keywords: ['administratif', 'prefet', 'autorisation', 'permis', 'urbanisme', 'marche public'], refs: ['L.600-1 C.urb (contentieux permis de construire)', 'CGPPP Art. L.2111-1 (domaine public)', 'L.551-1 CJA (refere precontractuel)', 'Art. L.911-1 CJA (injonction administrative)'] },
  { label: 'Droit fiscal', keywords: ['fiscal', 'tva', 'impot', 'taxe', 'redressement', 'evasion'], refs: ['LPF Art. L.55 (procedure de rectification)', 'CGI Art. 1729 (penalites fiscales)', 'LPF Art. L.16 (demande de justifications)', 'CGI Art. 109 (revenus distribues)'] },
  { label: 'Droit des assurances', keywords: ['assurance', 'sinistre', 'indemnisation', 'police assurance', 'garantie assurance'], refs: ['L.113-1 C.assur (obligations assureur)', 'L.113-5 C.assur (exclusions de garantie)', 'L.124-3 C.assur (action directe victime)', 'L.113-2 C.assur (obligation declaration)'] },
  { label: 'Responsabilite construction', keywords: ['construction', 'chantier', 'entrepreneur', 'architecte', 'btp', 'malfacon'], refs: ['Art. 1792 C.civ (garantie decennale)', 'Art. 1792-3 C.civ (garantie biennale)', 'Art. 1792-6 C.civ (garantie parfait achevement)', 'L.231-1 CCH (contrat de construction)', 'Art. 1788 C.civ (risques construction)'] },
];

/** Fixed texts of the analysis panel. */
export const ANALYSE_TEXTS = {
  invitation: 'Cliquez sur "Analyser le dossier" pour obtenir une analyse automatique de ce litige.',
  inProgress: 'Analyse en cours...',
  scoreTitle: 'Score de risque',
  groundsHeading: 'Fondements juridiques detectes',
  noGroundsHeading: 'Fondements juridiques',
  noGrounds: 'Aucun fondement detecte automatiquement — enrichissez l objet et les notes du litige.',
  missingHeading: 'Etapes de procedure non enregistrees',
  pointsHeading: 'Points de vigilance',
  recoHeading: 'Recommandation',
  generatedPrefix: 'Analyse generee le ',
};

/** Pause shown as "in progress" before the result. */
export const ANALYSE_DELAY_MS = 400;

const isBlank = (v) => textOf(v).trim() === '';
const events = (d) => d.events ?? [];
const levelIs = (d, ...states) => states.some((s) => isState('niv', d.niv, s));
const statusIs = (d, ...states) => states.some((s) => isState('lit', d.stat, s));

/** obj + notes + adversary, lower-cased: the text the grounds are looked for in. */
export function analyseText(dispute) {
  return `${textOf(dispute.obj)} ${textOf(dispute.notes)} ${textOf(dispute.adv)}`.toLowerCase();
}

/** Days since the opening date; 0 without a readable date. */
function daysOpen(d, now) {
  const until = daysUntil(d.date, now);
  return until === null ? 0 : -until;
}

/** Risk score 0-100. */
export function analyseScore(dispute, now) {
  const d = dispute ?? {};
  let score = 0;
  score += [['Faible', 10], ['Modere', 25], ['Eleve', 45], ['Critique', 65]].find(([s]) => levelIs(d, s))?.[1] ?? 0;
  const risk = parseAmount(d.risque);
  score += risk > 500000 ? 20 : risk > 100000 ? 13 : risk > 10000 ? 7 : 0;
  if (statusIs(d, 'Actif')) score += 5;
  if (statusIs(d, 'En appel')) score += 8;
  if (isBlank(d.avocat)) score += 5;
  if (events(d).length === 0) score += 5;
  const open = daysOpen(d, now);
  score += open > 365 ? 7 : open > 180 ? 4 : 0;
  return Math.min(score, 100);
}

/** Colour and label of a score. */
export function scoreBand(score) {
  if (score >= 70) return { color: '#fc8181', label: 'Risque eleve' };
  if (score >= 40) return { color: '#f6ad55', label: 'Risque modere' };
  return { color: '#48bb78', label: 'Risque faible' };
}

/** Rows of FONDEMENTS with a keyword in the text, as {label, refs}, in table order. */
export function detectGrounds(lowerText) {
  return FONDEMENTS.filter((g) => hasAnyKeyword(lowerText, g.keywords)).map(({ label, refs }) => ({ label, refs }));
}

/** Procedural steps expected but not recorded. */
export function missingSteps(dispute) {
  const d = dispute ?? {};
  const types = new Set(events(d).map((e) => e?.type));
  const missing = [];
  if (!types.has('Mise en demeure')) missing.push('Mise en demeure non enregistree');
  if (!types.has('Assignation') && !statusIs(d, 'Transactionnel')) missing.push('Assignation non enregistree');
  if (!types.has('Jugement') && statusIs(d, 'Cloture - gagne', 'Cloture - perdu')) missing.push('Jugement definitif non enregistre');
  return missing;
}

// An event cites a document through its `docs` list or, on older events, its single `doc`.
const hasLinkedDocument = (e) => (Array.isArray(e?.docs) && e.docs.length > 0) || !isBlank(e?.doc);

/** Days since the latest readable event date, or null when no event is dated. */
function daysSinceLastStep(d, now) {
  const counts = events(d).map((e) => daysUntil(e?.date, now)).filter((n) => n !== null);
  return counts.length ? -Math.max(...counts) : null;
}

/** Points of attention as {kind: 'danger'|'warn'|'info'|'ok', text}, in display order. */
export function attentionPoints(dispute, now) {
  const d = dispute ?? {};
  const risk = parseAmount(d.risque);
  const evs = events(d);
  const points = [];
  if (isBlank(d.avocat) && levelIs(d, 'Eleve', 'Critique')) {
    points.push({ kind: 'danger', text: `Aucun avocat renseigne pour un litige de niveau ${textOf(d.niv)}` });
  }
  if (risk > 50000 && evs.length === 0) {
    points.push({ kind: 'danger', text: 'Risque financier important sans aucune etape de procedure enregistree' });
  }
  if (isBlank(d.honoraires) && risk > 10000) {
    points.push({ kind: 'warn', text: 'Honoraires non saisis — suivi budgetaire incomplet' });
  }
  if (daysOpen(d, now) > 365) {
    points.push({ kind: 'warn', text: 'Litige ouvert depuis plus d un an — verifier l etat de la procedure' });
  }
  const lastStep = daysSinceLastStep(d, now);
  if (lastStep !== null && lastStep > 90) {
    points.push({ kind: 'warn', text: `Derniere etape il y a ${lastStep} jours — verifier si procedure toujours active` });
  }
  if (isBlank(d.rg)) points.push({ kind: 'info', text: 'Numero RG non renseigne' });
  if (evs.length > 0 && !evs.some(hasLinkedDocument)) {
    points.push({ kind: 'info', text: 'Aucun document lie aux etapes de procedure' });
  }
  if (points.length === 0) {
    points.push({ kind: 'ok', text: 'Aucun point de vigilance detecte — dossier bien renseigne' });
  }
  return points;
}

const RECO_BASE = {
  high: 'Dossier a risque eleve. Priorite absolue : constituer le dossier de preuves complet, identifier les voies de recours disponibles et verifier imperatibvement les delais de prescription.',
  moderate: 'Risque modere. Surveiller les echeances procedurales, documenter toutes les etapes et maintenir un dialogue regulier avec le conseil juridique.',
  low: 'Risque contenu. Maintenir le suivi regulier des etapes, conserver les documents a jour et anticiper les echeances contractuelles.',
};

/** Base text by score band, then the recommended actions. */
export function recommendation(dispute, score, grounds, now) {
  const d = dispute ?? {};
  const base = score >= 70 ? RECO_BASE.high : score >= 40 ? RECO_BASE.moderate : RECO_BASE.low;
  const actions = [];
  if (isBlank(d.avocat) && levelIs(d, 'Eleve', 'Critique')) actions.push('mandater un avocat specialise en urgence');
  if (daysOpen(d, now) > 365) actions.push('verifier la prescription (art. 2224 C.civ : 5 ans civil ; L.110-4 C.com : 5 ans commercial)');
  if (events(d).length === 0) actions.push('enregistrer les premieres etapes procedurales (mise en demeure, assignation)');
  if (isBlank(d.rg) && statusIs(d, 'Actif', 'En appel')) actions.push('renseigner le numero RG pour un suivi judiciaire precis');
  if (grounds.length > 0) actions.push(`consolider les fondements : ${grounds.slice(0, 2).map((g) => g.label).join(', ')}`);
  return actions.length ? `${base} Actions recommandees : ${actions.join(' ; ')}.` : base;
}

/** "DD/MM/YYYY a HH:MM" of the local time `now`. */
export function analyseTimestamp(now) {
  return `${frenchDay(now)} a ${clockTime(now)}`;
}

/** The line beside the score ring. */
export function openedText(dispute, now) {
  const days = daysOpen(dispute ?? {}, now);
  return `Ouvert il y a ${days > 0 ? `${days} jours` : 'date inconnue'}`;
}

/**
 * Everything runAnalyse shows and stores for a dispute:
 * {score, band, grounds, missing, points, reco, ts, opened, summary: {score, ts, reco}}.
 */
export function computeAnalyse(dispute, now) {
  const d = dispute ?? {};
  const score = analyseScore(d, now);
  const grounds = detectGrounds(analyseText(d));
  const reco = recommendation(d, score, grounds, now);
  const ts = analyseTimestamp(now);
  return {
    score,
    band: scoreBand(score),
    grounds,
    missing: missingSteps(d),
    points: attentionPoints(d, now),
    reco,
    ts,
    opened: openedText(d, now),
    summary: { score, ts, reco },
  };
}

/** Toast once the result is stored. */
export function analyseToast(score) {
  return `Analyse terminee — score : ${score}/100`;
}

/** Score ring (100 x 100, radius 40): an arc of score/100 of the circle, from the bottom, clockwise. */
export function scoreRingGeometry(score) {
  const r = 40;
  const circumference = 2 * Math.PI * r;
  const arc = (score / 100) * circumference;
  return {
    size: 100, cx: 50, cy: 50, r, strokeWidth: 10,
    dashArray: `${arc.toFixed(1)} ${circumference.toFixed(1)}`,
    // a circle's stroke starts at its rightmost point; a quarter turn puts the start at the bottom
    transform: 'rotate(90 50 50)',
    scoreY: 46, totalY: 60,
  };
}

const orNA = (v) => (isBlank(v) ? 'N/A' : textOf(v));

/** The question put to Perplexity about a dispute. */
export function perplexityQuestion(dispute) {
  const d = dispute ?? {};
  const parts = [
    'Je suis juriste et j analyse le litige suivant. ',
    `Objet : ${orNA(d.obj)}. `,
    `Adversaire : ${orNA(d.adv)}. `,
    `Juridiction : ${orNA(d.jur)}. `,
    `Niveau de risque : ${orNA(d.niv)}. `,
    `Risque financier : ${isBlank(d.risque) ? 'N/A' : `${textOf(d.risque)} EUR`}. `,
  ];
  const evs = events(d);
  if (evs.length) {
    const steps = evs.map((e) => orNA(e?.type) + (isBlank(e?.date) ? '' : ` (${textOf(e.date)})`) + (isBlank(e?.desc) ? '' : `: ${textOf(e.desc)}`));
    parts.push(`Etapes de procedure : ${steps.join(', ')}. `);
  }
  if (!isBlank(d.notes)) parts.push(`Notes : ${textOf(d.notes)}. `);
  parts.push('Quels sont les fondements juridiques applicables en droit francais, '
    + 'les risques principaux, la strategie recommandee et la jurisprudence pertinente ?');
  return parts.join('');
}

/** The Perplexity search address for a question; `base` is the service address setting. */
export function perplexitySearchUrl(base, question) {
  return `${String(base).replace(/\/+$/, '')}/search?q=${encodeURIComponent(question)}`;
}

const frenchNumber = (n) => n.toLocaleString('fr-FR');

/** The prompt copied for Copilot; its scores and grounds come from the risk map. */
export function copilotPrompt(dispute, now) {
  const d = dispute ?? {};
  const risk = computeRiskAxes(d, now);
  const parts = [
    `Analyse juridique - ${orNA(d.ref)} --- `,
    `Objet: ${orNA(d.obj)} | `,
    `Adversaire: ${orNA(d.adv)} | `,
    `Juridiction: ${orNA(d.jur)} | `,
    `Risque: ${isBlank(d.risque) ? 'N/A' : `${frenchNumber(parseAmount(d.risque))} EUR`} | `,
    `Niveau: ${orNA(d.niv)} --- `,
    `Scores: ${risk.axes.slice(0, 5).map((a) => `${a.label}: ${a.value}%`).join(' | ')} --- `,
  ];
  if (risk.fondements.length) {
    parts.push(`Fondements: ${risk.fondements.slice(0, 4).map((f) => `${f.code} (${f.label})`).join(' | ')} --- `);
  }
  const evs = events(d);
  if (evs.length) {
    const last = evs.slice(-5).map((e) => orNA(e?.type)
      + (isBlank(e?.date) ? '' : ` (${fmtDate(e.date)})`)
      + (isBlank(e?.desc) ? '' : `: ${textOf(e.desc).slice(0, 80)}`));
    parts.push(`Evenements: ${last.join(' | ')} --- `);
  }
  if (!isBlank(d.notes)) parts.push(`Notes: ${textOf(d.notes).slice(0, 300)} --- `);
  parts.push('Question: Quels sont les fondements juridiques applicables, les risques principaux et la strategie recommandee en droit francais ?');
  return parts.join('');
}

/** Toasts after the copy, and the wait before falling back to the Copilot web page. */
export const COPILOT_TOASTS = {
  copied: 'Prompt copie ! Colle-le dans Copilot (Ctrl+V)',
  notCopied: 'Prompt copie - ouvre Copilot et colle (Ctrl+V)',
};
export const COPILOT_WEB_FALLBACK_MS = 1500;

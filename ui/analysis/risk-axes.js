// Five-axis risk rating of one dispute plus its global exposure. Pure: "today"
// is the caller's `now`. Every step clamps at once, so the keyword order
// changes the result.

import { daysUntil } from '../deadlines/days.js';
import { parseAmount } from '../records/model.js';
import { isState } from '../records/vocabulary.js';
import { detectProvisions } from './provisions.js';
import { textOf } from '../records/text.js';

/** The six axes, in order; only the first five are drawn. */
export const RISK_AXES = [
  { key: 'rf', label: 'Risque financier', color: '#fc8181' },
  { key: 'cx', label: 'Complexite', color: '#b794f4' },
  { key: 'ur', label: 'Urgence', color: '#f6ad55' },
  { key: 'pg', label: 'Prob. de gain', color: '#48bb78' },
  { key: 'age', label: 'Anciennete', color: '#63b3ed' },
  { key: 'expo', label: 'Exposition', color: '#c9a84c' },
];

// [strict lower bound, value]: the first row whose bound is exceeded wins.
export const RISK_AMOUNT_STEPS = [
  [2000000, 100], [1000000, 93], [500000, 85], [200000, 72], [100000, 60],
  [50000, 47], [20000, 33], [5000, 18], [0, 8],
];
export const FEES_STEPS = [[100000, 12], [50000, 8], [20000, 4]];
export const FINANCIAL_KEYWORDS = ['provision', 'dommages-interets', 'penalites', 'astreinte', 'sequestre', 'saisie'];

export const COURT_KEYWORDS = ["cour d'appel", 'cassation', "conseil d'etat", 'administratif', 'prud', 'commerce', 'arbitrage', 'europ'];
export const COMPLEXITY_KEYWORDS = ['renvoi', 'cassation', 'appel', 'expertise contradictoire', 'refere'];

// [largest day count, value] for the days until the hearing.
export const HEARING_STEPS = [[0, 100], [2, 95], [5, 85], [10, 72], [21, 55], [45, 38], [90, 22]];
export const HEARING_FAR = 10;
export const LEVEL_URGENCY = [['Critique', 25], ['Eleve', 15], ['Modere', 5], ['Faible', 0]];
export const URGENCY_FLOOR = 20;
export const URGENCY_KEYWORDS = ['mise en demeure', 'injonction', 'refere', 'urgent', 'delai', 'astreinte'];

export const WIN_START = 50;
export const WIN_MAX = 95;
export const WIN_MIN = 5;
export const FAVOURABLE_KEYWORDS = [
  ['accord', 20], ['transaction', 18], ['conciliation', 18], ['favorable', 15], ['regle', 15],
  ['gagne', 25], ['deboutement adversaire', 20], ['provision accordee', 14], ['expertise favorable', 12],
  ['mediation', 10], ['desistement', 20], ['mainlevee', 15], ['non-lieu', 18], ['relaxe', 18],
  ['acquittement', 20], ['homologation', 12],
];
export const UNFAVOURABLE_KEYWORDS = [
  ['condamne', 28], ['condamnation', 28], ['perdu', 30], ['deboute', 25], ['irrecevable', 22],
  ['forclusion', 22], ['prescription', 18], ['incompetence', 14], ['rejet', 16], ['appel adverse', 12],
  ['poursuivi', 14], ['mise en examen', 20], ['saisie conservatoire', 10], ['astreinte imposee', 15],
];
export const WIN_STATUS_OVERRIDES = [['Cloture - gagne', 95], ['Cloture - perdu', 5], ['Transactionnel', 70]];

// [strict lower bound in days since opening, value].
export const AGE_STEPS = [[1825, 100], [1095, 82], [730, 65], [365, 45], [180, 28], [90, 14]];
export const AGE_RECENT = 5;

// Weights in hundredths, so the sum stays an integer and halves round up exactly.
export const EXPOSURE_WEIGHTS = { rf: 30, cx: 20, ur: 25, loss: 15, age: 10 };

const isBlank = (v) => textOf(v).trim() === '';
const capAdd = (value, points, cap = 100) => Math.min(value + points, cap);
const stepAbove = (steps, n, otherwise) => (steps.find(([bound]) => n > bound) ?? [0, otherwise])[1];

/** obj + notes + every event description, lower-cased; the text all keyword rules read. */
export function riskText(dispute) {
  const descs = (dispute.events ?? []).map((e) => textOf(e?.desc)).join(' ');
  return `${textOf(dispute.obj)} ${textOf(dispute.notes)} ${descs}`.toLowerCase();
}

function financialRisk(d, t) {
  let rf = stepAbove(RISK_AMOUNT_STEPS, parseAmount(d.risque), 0);
  rf = capAdd(rf, stepAbove(FEES_STEPS, parseAmount(d.honoraires), 0));
  for (const k of FINANCIAL_KEYWORDS) if (t.includes(k)) rf = capAdd(rf, 4);
  return rf;
}

function complexity(d, t) {
  const events = d.events ?? [];
  const types = new Set(events.map((e) => textOf(e?.type)));
  let cx = Math.min(events.length * 5, 30);
  cx = capAdd(cx, Math.min(types.size * 6, 24));
  if (!isBlank(d.avocat)) cx = capAdd(cx, 12);
  if (!isBlank(d.ctr) && textOf(d.ctr) !== 'Aucun') cx = capAdd(cx, 8);
  if (types.has('Appel')) cx = capAdd(cx, 10);
  if (types.has('Expertise')) cx = capAdd(cx, 8);
  if (types.has('Jugement') && types.has('Appel')) cx = capAdd(cx, 5);
  const court = textOf(d.jur).toLowerCase();
  for (const k of COURT_KEYWORDS) if (court.includes(k)) cx = capAdd(cx, 4);
  for (const k of COMPLEXITY_KEYWORDS) if (t.includes(k)) cx = capAdd(cx, 3);
  return cx;
}

function urgency(d, t, now) {
  const n = daysUntil(d.aud, now);
  let ur = n === null ? 0 : (HEARING_STEPS.find(([max]) => n <= max) ?? [0, HEARING_FAR])[1];
  const level = LEVEL_URGENCY.find(([state]) => isState('niv', d.niv, state));
  if (level) ur = capAdd(ur, level[1]);
  const running = isState('lit', d.stat, 'Actif') || isState('lit', d.stat, 'En appel');
  if (n === null && running && ur < URGENCY_FLOOR) ur = URGENCY_FLOOR;
  for (const k of URGENCY_KEYWORDS) if (t.includes(k)) ur = capAdd(ur, 5);
  return ur;
}

function winProbability(d, t) {
  let pg = WIN_START;
  for (const [k, pts] of FAVOURABLE_KEYWORDS) if (t.includes(k)) pg = Math.min(pg + pts, WIN_MAX);
  for (const [k, pts] of UNFAVOURABLE_KEYWORDS) if (t.includes(k)) pg = Math.max(pg - pts, WIN_MIN);
  const override = WIN_STATUS_OVERRIDES.find(([state]) => isState('lit', d.stat, state));
  if (override) pg = override[1];
  if (!isBlank(d.avocat)) pg = Math.min(pg + 6, WIN_MAX);
  if (textOf(d.rg).length > 10) pg = Math.min(pg + 5, WIN_MAX);
  return pg;
}

function age(d, now) {
  const until = daysUntil(d.date, now);
  return until === null ? 0 : stepAbove(AGE_STEPS, -until, AGE_RECENT);
}

/** Weighted global exposure, 0-100, halves rounded up. */
export function exposure({ rf, cx, ur, pg, age: ag }) {
  const w = EXPOSURE_WEIGHTS;
  const hundredths = w.rf * rf + w.cx * cx + w.ur * ur + w.loss * (100 - pg) + w.age * ag;
  return Math.round(hundredths / 100);
}

/**
 * Rates a dispute: {axes: [{label, value, color}] x6, fondements: [{code, label}], expo}.
 * Missing fields never fail: empty text, 0 amounts, the "without" branch for dates.
 * `now` (a Date) fixes today for the hearing and opening day counts.
 */
export function computeRiskAxes(dispute, now) {
  const d = dispute ?? {};
  const t = riskText(d);
  const values = {
    rf: financialRisk(d, t),
    cx: complexity(d, t),
    ur: urgency(d, t, now),
    pg: winProbability(d, t),
    age: age(d, now),
  };
  values.expo = exposure(values);
  return {
    axes: RISK_AXES.map(({ key, label, color }) => ({ label, value: values[key], color })),
    fondements: detectProvisions(t),
    expo: values.expo,
  };
}

/** Fixed texts of the risk panel and how many provision codes its box shows. */
export const RISK_PANEL_TEXTS = {
  title: 'Carte de risque dynamique',
  axesHeading: "Axes d'analyse",
  scoreTitle: 'Exposition globale',
  groundsTitle: 'Fondements detectes :',
};
export const BOX_PROVISION_COUNT = 4;

/** Colour kind and label of the exposure box. */
export function exposureBand(expo) {
  if (expo >= 70) return { kind: 'danger', label: 'Exposition elevee' };
  if (expo >= 40) return { kind: 'warning', label: 'Exposition moderee' };
  return { kind: 'success', label: 'Exposition faible' };
}

// The figures of the statistics page: ring series, fee budget, risk panel and
// the rows of each card's popover, as plain data. No DOM.
import { CTR_TYPES, isState, stateOf } from '../../records/vocabulary.js';
import { parseAmount } from '../../records/model.js';
import { frNumber as formatNumber, money } from '../../frame/format.js';

const list = (v) => (Array.isArray(v) ? v.filter((r) => r && typeof r === 'object') : []);
/** French number format (an amount that cannot be read is 0, never "NaN"). */
export const frNumber = (n) => formatNumber(Number.isFinite(n) ? n : 0);

/** Counts by key, groups in order of first occurrence: [[key, count]]. */
function countBy(records, keyOf) {
  const counts = new Map();
  for (const r of records) {
    const key = keyOf(r);
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  return [...counts];
}

// Stable: ties keep their first-occurrence order.
const mostFirst = (pairs) => [...pairs].sort((a, b) => b[1] - a[1]);

export const CTR_STATUS_COLORS = ['#48bb78', '#63b3ed', '#a0aec0', '#fc8181', '#f6ad55'];
export const LEVELS = [['Faible', '#48bb78'], ['Modere', '#f6ad55'], ['Eleve', '#fc8181'], ['Critique', '#e53e3e']];
export const OUTCOME_COLORS = ['#48bb78', '#fc8181', '#63b3ed', '#f6ad55'];
export const CTR_TYPE_COLORS = ['#63b3ed', '#48bb78', '#f6ad55', '#b794f4', '#fc8181', '#c9a84c', '#4fd1c5'];

/** Contracts by status state, in order of first occurrence. */
export function ctrByStatus(ctrs) {
  const pairs = countBy(list(ctrs), (c) => String(stateOf('ctr', c.stat) ?? ''));
  return { labels: pairs.map(([k]) => k), values: pairs.map(([, n]) => n), colors: CTR_STATUS_COLORS };
}

/** Disputes by level; a level outside the four states counts in none. */
export function litByLevel(lits) {
  const records = list(lits);
  return {
    labels: LEVELS.map(([l]) => l),
    values: LEVELS.map(([l]) => records.filter((r) => isState('niv', r.niv, l)).length),
    colors: LEVELS.map(([, c]) => c),
  };
}

/** Won, lost, transactional and the rest ("En cours"). */
export function outcomeCounts(lits) {
  const records = list(lits);
  const won = records.filter((r) => isState('lit', r.stat, 'Cloture - gagne')).length;
  const lost = records.filter((r) => isState('lit', r.stat, 'Cloture - perdu')).length;
  const deal = records.filter((r) => isState('lit', r.stat, 'Transactionnel')).length;
  return { won, lost, deal, ongoing: records.length - won - lost - deal };
}

export function litOutcome(lits) {
  const o = outcomeCounts(lits);
  return { labels: ['Gagne', 'Perdu', 'En cours', 'Transaction'], values: [o.won, o.lost, o.ongoing, o.deal], colors: OUTCOME_COLORS };
}

/** Contracts of the seven form types; other types are not counted. */
export function ctrByType(ctrs) {
  const records = list(ctrs);
  return { labels: [...CTR_TYPES], values: CTR_TYPES.map((t) => records.filter((c) => c.type === t).length), colors: CTR_TYPE_COLORS };
}

/**
 * Ring geometry: one arc per non-zero value, clockwise from the top, as the
 * dash length and the offset along a circle of radius `r`.
 */
export function donutArcs(values, colors, r = 35) {
  const total = values.reduce((s, v) => s + v, 0);
  const circumference = 2 * Math.PI * r;
  const arcs = [];
  let start = 0;
  values.forEach((v, i) => {
    if (!v) return;
    const length = (v / total) * circumference;
    arcs.push({ index: i, color: colors[i % colors.length], length, offset: -start, circumference });
    start += length;
  });
  return { total, arcs };
}

const feeOf = (r) => parseAmount(r.honoraires);
const riskOf = (r) => parseAmount(r.risque);
const byLargest = (amountOf) => (a, b) => amountOf(b) - amountOf(a);

/** Fee budget: the total over all disputes and the five largest fees above 0 with their share. */
export function feeBudget(lits) {
  const records = list(lits);
  const total = records.reduce((s, r) => s + feeOf(r), 0);
  const top = records.filter((r) => feeOf(r) > 0).sort(byLargest(feeOf)).slice(0, 5)
    .map((r) => ({ ref: String(r.ref ?? ''), amount: feeOf(r), share: total > 0 ? Math.round((feeOf(r) / total) * 100) : 0 }));
  return { total, top };
}

const NIV_COLORS = { Critique: '#e53e3e', Eleve: '#fc8181', Modere: '#f6ad55' };
/** Level colour of the risk panel; any other level is the "Faible" green. */
export function nivCol(niv) {
  const state = stateOf('niv', niv);
  return Object.hasOwn(NIV_COLORS, state) ? NIV_COLORS[state] : '#48bb78';
}

/**
 * The risk panel over the disputes not decided with a risk above 0, largest first:
 * total, count, the most exposed reference, the gauge segments and the bars (six each).
 */
export function riskPanel(lits) {
  const exposed = list(lits)
    .filter((r) => riskOf(r) > 0 && !isState('lit', r.stat, 'Cloture - gagne') && !isState('lit', r.stat, 'Cloture - perdu'))
    .sort(byLargest(riskOf));
  const total = exposed.reduce((s, r) => s + riskOf(r), 0);
  const first = exposed.slice(0, 6);
  const largest = first.length ? riskOf(first[0]) : 0;
  return {
    total,
    count: exposed.length,
    topRef: exposed.length ? String(exposed[0].ref ?? '') : null,
    segments: first.map((r) => {
      const pct = (riskOf(r) / total) * 100;
      const ref = String(r.ref ?? '');
      return {
        width: `${pct.toFixed(2)}%`,
        text: pct >= 8 ? ref : pct >= 4 ? '·' : '',
        color: nivCol(r.niv),
        tip: `${ref} — ${frNumber(riskOf(r))}\u00a0EUR (${Math.round(pct)}%) | Niveau: ${String(r.niv ?? '')}`,
      };
    }),
    bars: first.map((r) => ({ ref: String(r.ref ?? ''), width: Math.round((riskOf(r) / largest) * 100), color: nivCol(r.niv), amount: riskOf(r) })),
  };
}

// ---- card popovers: [label, value, tone] rows ----------------------------------

export function ctrStatusRows(ctrs) {
  const records = list(ctrs);
  const tone = (state) => (state === 'En cours' ? 'c-blue' : state === 'Expiré' ? 'c-red' : undefined);
  return [
    ...mostFirst(countBy(records, (c) => String(stateOf('ctr', c.stat) ?? ''))).map(([state, n]) => [state || '—', String(n), tone(state)]),
    ['Total', String(records.length), 'c-gold'],
  ];
}

const LEVEL_ROWS = [['Critique', 'Critique', 'c-red'], ['Eleve', 'Élevé', 'c-warn'], ['Modere', 'Moyen', undefined], ['Faible', 'Faible', 'c-green']];

export function levelRows(lits) {
  const records = list(lits);
  return [
    ...LEVEL_ROWS.map(([state, label, tone]) => {
      const of = records.filter((r) => isState('niv', r.niv, state));
      return [`${label} (${of.length})`, money(of.reduce((s, r) => s + riskOf(r), 0)), of.length > 0 ? tone : undefined];
    }),
    ['Risque total', money(records.reduce((s, r) => s + riskOf(r), 0)), 'c-red'],
  ];
}

export function outcomeRows(lits) {
  const o = outcomeCounts(lits);
  const decided = o.won + o.lost + o.deal;
  return [
    ['Gagnés', String(o.won), 'c-green'], ['Perdus', String(o.lost), 'c-red'], ['Transactionnels', String(o.deal), 'c-warn'],
    ['En cours', String(o.ongoing), 'c-blue'],
    ['Taux de succès', decided ? `${Math.round((o.won / decided) * 100)}%` : '—', 'c-gold'],
  ];
}

export function ctrTypeRows(ctrs) {
  const records = list(ctrs);
  return [
    ...mostFirst(countBy(records, (c) => String(c.type ?? ''))).map(([type, n]) => [type || '—', String(n), 'c-blue']),
    ['Total', String(records.length), 'c-gold'],
  ];
}

const recordLabel = (r) => `${String(r.ref ?? '')} — ${String(r.obj ?? '').slice(0, 18)}`;

export function budgetRows(lits) {
  const paid = list(lits).filter((r) => feeOf(r) > 0);
  const rows = paid.length
    ? [...paid].sort(byLargest(feeOf)).slice(0, 6).map((r) => [recordLabel(r), money(feeOf(r)), 'c-gold'])
    : [['Aucun honoraire enregistré', '—']];
  return [...rows, ['Total', money(paid.reduce((s, r) => s + feeOf(r), 0)), 'c-gold']];
}

export function topRiskRows(lits) {
  const active = list(lits).filter((r) => isState('lit', r.stat, 'Actif') || isState('lit', r.stat, 'En appel'));
  const rows = active.length
    ? [...active].sort(byLargest(riskOf)).slice(0, 4).map((r) => [recordLabel(r), money(riskOf(r)), 'c-red'])
    : [['Aucun litige actif', '—', 'c-green']];
  return [...rows, ['Risque total', money(active.reduce((s, r) => s + riskOf(r), 0)), 'c-red']];
}

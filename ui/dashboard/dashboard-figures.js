// Every figure of the dashboard computed from the records in one pass: the
// indicator values, the popovers' rows, the chart series, the financial
// synthesis and the three short tables. Nothing here touches the page.
import { CTR_TYPES } from '../records/vocabulary.js';
import { isActiveLit, stateIn } from '../deadlines/states.js';
import { parseAmount } from '../records/model.js';
import { fmtDate, money } from '../frame/format.js';
import { NEAR_DAYS, URGENT_DAYS, dayCounter } from '../deadlines/days.js';
import { MONTHS_SHORT, addMonths } from '../deadlines/french-dates.js';
import { textOf } from '../records/text.js';
import { monthKey, twoDigits } from '../records/date-text.js';

const list = (value) => (Array.isArray(value) ? value : []);
// Only objects are records: a stray null or text in an imported list is not counted.
const records = (value) => list(value).filter((r) => r && typeof r === 'object');
const OPEN = new Set(['Actif', 'En appel', 'Expertise', 'Transactionnel']);

/** The most frequent value and its count (ties to the first met), or null. */
function mostFrequent(counts) {
  let best = null;
  for (const [value, count] of counts) if (!best || count > best.count) best = { value, count };
  return best;
}

function tally(map, key) {
  map.set(key, (map.get(key) ?? 0) + 1);
}

/** The figures every part of the dashboard draws from. */
export function dashFacts(db, now = new Date()) {
  const days = dayCounter(now);
  const f = {
    contracts: 0, runningContracts: 0, endsWithin30: 0, expired: 0, drafts: 0, terminated: 0,
    runningIn7: 0, runningIn15: 0, runningIn30: 0, nextRunning: null, typeCounts: new Map(), runningValue: 0,
    disputes: 0, activeDisputes: 0, won: 0, riskTotal: 0, feesTotal: 0, billed: 0,
    levels: { Critique: 0, Eleve: 0, Modere: 0, Faible: 0 }, riskByLevel: { Critique: 0, Eleve: 0, Modere: 0, Faible: 0 },
    criticalActive: 0, criticalActiveRisk: 0, openDisputes: 0, openRisk: 0, openFees: 0,
    companies: 0, formCounts: new Map(), consultations: 0, consOpen: 0,
  };
  for (const c of records(db?.ctr)) {
    f.contracts += 1;
    tally(f.typeCounts, textOf(c?.type));
    const d = days(c?.fin);
    if (d !== null && d >= 0 && d <= NEAR_DAYS) f.endsWithin30 += 1;
    const state = stateIn('ctr', c.stat);
    if (state === 'Expiré') f.expired += 1;
    else if (state === 'Brouillon') f.drafts += 1;
    else if (state === 'Résilié') f.terminated += 1;
    if (state !== 'En cours') continue;
    f.runningContracts += 1;
    f.runningValue += parseAmount(c.val);
    if (d === null || d < 0) continue;
    if (!f.nextRunning || d < f.nextRunning.days) f.nextRunning = { record: c, days: d };
    if (d <= URGENT_DAYS) f.runningIn7 += 1;
    else if (d <= 15) f.runningIn15 += 1;
    else if (d <= NEAR_DAYS) f.runningIn30 += 1;
  }
  for (const l of records(db?.lit)) {
    f.disputes += 1;
    const risk = parseAmount(l?.risque);
    const fees = parseAmount(l?.honoraires);
    const level = stateIn('niv', l.niv);
    const state = stateIn('lit', l.stat);
    f.riskTotal += risk;
    f.feesTotal += fees;
    if (fees > 0) f.billed += 1;
    if (level !== undefined) {
      f.levels[level] += 1;
      f.riskByLevel[level] += risk;
    }
    if (state === 'Cloture - gagne') f.won += 1;
    if (state === 'Actif' || state === 'En appel') {
      f.activeDisputes += 1;
      if (level === 'Critique') {
        f.criticalActive += 1;
        f.criticalActiveRisk += risk;
      }
    }
    if (OPEN.has(state)) {
      f.openDisputes += 1;
      f.openRisk += risk;
      f.openFees += fees;
    }
  }
  for (const s of records(db?.soc)) {
    f.companies += 1;
    if (textOf(s?.forme)) tally(f.formCounts, textOf(s.forme));
  }
  for (const k of records(db?.cons)) {
    f.consultations += 1;
    if (stateIn('cons', k.stat) !== 'Clôturé') f.consOpen += 1;
  }
  return f;
}


const tone = (n, positive, zero) => (n > 0 ? positive : zero);
const go = (label, page, icon) => ({ label, page, icon });

/** The popover of indicator `id`: { title, icon, rows: [label, value, tone], actions: [{ label, page, icon }] }. */
export function kpiPopover(id, f) {
  switch (id) {
    case 'ca': {
      const main = mostFrequent(f.typeCounts);
      return {
        title: 'Contrats',
        rows: [
          ['En cours', f.runningContracts, 'c-blue'],
          ['Expirés', f.expired, tone(f.expired, 'c-red', 'c-green')],
          ['Brouillons', f.drafts, tone(f.drafts, 'c-warn', '')],
          ['Résiliés', f.terminated, ''],
          ['Éch. dans 7 jours', f.runningIn7, tone(f.runningIn7, 'c-red', 'c-green')],
          ['Éch. dans 30 jours', f.runningIn7 + f.runningIn15 + f.runningIn30, tone(f.runningIn7 + f.runningIn15 + f.runningIn30, 'c-warn', 'c-green')],
          ['Total', f.contracts, 'c-gold'],
          ['Type principal', main ? `${main.value || '—'} (${main.count})` : '—', ''],
        ],
        actions: [go('Tous les contrats', 'contrats')],
      };
    }
    case 'la':
      return {
        title: 'Litiges',
        rows: [
          ['Actifs / En appel', f.activeDisputes, 'c-red'],
          ['Niveau critique', f.levels.Critique, tone(f.levels.Critique, 'c-red', 'c-green')],
          ['Niveau élevé', f.levels.Eleve, tone(f.levels.Eleve, 'c-warn', 'c-green')],
          ['Niveau moyen', f.levels.Modere, ''],
          ['Niveau faible', f.levels.Faible, 'c-green'],
          ['Gagnés', f.won, 'c-green'],
          ['Taux de succès', f.disputes ? `${Math.round((f.won / f.disputes) * 100)}%` : '—', 'c-gold'],
          ['Risque financier', money(f.riskTotal), tone(f.riskTotal, 'c-red', 'c-green')],
        ],
        actions: [go('Tous les litiges', 'litiges')],
      };
    case 'e30': {
      const total = f.runningIn7 + f.runningIn15 + f.runningIn30;
      const next = f.nextRunning;
      const title = textOf(next?.record.titre);
      return {
        title: 'Échéances à venir',
        icon: 'journal',
        rows: [
          ['Dans 7 jours', f.runningIn7, tone(f.runningIn7, 'c-red', 'c-green')],
          ['Dans 15 jours', f.runningIn15, tone(f.runningIn15, 'c-warn', 'c-green')],
          ['Dans 30 jours', f.runningIn30, tone(f.runningIn30, 'c-warn', 'c-green')],
          ['Total à venir', total, 'c-gold'],
          ['Prochain contrat', next ? (title.length > 26 ? `${title.slice(0, 26)}…` : title) : '— aucun', ''],
          ['Date échéance', next ? fmtDate(String(next.record.fin).trim()) : '—', next ? 'c-red' : ''],
        ],
        actions: [go('Calendrier', 'calendrier'), go('Contrats', 'contrats')],
      };
    }
    case 'rt':
      return {
        title: 'Risque financier',
        icon: 'euro',
        rows: [
          ['Risque total', money(f.riskTotal), 'c-red'],
          ['dont Critique', money(f.riskByLevel.Critique), tone(f.riskByLevel.Critique, 'c-red', 'c-green')],
          ['dont Élevé', money(f.riskByLevel.Eleve), tone(f.riskByLevel.Eleve, 'c-warn', 'c-green')],
          ['dont Moyen', money(f.riskByLevel.Modere), ''],
          ['Litiges actifs', f.activeDisputes, 'c-blue'],
          ['Risque moyen/litige', f.activeDisputes ? money(Math.round(f.riskTotal / f.activeDisputes)) : '—', 'c-gold'],
        ],
        actions: [go('Litiges', 'litiges'), go('Statistiques', 'stats', 'chart')],
      };
    case 'soc': {
      const main = mostFrequent(f.formCounts);
      return {
        title: 'Sociétés',
        rows: [['Total entités', f.companies, 'c-blue'], ['Forme principale', main ? `${main.value} (${main.count})` : '—', '']],
        actions: [go('Voir sociétés', 'societes')],
      };
    }
    case 'crit':
      return {
        title: 'Litiges critiques',
        rows: [
          ['Litiges critiques actifs', f.criticalActive, tone(f.criticalActive, 'c-red', 'c-green')],
          ['Risque cumulé', money(f.criticalActiveRisk), tone(f.criticalActiveRisk, 'c-red', 'c-green')],
        ],
        actions: [go('Voir litiges', 'litiges')],
      };
    case 'cons':
      return {
        title: 'Consultations',
        rows: [['Total', f.consultations, 'c-blue'], ['En cours', f.consOpen, tone(f.consOpen, 'c-warn', 'c-green')]],
        actions: [go('Voir consultations', 'consultations')],
      };
    case 'hon':
      return {
        title: 'Honoraires engagés',
        rows: [
          ['Total honoraires', money(f.feesTotal), 'c-gold'],
          ['Moyenne/litige', money(f.disputes ? Math.round(f.feesTotal / f.disputes) : 0), ''],
          ['Litiges', f.disputes, ''],
        ],
        actions: [go('Voir litiges', 'litiges'), go('Voir statistiques', 'stats')],
      };
    default:
      return null;
  }
}

/** Chart colours of the contract types and dispute levels. */
export const TYPE_COLOURS = Object.freeze(['#63b3ed', '#48bb78', '#f6ad55', '#b794f4', '#fc8181', '#c9a84c', '#4fd1c5']);
export const LEVEL_KEYS = Object.freeze([['Faible', '#48bb78'], ['Modere', '#f6ad55'], ['Eleve', '#fc8181'], ['Critique', '#e53e3e']]);

/** Horizontal bar series: [{ key, colour, count, share }] (share of the largest count, 0 to 1). */
export function barSeries(keys, countOf) {
  const counts = keys.map(([key]) => countOf(key));
  const max = Math.max(...counts, 0) || 1;
  return keys.map(([key, colour], i) => ({ key, colour, count: counts[i], share: counts[i] / max }));
}

export const typeSeries = (f) => barSeries(CTR_TYPES.map((t, i) => [t, TYPE_COLOURS[i]]), (key) => f.typeCounts.get(key) ?? 0);
export const levelSeries = (f) => barSeries(LEVEL_KEYS, (key) => f.levels[key]);

const ACTIVITY_INITIALS = 'JFMAMJJASOND';
const ACTIVITY_MAX_PX = 70;

/**
 * The twelve months ending with the current one, oldest first:
 * [{ year, month, initial, contracts, disputes, contractsPx, disputesPx }].
 */
export function activitySeries(db, now = new Date()) {
  const days = dayCounter(now);
  const months = Array.from({ length: 12 }, (_, i) => addMonths(now.getFullYear(), now.getMonth() + 1, i - 11));
  const index = new Map(months.map(({ year, month }, i) => [monthKey(year, month), i]));
  const contracts = new Array(12).fill(0);
  const disputes = new Array(12).fill(0);
  const count = (bucket, date) => {
    if (days(date) === null) return;
    const i = index.get(String(date).trim().slice(0, 7));
    if (i !== undefined) bucket[i] += 1;
  };
  for (const c of list(db?.ctr)) count(contracts, c?.debut);
  for (const l of list(db?.lit)) count(disputes, l?.date);
  const max = Math.max(...contracts, ...disputes, 1);
  return months.map(({ year, month }, i) => ({
    year, month, initial: ACTIVITY_INITIALS[month - 1],
    contracts: contracts[i], disputes: disputes[i],
    contractsPx: Math.round((contracts[i] / max) * ACTIVITY_MAX_PX), disputesPx: Math.round((disputes[i] / max) * ACTIVITY_MAX_PX),
  }));
}

/** The chart cards' popovers. */
export function chartPopover(which, f, activity) {
  if (which === 'types') {
    const present = [...f.typeCounts].sort((a, b) => b[1] - a[1]);
    const rows = present.length ? present.map(([type, n]) => [type || '—', n, 'c-blue']) : [['Aucun contrat', '—', '']];
    return { title: 'Contrats par type', rows: [...rows, ['Total', f.contracts, 'c-gold']], actions: [go('Statistiques complètes', 'stats', 'chart')] };
  }
  if (which === 'levels') {
    const levelRow = (label, key, positive) => [label, f.levels[key], tone(f.levels[key], positive, '')];
    return {
      title: 'Litiges par niveau',
      rows: [
        levelRow('Critique', 'Critique', 'c-red'), levelRow('Élevé', 'Eleve', 'c-warn'), levelRow('Moyen', 'Modere', ''),
        levelRow('Faible', 'Faible', 'c-green'), ['Total litiges', f.disputes, 'c-gold'], ['Actifs / En appel', f.activeDisputes, 'c-red'],
      ],
      actions: [go('Voir litiges', 'litiges'), go('Statistiques', 'stats', 'chart')],
    };
  }
  const busy = activity.filter((m) => m.contracts || m.disputes)
    .map((m) => [`${MONTHS_SHORT[m.month - 1]} ${twoDigits(m.year % 100)}`, `Contrats: ${m.contracts} | Litiges: ${m.disputes}`, '']);
  return {
    title: 'Activité 12 mois',
    rows: [['12 derniers mois', `${f.contracts} contrats, ${f.disputes} litiges`, 'c-gold'], ...(busy.length ? busy : [['Aucune activité récente', '—', '']])],
    actions: [go('Statistiques complètes', 'stats', 'chart')],
  };
}

/** The three cards of the financial synthesis: [{ title, tone, value, detail }]. */
export function financeCards(f) {
  const ratio = f.openRisk ? ((f.openFees / f.openRisk) * 100).toFixed(1) : '0';
  const avg = (sum, n) => money(n ? Math.round(sum / n) : 0);
  return [
    { title: 'Exposition totale risque', tone: 'r', value: money(f.openRisk), detail: `${f.openDisputes} litiges ouverts · Risque moyen : ${avg(f.openRisk, f.openDisputes)}` },
    { title: 'Honoraires engagés', tone: 'o', value: money(f.openFees), detail: `${f.billed} dossiers facturés · Ratio H/R : ${ratio}%` },
    { title: 'Valeur contrats actifs', tone: 'b', value: money(f.runningValue), detail: `${f.runningContracts} contrats en cours · Valeur moyenne : ${avg(f.runningValue, f.runningContracts)}` },
  ];
}

/** "Échéances (30j)": the five contracts with the nearest end on or after today, any status: [{ record, index, days }]. */
export function nearestEnds(db, now = new Date(), limit = 5) {
  const days = dayCounter(now);
  const best = [];
  list(db?.ctr).forEach((record, index) => {
    const d = days(record?.fin);
    if (d === null || d < 0) return;
    if (best.length === limit && d >= best[limit - 1].days) return;
    let at = best.length;
    while (at > 0 && best[at - 1].days > d) at -= 1;
    best.splice(at, 0, { record, index, days: d });
    if (best.length > limit) best.pop();
  });
  return best;
}

/** "Litiges actifs": the first five active disputes in stored order: [{ record, index }]. */
export function firstActive(db, limit = 5) {
  const out = [];
  const disputes = list(db?.lit);
  for (let index = 0; index < disputes.length && out.length < limit; index += 1) {
    if (isActiveLit(disputes[index])) out.push({ record: disputes[index], index });
  }
  return out;
}

/** "Actions en attente": the first ten unfinished checklist tasks, dispute by dispute: [{ ref, task, phase, index }]. */
export function pendingTasks(db, limit = 10) {
  const out = [];
  const disputes = list(db?.lit);
  for (let index = 0; index < disputes.length && out.length < limit; index += 1) {
    for (const item of list(disputes[index]?.checklist)) {
      if (item?.done) continue;
      out.push({ ref: textOf(disputes[index].ref), task: textOf(item.task), phase: textOf(item.phase), index });
      if (out.length === limit) break;
    }
  }
  return out;
}

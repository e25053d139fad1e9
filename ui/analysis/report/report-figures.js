// What the executive report shows, computed from the records at one moment. No DOM.
import { parseAmount } from '../../records/model.js';
import { money } from '../../frame/format.js';
import { isState } from '../../records/vocabulary.js';
import { daysUntil } from '../../deadlines/days.js';
import { MONTHS_LONG, WEEKDAYS } from '../../deadlines/french-dates.js';
import { frenchDay, twoDigits } from '../../records/date-text.js';

const WINDOW_DAYS = 30;
const LIST_MAX = 6;

/** "vendredi 07 mars 2025". */
// (the weekdays are listed Monday first; getDay() counts from Sunday)
export const longDate = (now) => `${WEEKDAYS[(now.getDay() + 6) % 7]} ${twoDigits(now.getDate())} ${MONTHS_LONG[now.getMonth()]} ${now.getFullYear()}`;
/** "07 mars 2025". */
export const printDate = (now) => `${twoDigits(now.getDate())} ${MONTHS_LONG[now.getMonth()]} ${now.getFullYear()}`;
/** "07/03/2025". */
export const shortDate = frenchDay;


export const LEVEL_BARS = Object.freeze([['Critique', '#fc8181'], ['Eleve', '#f6ad55'], ['Modere', '#63b3ed'], ['Faible', '#48bb78']]);
export const STATUS_BARS = Object.freeze([['Actif', '#fc8181'], ['En appel', '#b794f4'], ['Transactionnel', '#f6ad55'], ['Cloture - gagne', '#48bb78'], ['Cloture - perdu', '#a0aec0']]);

const isActive = (lit) => isState('lit', lit?.stat, 'Actif') || isState('lit', lit?.stat, 'En appel');
const list = (value) => (Array.isArray(value) ? value.filter(Boolean) : []);

// Records whose `field` falls 0 to 30 days ahead, earliest first (ties in stored order).
function comingWithin(records, field, now) {
  return records
    .map((record) => ({ record, days: daysUntil(record[field], now) }))
    .filter(({ days }) => days !== null && days >= 0 && days <= WINDOW_DAYS)
    .sort((a, b) => a.days - b.days)
    .map(({ record }) => record);
}

function bars(records, family, field, states, { keepEmpty }) {
  const rows = states.map(([state, color]) => ({
    state, color, count: records.filter((r) => isState(family, r[field], state)).length,
  }));
  const largest = Math.max(1, ...rows.map((r) => r.count));
  return rows.filter((r) => keepEmpty || r.count > 0).map((r) => ({ ...r, share: r.count / largest }));
}

/** Every figure of the report for `db` at the moment `now`. */
export function reportFigures(db, now) {
  const lits = list(db?.lit);
  const ctrs = list(db?.ctr);
  const active = lits.filter(isActive);
  const dueSoon = comingWithin(ctrs, 'fin', now);
  return {
    longDate: longDate(now),
    footerDate: `Edité le ${shortDate(now)}`,
    kpis: [
      { label: 'Litiges ouverts', value: String(active.length), tone: 'danger', sub: `${lits.length} total` },
      { label: 'Risque total', value: money(lits.reduce((sum, l) => sum + parseAmount(l.risque), 0)), tone: 'gold', sub: 'Exposition' },
      { label: 'Contrats actifs', value: String(ctrs.filter((c) => isState('ctr', c.stat, 'En cours')).length), tone: 'info', sub: `${ctrs.length} total` },
      { label: 'Échéances 30j', value: String(dueSoon.length), tone: 'warning', sub: 'À renouveler' },
    ],
    priority: active
      .map((lit, order) => ({ lit, order, risk: parseAmount(lit.risque) }))
      .sort((a, b) => b.risk - a.risk || a.order - b.order)
      .slice(0, LIST_MAX)
      .map(({ lit }) => lit),
    deadlines: dueSoon.slice(0, LIST_MAX),
    hearings: comingWithin(lits, 'aud', now).slice(0, LIST_MAX),
    levels: bars(lits, 'niv', 'niv', LEVEL_BARS, { keepEmpty: true }),
    statuses: bars(lits, 'lit', 'stat', STATUS_BARS, { keepEmpty: false }),
  };
}

// The forecast page computed from the records: its four tiles, the month-by-month
// bars of contract ends, the two tables and the timeline of deadlines.
import { NEAR_DAYS, dayCounter } from './days.js';
import { MONTHS_LONG, MONTHS_SHORT, addMonths } from './french-dates.js';
import { dayWarning } from './holidays.js';
import { earliest } from './earliest.js';
import { noticeDate } from './notice.js';
import { textOf } from '../records/text.js';
import { monthKey, twoDigits } from '../records/date-text.js';

export const RANGES = Object.freeze([6, 12, 24]);
const BAR_MAX_PX = 130;
const RENEWAL_ROWS = 12;
const HEARING_ROWS = 6;
const TIMELINE_ITEMS = 30;

const list = (value) => (Array.isArray(value) ? value : []);

/** Calls visit(record, index, date, days) for each contract with a readable end date, in stored order. */
function eachDatedContract(db, days, visit) {
  const contracts = list(db?.ctr);
  for (let index = 0; index < contracts.length; index += 1) {
    const record = contracts[index];
    const d = record ? days(record.fin) : null;
    if (d !== null) visit(record, index, String(record.fin).trim(), d);
  }
}

/** The four tiles: expired, ends within 30 and 90 days, dispute events within 90 days. */
export function forecastTiles(db, now = new Date()) {
  const days = dayCounter(now);
  let expired = 0;
  let in30 = 0;
  let in90 = 0;
  eachDatedContract(db, days, (record, index, date, d) => {
    if (d < 0) expired += 1;
    else if (d <= 90) {
      in90 += 1;
      if (d <= NEAR_DAYS) in30 += 1;
    }
  });
  let events = 0;
  for (const lit of list(db?.lit)) {
    for (const ev of list(lit?.events)) {
      const d = days(ev?.date);
      if (d !== null && d >= 0 && d <= 90) events += 1;
    }
  }
  return [
    { label: 'Contrats expirés', value: expired, sub: 'Action requise', tone: 'r' },
    { label: 'Échéances 30j', value: in30, sub: 'À renouveler', tone: 'o' },
    { label: 'Échéances 90j', value: in90, sub: 'À anticiper', tone: 'b' },
    { label: 'Audiences 90j', value: events, sub: 'À préparer', tone: 'r' },
  ];
}

/** Colour of a bar: empty, high (red), middle (gold) or low (green). */
export function barTone(count, max) {
  if (count === 0) return 'none';
  if (count >= 0.75 * max) return 'high';
  if (count >= 0.4 * max) return 'mid';
  return 'low';
}

/**
 * One bar per month from the current one over `range` months:
 * { year, month (1-12), count, height, tone, short, yy, current, tip }.
 * `any` tells whether some contract has an end date at all.
 */
export function forecastBars(db, range, now = new Date()) {
  const days = dayCounter(now);
  const counts = new Map();
  let any = false;
  eachDatedContract(db, days, (record, index, date) => {
    any = true;
    const key = date.slice(0, 7);
    counts.set(key, (counts.get(key) ?? 0) + 1);
  });
  const start = { year: now.getFullYear(), month: now.getMonth() + 1 };
  const months = Array.from({ length: range }, (_, i) => addMonths(start.year, start.month, i));
  const values = months.map(({ year, month }) => counts.get(monthKey(year, month)) ?? 0);
  const max = Math.max(...values, 0) || 1;
  const bars = months.map(({ year, month }, i) => {
    const count = values[i];
    return {
      year, month, count,
      height: Math.max((count / max) * BAR_MAX_PX, count > 0 ? 12 : 3),
      tone: barTone(count, max),
      short: MONTHS_SHORT[month - 1],
      yy: twoDigits(year % 100),
      current: i === 0,
      tip: `${MONTHS_LONG[month - 1]} ${year} : ${count} échéance(s)`,
    };
  });
  return { any, bars };
}

/** Tone of the remaining days of a contract row: danger below 90 days, warning below 180, success after. */
export const renewalTone = (d) => (d < 90 ? 'r' : d < 180 ? 'o' : 'g');

/** The first twelve contracts by end date, past ones included: { record, index, date, days, text, tone }. */
export function renewalRows(db, now = new Date()) {
  const first = earliest(RENEWAL_ROWS);
  eachDatedContract(db, dayCounter(now), (record, index, date, d) => first.offer(date, () => ({
    record, index, date, days: d, text: d > 0 ? `${d} j` : 'Expiré', tone: renewalTone(d),
  })));
  return first.kept;
}

/**
 * Next dates of the disputes: each one's next hearing and its earliest coming
 * event, one row per dispute and date, the first six by date.
 */
export function hearingRows(db, now = new Date()) {
  const days = dayCounter(now);
  const first = earliest(HEARING_ROWS);
  const add = (record, index, date, type) => first.offer(date, () => (
    first.kept.some((r) => r.date === date && textOf(r.record.ref) === textOf(record.ref)) ? null : { record, index, date, type, days: days(date) }));
  list(db?.lit).forEach((record, index) => {
    if (!record) return;
    const d = days(record.aud);
    if (d !== null && d >= 0) add(record, index, String(record.aud).trim(), 'Audience');
    let next = null;
    for (const ev of list(record.events)) {
      const e = days(ev?.date);
      if (e !== null && e >= 0 && (!next || e < next.days)) next = { ev, days: e };
    }
    if (next) add(record, index, String(next.ev.date).trim(), textOf(next.ev.type));
  });
  return first.kept;
}

/** Countdown of a timeline card: its text and tone. */
export function countdown(d) {
  if (d < 0) return { text: 'Expiré', tone: 'r' };
  return { text: d === 0 ? "Aujourd'hui" : `J-${d}`, tone: d < NEAR_DAYS ? 'o' : 'g' };
}

/**
 * The deadline timeline: every contract end and notice date (past ones too) and
 * every coming dated event, the first thirty by date: { kind, index, label, date, days, countdown, warning }.
 */
export function deadlineTimeline(db, now = new Date()) {
  const days = dayCounter(now);
  const first = earliest(TIMELINE_ITEMS);
  const item = (kind, index, label, date, d) => ({ kind, index, label, date, days: d, countdown: countdown(d), warning: dayWarning(date) });
  eachDatedContract(db, days, (record, index, date, d) => {
    first.offer(date, () => item('ctr', index, textOf(record.titre), date, d));
    const notice = noticeDate(record);
    if (notice) first.offer(notice, () => item('preavis', index, `Dénonciation : ${textOf(record.titre)}`, notice, days(notice)));
  });
  list(db?.lit).forEach((record, index) => {
    for (const ev of list(record?.events)) {
      const d = days(ev?.date);
      if (d !== null && d >= 0) {
        const date = String(ev.date).trim();
        first.offer(date, () => item('lit', index, `${textOf(record.ref)} — ${textOf(ev.type)}`, date, d));
      }
    }
  });
  return first.kept;
}

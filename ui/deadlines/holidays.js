// French public holidays (metropolitan law: the eleven days of the Labour Code),
// computed for any year: fixed days plus Easter Monday, Ascension and Whit Monday.
// Dates are never moved; a deadline falling on such a day only carries a warning.
import { isoOf } from '../records/date-text.js';
import { weekdayOf } from './french-dates.js';
import { dayNumber, isoFromDayNumber } from './days.js';

const FIXED = [
  ['01-01', "Jour de l'an"],
  ['05-01', 'Fête du Travail'],
  ['05-08', 'Victoire 1945'],
  ['07-14', 'Fête nationale'],
  ['08-15', 'Assomption'],
  ['11-01', 'Toussaint'],
  ['11-11', 'Armistice 1918'],
  ['12-25', 'Noël'],
];
const FROM_EASTER = [[1, 'Lundi de Pâques'], [39, 'Ascension'], [50, 'Lundi de Pentecôte']];

/** Easter Sunday of a Gregorian year (anonymous Gregorian algorithm), as "AAAA-MM-JJ". */
export function easterSunday(year) {
  const a = year % 19;
  const b = Math.floor(year / 100);
  const c = year % 100;
  const d = Math.floor(b / 4);
  const e = b % 4;
  const f = Math.floor((b + 8) / 25);
  const g = Math.floor((b - f + 1) / 3);
  const h = (19 * a + b - d - g + 15) % 30;
  const i = Math.floor(c / 4);
  const k = c % 4;
  const l = (32 + 2 * e + 2 * i - h - k) % 7;
  const m = Math.floor((a + 11 * h + 22 * l) / 451);
  const month = Math.floor((h + l - 7 * m + 114) / 31);
  const day = ((h + l - 7 * m + 114) % 31) + 1;
  return isoOf(year, month, day);
}

const byYear = new Map();

/** The public holidays of a year: Map "AAAA-MM-JJ" → name, in calendar order. */
export function frenchHolidays(year) {
  let days = byYear.get(year);
  if (!days) {
    const easter = dayNumber(easterSunday(year));
    const all = [
      ...FIXED.map(([md, name]) => [`${String(year).padStart(4, '0')}-${md}`, name]),
      ...FROM_EASTER.map(([offset, name]) => [isoFromDayNumber(easter + offset), name]),
    ].sort(([x], [y]) => (x < y ? -1 : 1));
    days = new Map(all);
    byYear.set(year, days);
  }
  return days;
}

/** Name of the public holiday on `iso`, or null. */
export function holidayName(iso) {
  const text = String(iso ?? '').trim();
  if (dayNumber(text) === null) return null;
  return frenchHolidays(Number(text.slice(0, 4))).get(text) ?? null;
}

/** The warning of a deadline falling on a non-working day ("tombe un dimanche"), or null. */
export function dayWarning(iso) {
  const holiday = holidayName(iso);
  if (holiday) return `tombe un jour férié (${holiday})`;
  const w = weekdayOf(String(iso ?? '').trim());
  if (w === 6) return 'tombe un samedi';
  if (w === 7) return 'tombe un dimanche';
  return null;
}

// French names of months and weekdays, and the date forms the deadline pages
// show. Written out rather than asked of Intl: the pages name thousands of
// dates per drawing and the names must not depend on the installed locales.
import { dayNumber } from './days.js';

/** Month titles of the calendar, January first. */
export const MONTHS = Object.freeze(['Janvier', 'Fevrier', 'Mars', 'Avril', 'Mai', 'Juin', 'Juillet', 'Aout', 'Septembre', 'Octobre', 'Novembre', 'Decembre']);
export const MONTHS_LONG = Object.freeze(['janvier', 'février', 'mars', 'avril', 'mai', 'juin', 'juillet', 'août', 'septembre', 'octobre', 'novembre', 'décembre']);
export const MONTHS_SHORT = Object.freeze(['janv.', 'févr.', 'mars', 'avr.', 'mai', 'juin', 'juil.', 'août', 'sept.', 'oct.', 'nov.', 'déc.']);
/** Weekday names, Monday first. */
export const WEEKDAYS = Object.freeze(['lundi', 'mardi', 'mercredi', 'jeudi', 'vendredi', 'samedi', 'dimanche']);
export const WEEKDAYS_SHORT = Object.freeze(['Lun', 'Mar', 'Mer', 'Jeu', 'Ven', 'Sam', 'Dim']);

/** Number of days of a month (1-12). */
export const daysInMonth = (year, month) => new Date(Date.UTC(year, month, 0)).getUTCDate();

/** Weekday of a real date, Monday 1 to Sunday 7; null for an unreadable date. */
export function weekdayOf(iso) {
  const n = dayNumber(iso);
  // 1970-01-01 was a Thursday (4).
  return n === null ? null : ((((n + 3) % 7) + 7) % 7) + 1;
}

/** Long French form of a date, e.g. "lundi 3 mars 2025"; '' for an unreadable date. */
export function longDate(iso) {
  const w = weekdayOf(iso);
  if (w === null) return '';
  const [y, m, d] = iso.trim().split('-').map(Number);
  return `${WEEKDAYS[w - 1]} ${d} ${MONTHS_LONG[m - 1]} ${y}`;
}

/** The month `offset` months after (year, month 1-12), as { year, month }. */
export function addMonths(year, month, offset) {
  const index = year * 12 + (month - 1) + offset;
  return { year: Math.floor(index / 12), month: (index % 12) + 1 };
}

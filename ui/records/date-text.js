// Dates as records keep them ("AAAA-MM-JJ") and as the user reads them ("JJ/MM/AAAA"),
// for the records layer's own messages, the pages and the file names. Local time
// throughout: a date is the user's calendar day.

/** A number on two digits at least: 7 → "07". */
export const twoDigits = (n) => String(n).padStart(2, '0');

/** The stored form of a calendar day, its year, month and day captured. */
export const ISO_DAY = /^(\d{4})-(\d{2})-(\d{2})$/;

/** True when year, month (1-12) and day name a day of the calendar (no 30 February). */
export function isRealDate(year, month, day) {
  const date = new Date(Date.UTC(year, month - 1, day));
  return date.getUTCFullYear() === year && date.getUTCMonth() === month - 1 && date.getUTCDate() === day;
}

/** { year, month, day } of a stored date that is a real calendar day; null for anything else. */
export function isoParts(text) {
  const m = ISO_DAY.exec(String(text ?? ''));
  if (!m) return null;
  const [year, month, day] = [Number(m[1]), Number(m[2]), Number(m[3])];
  return isRealDate(year, month, day) ? { year, month, day } : null;
}

/** "AAAA-MM" of a year and a month (1-12): the key of a month. */
export const monthKey = (year, month) => `${String(year).padStart(4, '0')}-${twoDigits(month)}`;

/** "AAAA-MM-JJ" of a year, a month (1-12) and a day. */
export const isoOf = (year, month, day) => `${monthKey(year, month)}-${twoDigits(day)}`;

/** The local calendar day of `date` as "AAAA-MM-JJ". */
export const localIso = (date) => isoOf(date.getFullYear(), date.getMonth() + 1, date.getDate());

/** The local calendar day of `date` as "JJ/MM/AAAA". */
export const frenchDay = (date) => `${twoDigits(date.getDate())}/${twoDigits(date.getMonth() + 1)}/${date.getFullYear()}`;

/** The local time of `date` as "HH:MM". */
export const clockTime = (date) => `${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}`;

/** French local date and time "JJ/MM/AAAA HH:MM". */
export const frDateTime = (date) => `${frenchDay(date)} ${clockTime(date)}`;

/** "JJ/MM/AAAA HH:MM" in local time, or "JJ/MM/AAAA" for a date alone; any other text as given. */
export function dateTimeText(value) {
  const text = String(value ?? '');
  const day = ISO_DAY.exec(text);
  if (day) return `${day[3]}/${day[2]}/${day[1]}`;
  const date = new Date(text);
  if (!/^\d{4}-\d{2}-\d{2}T/.test(text) || Number.isNaN(date.getTime())) return text;
  return frDateTime(date);
}

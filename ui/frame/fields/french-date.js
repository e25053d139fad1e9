// Dates as the user reads and types them (JJ/MM/AAAA) and as records keep them
// (AAAA-MM-JJ), whatever the system's language. No DOM.
import { isRealDate, isoOf, isoParts } from '../../records/date-text.js';

/** "2026-03-05" → "05/03/2026"; anything else → "". */
export function isoToFrench(iso) {
  const text = String(iso ?? '');
  return isoParts(text) ? text.split('-').reverse().join('/') : '';
}

/**
 * The stored form of a typed date: "5/3/2026", "05/03/2026", "05.03.2026" or the stored
 * form itself; "" for an empty field; null for text that is no calendar date.
 */
export function typedToIso(text) {
  const value = String(text ?? '').trim();
  if (!value) return '';
  const m = /^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})$/.exec(value);
  if (!m) return isoParts(value) ? value : null;
  const [year, month, day] = [+m[3], +m[2], +m[1]];
  return isRealDate(year, month, day) ? isoOf(year, month, day) : null;
}

/** Keeps what can be part of a date being typed: digits and separators, at most 10 characters. */
export const typedDateChars = (text) => String(text ?? '').replace(/[^\d/.-]/g, '').slice(0, 10);

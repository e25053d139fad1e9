// Dates as the user reads and types them (JJ/MM/AAAA) and as records keep them
// (AAAA-MM-JJ), whatever the system's language. No DOM.

const two = (n) => String(n).padStart(2, '0');

function realDate(year, month, day) {
  const date = new Date(Date.UTC(year, month - 1, day));
  return date.getUTCFullYear() === year && date.getUTCMonth() === month - 1 && date.getUTCDate() === day;
}

/** "2026-03-05" → "05/03/2026"; anything else → "". */
export function isoToFrench(iso) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(iso ?? ''));
  return m && realDate(+m[1], +m[2], +m[3]) ? `${m[3]}/${m[2]}/${m[1]}` : '';
}

/**
 * The stored form of a typed date: "5/3/2026", "05/03/2026", "05.03.2026" or the stored
 * form itself; "" for an empty field; null for text that is no calendar date.
 */
export function typedToIso(text) {
  const value = String(text ?? '').trim();
  if (!value) return '';
  let m = /^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})$/.exec(value);
  const [year, month, day] = m ? [+m[3], +m[2], +m[1]] : (m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(value)) ? [+m[1], +m[2], +m[3]] : [];
  if (!m || !realDate(year, month, day)) return null;
  return `${year}-${two(month)}-${two(day)}`;
}

/** Keeps what can be part of a date being typed: digits and separators, at most 10 characters. */
export const typedDateChars = (text) => String(text ?? '').replace(/[^\d/.-]/g, '').slice(0, 10);

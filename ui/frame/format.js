// Display forms of stored values.
import { parseAmount } from '../records/model.js';

/** "AAAA-MM-JJ" as "JJ/MM/AAAA"; "–" when empty; anything else unchanged. */
export function fmtDate(text) {
  if (text === undefined || text === null || text === '') return '–';
  const parts = String(text).split('-');
  return parts.length === 3 ? `${parts[2]}/${parts[1]}/${parts[0]}` : text;
}

// One formatter for every amount: building one per call is slow where many are drawn.
const FR_NUMBER = new Intl.NumberFormat('fr-FR');

/** A number in French format ("12 345,5"), as toLocaleString('fr-FR') writes it. */
export function frNumber(n) {
  return FR_NUMBER.format(n);
}

/** An amount as every page writes it: French number format (at most three decimals), then " €"; 0 for no number. */
export const money = (n) => `${frNumber(Number.isFinite(n) ? n : 0)} €`;

/** An amount string in French number format followed by " €"; "–" when empty. */
export function fmtEur(value) {
  if (value === undefined || value === null || String(value).trim() === '') return '–';
  return money(parseAmount(value));
}

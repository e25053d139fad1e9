// Display forms of stored values.
import { parseAmount } from '../records/model.js';

/** "AAAA-MM-JJ" as "JJ/MM/AAAA"; "–" when empty; anything else unchanged. */
export function fmtDate(text) {
  if (text === undefined || text === null || text === '') return '–';
  const parts = String(text).split('-');
  return parts.length === 3 ? `${parts[2]}/${parts[1]}/${parts[0]}` : text;
}

/** An amount string in French number format followed by " €"; "–" when empty. */
export function fmtEur(value) {
  if (value === undefined || value === null || String(value).trim() === '') return '–';
  return `${parseAmount(value).toLocaleString('fr-FR')} €`;
}

// The disputes board as data: its status columns, which card goes where, the
// totals row, a column's figures and a card's hearing line. No DOM.
import { URGENT_DAYS, daysUntil, withinDays } from '../deadlines/days.js';
import { STATES, isState, stateOf } from '../records/vocabulary.js';
import { parseAmount } from '../records/model.js';
import { addHistLine, assignFields, undoTogether } from '../records/changes.js';

/** The five status columns, in order: the state (and stored value), its label and colour. */
export const KANBAN_COLS = Object.freeze([
  Object.freeze({ stat: 'Actif', label: 'Actif', color: '#fc8181' }),
  Object.freeze({ stat: 'En appel', label: 'En appel', color: '#f6ad55' }),
  Object.freeze({ stat: 'Transactionnel', label: 'Transaction', color: '#63b3ed' }),
  Object.freeze({ stat: 'Cloture - gagne', label: 'Gagne', color: '#48bb78' }),
  Object.freeze({ stat: 'Cloture - perdu', label: 'Perdu', color: '#a0aec0' }),
]);

/**
 * Disputes in no status column ("Expertise", an imported or mistyped status) are
 * gathered under the board, shown only when there are some, so that no dispute
 * ever leaves the board unseen. It is not a drop target.
 */
export const OTHER_COL = Object.freeze({ stat: 'Autres statuts', label: 'Autres statuts', color: '#b794f4' });

export const FILTERS = Object.freeze(['all', 'open', 'critical']);

const isOpen = (r) => isState('lit', r?.stat, 'Actif') || isState('lit', r?.stat, 'En appel');
const isCritical = (r) => isState('niv', r?.niv, 'Critique');
const PASSES = { all: () => true, open: isOpen, critical: isCritical };

// Every stored spelling of a column's state, to its column.
const COLUMN_OF = new Map(KANBAN_COLS.flatMap((col, n) => STATES.lit[col.stat].map((variant) => [variant, n])));

/** Index of the status column of a stored status, or -1 when it is in none. */
export function columnOf(stat) {
  return COLUMN_OF.get(stat) ?? -1;
}

/**
 * Cards of the board under a toggle ("all", "open", "critical"):
 * { columns: five lists of { r, i }, others: { r, i } in no column }, each in stored order.
 */
export function boardColumns(lits, filter = 'all') {
  const passes = PASSES[filter] ?? PASSES.all;
  const columns = KANBAN_COLS.map(() => []);
  const others = [];
  lits.forEach((r, i) => {
    if (!r || typeof r !== 'object' || !passes(r)) return;
    const at = columnOf(r.stat);
    (at >= 0 ? columns[at] : others).push({ r, i });
  });
  return { columns, others };
}

/** The totals row, over every dispute whatever the toggle. */
export function boardTotals(lits, now = new Date()) {
  const totals = { total: 0, open: 0, critical: 0, hearings30: 0, exposure: 0 };
  for (const r of lits) {
    if (!r || typeof r !== 'object') continue;
    totals.total += 1;
    if (isOpen(r)) totals.open += 1;
    if (isCritical(r)) totals.critical += 1;
    if (withinDays(r.aud, 30, now)) totals.hearings30 += 1;
    totals.exposure += parseAmount(r.risque);
  }
  return totals;
}

/**
 * Figures of a column header's popover, over every dispute of the column whatever
 * the toggle: { count, risk, critical, maxSubject } (maxSubject null when empty).
 */
export function columnFigures(entries) {
  let risk = 0;
  let critical = 0;
  let top = null;
  for (const { r } of entries) {
    const amount = parseAmount(r.risque);
    risk += amount;
    if (isCritical(r)) critical += 1;
    if (!top || amount > top.amount) top = { amount, r };
  }
  return { count: entries.length, risk, critical, maxSubject: top ? String(top.r.obj ?? '').slice(0, 24) : null };
}

// A hearing within three weeks is flagged as coming on a card.
const HEARING_SOON_DAYS = 21;

/** The hearing line of a card: { text, cls } with cls "urgent", "soon" or ""; null without a readable hearing. */
export function hearingLine(aud, now = new Date()) {
  const d = daysUntil(aud, now);
  if (d === null) return null;
  const text = d < 0 ? 'Audience passee' : d === 0 ? 'Audience auj.' : `Aud. J-${d}`;
  return { text, cls: d <= URGENT_DAYS ? 'urgent' : d <= HEARING_SOON_DAYS ? 'soon' : '' };
}

const LEVEL_COLORS = { Critique: '#fc8181', Eleve: '#f6ad55', Modere: '#63b3ed', Faible: '#48bb78' };

/** Colour of a card's level pill, by state; any other level is grey. */
export function levelColor(niv) {
  const state = stateOf('niv', niv);
  return Object.hasOwn(LEVEL_COLORS, state) ? LEVEL_COLORS[state] : '#a0aec0';
}

/**
 * Moves a dispute to status column `colIndex`: stores the column's status value and
 * puts "Statut modifie : old → new" at the front of its history. Returns a function
 * that takes back this move only (a failed save), or null when the
 * dispute already is in that column's state, in which case nothing changed.
 */
export function moveToColumn(r, colIndex, now = new Date()) {
  const col = KANBAN_COLS[colIndex];
  if (!col || !r || isState('lit', r.stat, col.stat)) return null;
  const line = `Statut modifie : ${r.stat ? String(r.stat) : '–'} → ${col.stat}`;
  return undoTogether(assignFields(r, { stat: col.stat }), addHistLine(r, line, 'edit', now));
}

// Contract notice ("préavis") and tacit renewal: the last day on which notice of
// termination can be received, computed from the end date. The date is never
// moved to a working day; a weekend or a public holiday only carries a warning.
import { NEAR_DAYS, dayNumber, daysUntil, isoFromDayNumber, urgencyOf } from './days.js';
import { isoOf } from '../records/date-text.js';
import { yesNoText } from '../records/text.js';
import { daysInMonth } from './french-dates.js';
import { dayWarning } from './holidays.js';
import { fmtDate } from '../frame/format.js';

export const NOTICE_UNITS = Object.freeze(['jours', 'mois']);
// Ten years, the longest notice accepted, in each unit.
const NOTICE_MAX = Object.freeze({ jours: 3653, mois: 120 });
/** A notice date this many days away or fewer earns the register's badge. */
export const NOTICE_SOON_DAYS = NEAR_DAYS;

export const NOTICE_TEXTS = Object.freeze({
  label: 'Date limite de dénonciation',
  notNumber: 'Préavis : indiquez un nombre entier de jours ou de mois.',
  negative: 'Préavis : le nombre ne peut pas être négatif.',
  tooLong: 'Préavis : 10 ans au plus (3653 jours ou 120 mois).',
  unit: 'Préavis : unité inconnue (jours ou mois).',
  renewal: 'Reconduction tacite : oui ou non.',
  longerThanContract: 'préavis plus long que le contrat',
});

const WHOLE = /^\d+$/;

/**
 * Reads a notice period typed or imported as a number and a unit:
 * { period: { value, unit } }, { period: null } when the number is empty, or { error }.
 */
export function readNoticePeriod(valueText, unitText) {
  const raw = String(valueText ?? '').trim();
  if (raw === '') return { period: null };
  const unit = String(unitText ?? '').trim().toLowerCase();
  if (!NOTICE_UNITS.includes(unit)) return { error: NOTICE_TEXTS.unit };
  if (/^-\s*\d/.test(raw)) return { error: NOTICE_TEXTS.negative };
  if (!WHOLE.test(raw)) return { error: NOTICE_TEXTS.notNumber };
  const value = Number(raw);
  if (value > NOTICE_MAX[unit]) return { error: NOTICE_TEXTS.tooLong };
  return { period: { value, unit } };
}

// "3 mois", "90 jours", "1 jour": the form of the CSV files and of the sheets.
const PERIOD_TEXT = /^(\S+)\s*(jours?|mois)$/i;

/** Reads "3 mois" or "90 jours" (as written in a CSV file); same answers as `readNoticePeriod`. */
export function readNoticePeriodText(text) {
  const raw = String(text ?? '').trim();
  if (raw === '') return { period: null };
  const m = PERIOD_TEXT.exec(raw);
  if (!m) return { error: NOTICE_TEXTS.notNumber };
  const unit = m[2].toLowerCase() === 'mois' ? 'mois' : 'jours';
  return readNoticePeriod(m[1], unit);
}

/** Reads "oui"/"non" (any case): { renewal: true|false|undefined } or { error }. */
export function readTacitRenewal(text) {
  const raw = String(text ?? '').trim().toLowerCase();
  if (raw === '') return { renewal: undefined };
  if (raw === 'oui') return { renewal: true };
  if (raw === 'non') return { renewal: false };
  return { error: NOTICE_TEXTS.renewal };
}

/** The stored notice period when it is a valid one, else null (old records have none). */
export function noticePeriodOf(contract) {
  const p = contract?.noticePeriod;
  if (!p || typeof p !== 'object') return null;
  const { period } = readNoticePeriod(String(p.value ?? ''), p.unit);
  return period ?? null;
}

/** "3 mois", "1 jour", "90 jours"; '' without a period. */
export function noticePeriodText(period) {
  if (!period) return '';
  if (period.unit === 'mois') return `${period.value} mois`;
  return `${period.value} jour${period.value > 1 ? 's' : ''}`;
}

/** "Oui", "Non", or '' when the record does not say. */
export const tacitRenewalText = (contract) => yesNoText(contract?.tacitRenewal);

// Months back on the calendar; an end date on the last day of its month gives the
// last day of the target month, any other day is held to the target month's length.
function monthsBefore(iso, months) {
  const [y, m, d] = iso.split('-').map(Number);
  const index = y * 12 + (m - 1) - months;
  const year = Math.floor(index / 12);
  const month = (index % 12) + 1;
  const last = daysInMonth(year, month);
  const day = d === daysInMonth(y, m) ? last : Math.min(d, last);
  return isoOf(year, month, day);
}

/** The notice date of a contract as "AAAA-MM-JJ", or null without a readable end date or a notice period. */
export function noticeDate(contract) {
  const period = noticePeriodOf(contract);
  if (!period) return null;
  const end = dayNumber(contract.fin);
  if (end === null) return null;
  const fin = String(contract.fin).trim();
  return period.unit === 'mois' ? monthsBefore(fin, period.value) : isoFromDayNumber(end - period.value);
}

/**
 * The notice of a contract: { date, period, longerThanContract } or null. A notice
 * date before the start date still counts: it only carries a warning.
 */
export function noticeOf(contract) {
  const date = noticeDate(contract);
  if (!date) return null;
  const start = dayNumber(contract.debut);
  return { date, period: noticePeriodOf(contract), longerThanContract: start !== null && dayNumber(date) < start };
}

/**
 * The register's badge of a contract whose notice date is 0 to 30 days away:
 * { text, cls, title } (the title names the date and any non-working day), or null.
 */
export function noticeBadge(contract, now = new Date()) {
  const date = noticeDate(contract);
  const d = date === null ? null : daysUntil(date, now);
  if (d === null || d < 0 || d > NOTICE_SOON_DAYS) return null;
  const warning = dayWarning(date);
  return {
    text: d === 0 ? "Préavis aujourd'hui" : `Préavis J-${d}`,
    cls: urgencyOf(d) === 'urgent' ? 'jx-crit' : 'jx-warn',
    title: `${NOTICE_TEXTS.label} : ${fmtDate(date)}${warning ? ` (${warning})` : ''}`,
  };
}

/**
 * The notice lines of a contract for the detail dialog, the popover and the
 * sheets: [label, text, warning] — none at all for a record that has neither field.
 */
export function noticeLines(contract) {
  const lines = [];
  const renewal = tacitRenewalText(contract);
  if (renewal) lines.push(['Reconduction tacite', renewal, null]);
  const notice = noticeOf(contract);
  const period = noticePeriodOf(contract);
  if (period) lines.push(['Préavis', noticePeriodText(period), null]);
  if (notice) {
    const warnings = [dayWarning(notice.date), notice.longerThanContract && NOTICE_TEXTS.longerThanContract].filter(Boolean);
    lines.push([NOTICE_TEXTS.label, fmtDate(notice.date), warnings.join(' ; ') || null]);
  }
  return lines;
}

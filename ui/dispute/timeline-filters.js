// Which events the timeline bar lets through: a text (searched in the type, the
// description, the date in both forms, the document references and the links'
// names), a type, and a window of days around today (0 for all).
import { daysUntil } from '../deadlines/days.js';
import { fmtDate } from '../frame/format.js';

/** The window buttons of the bar, by label: days on either side of today, 0 for all. */
export const TL_WINDOWS = Object.freeze([['7j', 7], ['30j', 30], ['90j', 90], ['Tout', 0]]);

export const NO_FILTER = Object.freeze({ text: '', type: '', windowDays: 0 });

function searchText(event) {
  const docs = Array.isArray(event?.docs) ? event.docs.map((d) => d?.nom ?? '') : [];
  const date = String(event?.date ?? '');
  return [event?.type, event?.desc, date, date && fmtDate(date), event?.doc, event?.pj, ...docs]
    .map((v) => String(v ?? '')).join('\n').toLowerCase();
}

/**
 * True when the event passes the filters. With a window of N days only events
 * dated from N days ago to N days ahead pass (undated ones never do).
 */
export function eventPasses(event, { text = '', type = '', windowDays = 0 } = NO_FILTER, now = new Date()) {
  if (type && String(event?.type ?? '') !== type) return false;
  if (windowDays > 0) {
    const d = daysUntil(event?.date, now);
    if (d === null || Math.abs(d) > windowDays) return false;
  }
  const needle = String(text).trim().toLowerCase();
  return needle === '' || searchText(event).includes(needle);
}

/** True when any filter is set. */
export const isFiltering = (f) => Boolean(String(f.text ?? '').trim() || f.type || f.windowDays > 0);

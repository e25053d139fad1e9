// The calendar page computed from the records: the month grid with its chips,
// the running list of the next fifteen items and the rows of a day's popover.
import { dayCounter, todayIso } from './days.js';
import { isoOf } from '../records/date-text.js';
import { MONTHS, daysInMonth, longDate, weekdayOf } from './french-dates.js';
import { frenchHolidays } from './holidays.js';
import { eachDated, itemOf, upcomingLabel } from './calendar-items.js';
import { earliest } from './earliest.js';
import { textOf } from '../records/text.js';

const CHIPS_PER_DAY = 3;
const UPCOMING = 15;

/** The month `offset` months from (year, month 0-11), for the navigation buttons. */
export function stepMonth(year, month, offset) {
  const index = year * 12 + month + offset;
  return { year: Math.floor(index / 12), month: ((index % 12) + 12) % 12 };
}

/** The cell border of a day: danger with a hearing, then the notice colour, information with a contract end, else gold. */
export function dayAccent(items) {
  if (items.length === 0) return null;
  if (items.some((i) => i.kind === 'lit')) return 'lit';
  if (items.some((i) => i.kind === 'preavis')) return 'preavis';
  if (items.some((i) => i.kind === 'ctr')) return 'ctr';
  return 'proc';
}

/**
 * The grid of month `month` (0-11) of `year`: { title, leading, trailing, days }
 * where each day is { day, iso, today, holiday, items (all), chips (first three), more }.
 */
export function monthGrid(year, month, items, now = new Date()) {
  const first = isoOf(year, month + 1, 1);
  const prefix = first.slice(0, 8);
  const byDay = new Map();
  for (const item of items) {
    if (!item.date.startsWith(prefix)) continue;
    const day = byDay.get(item.date);
    if (day) day.push(item);
    else byDay.set(item.date, [item]);
  }
  const today = todayIso(now);
  const holidays = frenchHolidays(year);
  const count = daysInMonth(year, month + 1);
  const leading = weekdayOf(first) - 1;
  const days = [];
  for (let day = 1; day <= count; day += 1) {
    const iso = isoOf(year, month + 1, day);
    const dayItems = byDay.get(iso) ?? [];
    days.push({
      day, iso, today: iso === today, holiday: holidays.get(iso) ?? null,
      items: dayItems, chips: dayItems.slice(0, CHIPS_PER_DAY), more: Math.max(0, dayItems.length - CHIPS_PER_DAY),
      accent: dayAccent(dayItems),
    });
  }
  return { title: `${MONTHS[month]} ${year}`, leading, trailing: (7 - ((leading + count) % 7)) % 7, days };
}

// Keeps an item among the next ones unless an earlier kept item has its date and label.
function offerUpcoming(next, date, d, kind, source, record, index, event, position) {
  next.offer(date, () => {
    const item = itemOf(date, kind, source, record, index, event, position);
    const label = upcomingLabel(item);
    return next.kept.some((k) => k.date === date && k.label === label) ? null : { date, item, label, days: d };
  });
}

/**
 * The next fifteen items on or after today, whatever the month, earliest first
 * (collection order within a day), an item repeating the date and label of an
 * earlier one left out. Each is { date, item, label, days }.
 */
export function upcomingItems(db, days, limit = UPCOMING) {
  const next = earliest(limit);
  eachDated(db, days, (date, d, ...rest) => { if (d >= 0) offerUpcoming(next, date, d, ...rest); });
  return next.kept;
}

const SOURCE_ORDER = { fin: 0, preavis: 1, aud: 2, event: 3 };
const isContract = (item) => item.source === 'fin' || item.source === 'preavis';

/**
 * The popover of a day: { title, rows: [label, value, tone], dispute (index of the
 * first dispute named, or null), contracts (true when a row is a contract) }.
 */
export function dayPopover(iso, dayItems) {
  const title = longDate(iso);
  const ordered = [...dayItems].sort((a, b) => SOURCE_ORDER[a.source] - SOURCE_ORDER[b.source]);
  if (ordered.length === 0) return { title, rows: [['Aucun événement', '—']], dispute: null, contracts: false };
  const rows = ordered.map((item) => {
    if (item.source === 'fin') return ['Contrat', textOf(item.record.titre).slice(0, 28), 'c-blue'];
    if (item.source === 'preavis') return ['Dénonciation', textOf(item.record.titre).slice(0, 28), 'c-warn'];
    const value = `${textOf(item.record.ref)} — ${textOf(item.record.obj).slice(0, 20)}`;
    if (item.source === 'aud') return ['Audience', value, 'c-red'];
    return [textOf(item.event.type), value, item.kind === 'lit' ? 'c-red' : 'c-warn'];
  });
  const firstDispute = ordered.find((item) => !isContract(item));
  return {
    title,
    rows: [['Date', title, 'c-gold'], ...rows],
    dispute: firstDispute ? { index: firstDispute.index, ref: textOf(firstDispute.record.ref) } : null,
    contracts: ordered.some(isContract),
  };
}

/**
 * Everything the calendar page draws for month `month` (0-11) of `year`, in one
 * walk over the records: the month's items and the next fifteen.
 */
export function calendarView(db, year, month, now = new Date()) {
  const days = dayCounter(now);
  const prefix = isoOf(year, month + 1, 1).slice(0, 8);
  const items = [];
  const next = earliest(UPCOMING);
  eachDated(db, days, (date, d, kind, source, record, index, event, position) => {
    if (date.startsWith(prefix)) items.push(itemOf(date, kind, source, record, index, event, position));
    if (d >= 0) offerUpcoming(next, date, d, kind, source, record, index, event, position);
  });
  return { grid: monthGrid(year, month, items, now), upcoming: next.kept };
}

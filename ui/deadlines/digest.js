// The day's digest as plain data: what falls due today and in the next seven
// days, nearest first, and whether the panel opens by itself on this start.
import { dueItems, DUE_KINDS } from './due-items.js';
import { fmtDate } from '../frame/format.js';
import { dayWarning } from './holidays.js';

export const DIGEST_DAYS = 7;

const when = (d) => (d === 0 ? "Aujourd'hui" : d === 1 ? 'Demain' : `J-${d}`);

/** Rows of the digest: { key, when, date, kind, label, warning, today, target: { collection, index } }. */
export function digestRows(db, now = new Date()) {
  return dueItems(db, DIGEST_DAYS, now).map((item) => ({
    key: item.key,
    when: when(item.days),
    date: fmtDate(item.date),
    kind: DUE_KINDS[item.source],
    source: item.source,
    label: item.label,
    warning: dayWarning(item.date),
    today: item.days === 0,
    target: { collection: item.collection, index: item.index },
  }));
}

/** The digest's heading line: "3 aujourd'hui · 5 dans les 7 jours". */
export function digestSummary(rows) {
  const today = rows.filter((r) => r.today).length;
  if (rows.length === 0) return "Rien n'arrive à échéance aujourd'hui ni dans les 7 prochains jours.";
  return `${today} aujourd'hui · ${rows.length - today} dans les ${DIGEST_DAYS} prochains jours`;
}

/** Whether the panel opens by itself: on the first start of the day for this profile, or when asked at launch. */
export const opensByItself = (lastShownDay, today, asked) => asked || lastShownDay !== today;

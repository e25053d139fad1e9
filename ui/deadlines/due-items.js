// What falls due from today to a horizon: hearings, dated events, contract ends,
// notice dates and limitation ends, nearest first. The day's digest and the
// desktop reminders both read this list.
import { dayCounter } from './days.js';
import { eachDated } from './calendar-items.js';
import { NOTICE_TEXTS } from './notice.js';
import { isConsidered } from '../limitation/rules.js';
import { prescOf } from '../limitation/selection.js';

const list = (value) => (Array.isArray(value) ? value : []);
const text = (value) => (value === undefined || value === null ? '' : String(value));

export const DUE_KINDS = Object.freeze({
  aud: 'Audience', event: 'Événement', fin: 'Fin de contrat', preavis: 'Préavis', presc: 'Prescription',
});

function describe(source, record, event) {
  if (source === 'fin') return `Fin du contrat ${text(record.titre)}`;
  if (source === 'preavis') return `${NOTICE_TEXTS.label} — ${text(record.titre)}`;
  if (source === 'aud') return `Audience — ${text(record.obj)}`;
  if (source === 'presc') return `Fin de prescription — ${text(record.obj)}`;
  return `${text(event?.type) || 'Événement'} — ${text(record.obj)}`;
}

/**
 * Every item due `since` (0: today, -7: a week ago) to `horizon` days from the day of
 * `now`, nearest first (collection order within a day):
 * { key, source, date, days, ref, collection: 'ctr'|'lit', index, label }.
 * `key` names the item lastingly (reference, source, date, event), across restarts.
 */
export function dueItems(db, horizon, now = new Date(), since = 0) {
  const days = dayCounter(now);
  const items = [];
  const add = (source, date, d, collection, record, index, event, position) => {
    const ref = text(record.ref);
    const which = source === 'event' ? `:${text(event?.id) || position}` : '';
    items.push({ key: `${ref || `${collection}${index}`}:${source}${which}:${date}`, source, date, days: d, ref, collection, index, label: describe(source, record, event) });
  };
  eachDated(db, days, (date, d, kind, source, record, index, event, position) => {
    if (d >= since && d <= horizon) add(source, date, d, source === 'fin' || source === 'preavis' ? 'ctr' : 'lit', record, index, event, position);
  });
  list(db?.lit).forEach((record, index) => {
    if (!record || !isConsidered(record)) return;
    const p = prescOf(record, now);
    if (p.presc && p.rem >= since && p.rem <= horizon) add('presc', p.presc, p.rem, 'lit', record, index);
  });
  return items.sort((a, b) => a.days - b.days);
}

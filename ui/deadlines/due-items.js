// What falls due from today to a horizon: hearings, dated events, contract ends,
// notice dates and limitation ends, nearest first. The day's digest and the
// desktop reminders both read this list; the reminders walk it in steps, so that
// on a large profile the page answers between two of them.
import { dayCounter } from './days.js';
import { visitContract, visitDispute } from './calendar-items.js';
import { NOTICE_TEXTS } from './notice.js';
import { isConsidered, mayEndWithin } from '../limitation/rules.js';
import { prescOf } from '../limitation/selection.js';
import { runToEnd } from '../frame/idle-warming.js';
import { textOf } from '../records/text.js';

// Records read between two steps: a few milliseconds of work.
const RECORDS_PER_STEP = 100;

const list = (value) => (Array.isArray(value) ? value : []);

export const DUE_KINDS = Object.freeze({
  aud: 'Audience', event: 'Événement', fin: 'Fin de contrat', preavis: 'Préavis', presc: 'Prescription',
});

function describe(source, record, event) {
  if (source === 'fin') return `Fin du contrat ${textOf(record.titre)}`;
  if (source === 'preavis') return `${NOTICE_TEXTS.label} — ${textOf(record.titre)}`;
  if (source === 'aud') return `Audience — ${textOf(record.obj)}`;
  if (source === 'presc') return `Fin de prescription — ${textOf(record.obj)}`;
  return `${textOf(event?.type) || 'Événement'} — ${textOf(record.obj)}`;
}

/**
 * Every item due `since` (0: today, -7: a week ago) to `horizon` days from the day of
 * `now`, nearest first (collection order within a day, limitation ends last):
 * { key, source, date, days, ref, collection: 'ctr'|'lit', index, label }.
 * `key` names the item lastingly (reference, source, date, event), across restarts.
 */
export function dueItems(db, horizon, now = new Date(), since = 0) {
  return runToEnd(dueItemSteps(db, horizon, now, since));
}

/** `dueItems` as a generator that pauses every few records and returns the items. */
export function* dueItemSteps(db, horizon, now = new Date(), since = 0) {
  const days = dayCounter(now);
  const items = [];
  const ends = [];
  const add = (into, source, date, d, collection, record, index, event, position) => {
    const ref = textOf(record.ref);
    const which = source === 'event' ? `:${textOf(event?.id) || position}` : '';
    into.push({ key: `${ref || `${collection}${index}`}:${source}${which}:${date}`, source, date, days: d, ref, collection, index, label: describe(source, record, event) });
  };
  const keep = (date, d, kind, source, record, index, event, position) => {
    if (d >= since && d <= horizon) add(items, source, date, d, source === 'fin' || source === 'preavis' ? 'ctr' : 'lit', record, index, event, position);
  };
  const contracts = list(db?.ctr);
  for (let index = 0; index < contracts.length; index += 1) {
    visitContract(contracts[index], index, days, keep);
    if (index % RECORDS_PER_STEP === RECORDS_PER_STEP - 1) yield;
  }
  const disputes = list(db?.lit);
  for (let index = 0; index < disputes.length; index += 1) {
    const record = disputes[index];
    visitDispute(record, index, days, keep);
    // the period's rule is looked for only when its reference date lets it end in the window
    if (record && isConsidered(record) && mayEndWithin(record, since, horizon, days)) {
      const p = prescOf(record, now);
      if (p.presc && p.rem >= since && p.rem <= horizon) add(ends, 'presc', p.presc, p.rem, 'lit', record, index);
    }
    if (index % RECORDS_PER_STEP === RECORDS_PER_STEP - 1) yield;
  }
  return items.concat(ends).sort((a, b) => a.days - b.days);
}

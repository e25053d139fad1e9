// The dated items of the calendar, the forecast timeline and the iCalendar
// export: every contract end and notice date, next hearing and dated procedural
// event, in collection order. Labels are made only for the items a page shows.
import { NOTICE_TEXTS, noticeDate } from './notice.js';
import { textOf } from '../records/text.js';

const list = (value) => (Array.isArray(value) ? value : []);
const cut = (value, n) => textOf(value).slice(0, n);

/**
 * Walks every dated item in collection order, calling
 * visit(date, days, kind, source, record, index, event, position) with kind
 * 'ctr'|'preavis'|'lit'|'proc' and source 'fin'|'preavis'|'aud'|'event'. A date
 * that `days` (a day counter) cannot read is left out, never guessed.
 */
export function eachDated(db, days, visit) {
  const contracts = list(db?.ctr);
  for (let index = 0; index < contracts.length; index += 1) visitContract(contracts[index], index, days, visit);
  const disputes = list(db?.lit);
  for (let index = 0; index < disputes.length; index += 1) visitDispute(disputes[index], index, days, visit);
}

/** The dated items of one contract, as `eachDated` visits them: its end, then its notice date. */
export function visitContract(record, index, days, visit) {
  const d = record ? days(record.fin) : null;
  if (d === null) return;
  visit(String(record.fin).trim(), d, 'ctr', 'fin', record, index);
  const notice = noticeDate(record);
  if (notice) visit(notice, days(notice), 'preavis', 'preavis', record, index);
}

/** The dated items of one dispute, as `eachDated` visits them: its next hearing, then its events. */
export function visitDispute(record, index, days, visit) {
  if (!record) return;
  const d = days(record.aud);
  if (d !== null) visit(String(record.aud).trim(), d, 'lit', 'aud', record, index);
  const events = list(record.events);
  for (let position = 0; position < events.length; position += 1) {
    const event = events[position];
    const e = event ? days(event.date) : null;
    if (e !== null) visit(String(event.date).trim(), e, isHearing(event) ? 'lit' : 'proc', 'event', record, index, event, position);
  }
}

/** An item of the walk as an object. */
export const itemOf = (date, kind, source, record, index, event, position) => ({ date, kind, source, record, index, event, position });

/** Every dated item as { date, kind, source, record, index, event, position }, in collection order. */
export function calendarItems(db, days) {
  const items = [];
  eachDated(db, days, (date, d, kind, source, record, index, event, position) => items.push(itemOf(date, kind, source, record, index, event, position)));
  return items;
}

export const isHearing = (event) => textOf(event?.type) === 'Audience';

/** Chip text in a day cell. */
export function chipLabel(item) {
  if (item.source === 'fin') return cut(item.record.titre, 22);
  if (item.source === 'preavis') return cut(`Préavis ${textOf(item.record.titre)}`, 22);
  if (item.source === 'aud') return `Audience ${textOf(item.record.ref)}`;
  return cut(`${textOf(item.event.type)} ${textOf(item.record.ref)}`, 22);
}

/** Tooltip of a chip. */
export function fullLabel(item) {
  if (item.source === 'fin') return `${textOf(item.record.titre)} (${textOf(item.record.ref)})`;
  if (item.source === 'preavis') return `${NOTICE_TEXTS.label} — ${textOf(item.record.titre)} (${textOf(item.record.ref)})`;
  if (item.source === 'aud') return `Audience — ${textOf(item.record.obj)}`;
  return `${textOf(item.event.type)} — ${textOf(item.record.obj)} (${textOf(item.record.ref)})`;
}

/** Label of the running list of things to come. */
export function upcomingLabel(item) {
  if (item.source === 'fin') return textOf(item.record.titre);
  if (item.source === 'preavis') return `Dénonciation : ${textOf(item.record.titre)}`;
  if (item.source === 'aud') return `Audience ${textOf(item.record.ref)}`;
  return `${textOf(item.event.type)} ${textOf(item.record.ref)}`;
}

export const KIND_NAMES = Object.freeze({ ctr: 'Contrat', preavis: 'Préavis', lit: 'Audience', proc: 'Procédure' });

// The dated items of the calendar, the forecast timeline and the iCalendar
// export: every contract end, next hearing and dated procedural event, in
// collection order. Labels are made only for the items a page shows.
const list = (value) => (Array.isArray(value) ? value : []);
const text = (value) => (value === undefined || value === null ? '' : String(value));
const cut = (value, n) => text(value).slice(0, n);

/**
 * Items { date, kind: 'ctr'|'lit'|'proc', source: 'fin'|'aud'|'event', record, index, event, position }
 * of every date that `days` (a day counter) can read. A date the counter cannot
 * read is left out, never guessed.
 */
export function calendarItems(db, days) {
  const items = [];
  list(db?.ctr).forEach((record, index) => {
    if (record && days(record.fin) !== null) items.push({ date: String(record.fin).trim(), kind: 'ctr', source: 'fin', record, index });
  });
  list(db?.lit).forEach((record, index) => {
    if (!record) return;
    if (days(record.aud) !== null) items.push({ date: String(record.aud).trim(), kind: 'lit', source: 'aud', record, index });
    list(record.events).forEach((event, position) => {
      if (event && days(event.date) !== null) {
        items.push({ date: String(event.date).trim(), kind: isHearing(event) ? 'lit' : 'proc', source: 'event', record, index, event, position });
      }
    });
  });
  return items;
}

export const isHearing = (event) => text(event?.type) === 'Audience';

/** Chip text in a day cell. */
export function chipLabel(item) {
  if (item.source === 'fin') return cut(item.record.titre, 22);
  if (item.source === 'aud') return `Audience ${text(item.record.ref)}`;
  return cut(`${text(item.event.type)} ${text(item.record.ref)}`, 22);
}

/** Tooltip of a chip. */
export function fullLabel(item) {
  if (item.source === 'fin') return `${text(item.record.titre)} (${text(item.record.ref)})`;
  if (item.source === 'aud') return `Audience — ${text(item.record.obj)}`;
  return `${text(item.event.type)} — ${text(item.record.obj)} (${text(item.record.ref)})`;
}

/** Label of the running list of things to come. */
export function upcomingLabel(item) {
  if (item.source === 'fin') return text(item.record.titre);
  if (item.source === 'aud') return `Audience ${text(item.record.ref)}`;
  return `${text(item.event.type)} ${text(item.record.ref)}`;
}

export const KIND_NAMES = Object.freeze({ ctr: 'Contrat', lit: 'Audience', proc: 'Procédure' });

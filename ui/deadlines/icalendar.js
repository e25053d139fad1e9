// iCalendar (RFC 5545) file of every dated item of a profile: contract ends and
// notice dates, next hearings and dated procedural events, as all-day events. Each event's
// UID is built from the profile, the record reference and the item, so
// importing a newer export updates the events instead of repeating them.
import { dayCounter } from './days.js';
import { calendarItems } from './calendar-items.js';
import { fmtDate } from '../frame/format.js';
import { dayWarning } from './holidays.js';
import { NOTICE_TEXTS, noticePeriodOf, noticePeriodText } from './notice.js';
import { textOf } from '../records/text.js';

const CRLF = '\r\n';
const MAX_OCTETS = 75;

/** TEXT value escaping: backslash, semicolon, comma and line breaks. */
export function escapeText(value) {
  return textOf(value)
    .replace(/\\/g, '\\\\')
    .replace(/;/g, '\\;')
    .replace(/,/g, '\\,')
    .replace(/\r\n|\r|\n/g, '\\n');
}

// UTF-8 length of one code point.
const octetsOf = (codePoint) => (codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4);

/** A content line folded at 75 octets, never inside a UTF-8 character; lines joined by CRLF + space. */
export function foldLine(line) {
  // No UTF-16 unit takes more than three octets: short lines need no count.
  if (line.length * 3 <= MAX_OCTETS) return line;
  const parts = [];
  let start = 0;
  let octets = 0;
  let limit = MAX_OCTETS;
  for (let i = 0; i < line.length;) {
    const codePoint = line.codePointAt(i);
    const size = octetsOf(codePoint);
    if (octets + size > limit) {
      parts.push(line.slice(start, i));
      start = i;
      octets = 0;
      limit = MAX_OCTETS - 1; // the leading space of a continuation line counts
    }
    octets += size;
    i += codePoint > 0xffff ? 2 : 1;
  }
  parts.push(line.slice(start));
  return parts.join(`${CRLF} `);
}

const compactDate = (iso) => iso.replaceAll('-', '');

/** The day after an "AAAA-MM-JJ" date, compact form (the exclusive end of an all-day event). */
function nextDay(iso) {
  const [y, m, d] = iso.split('-').map(Number);
  return new Date(Date.UTC(y, m - 1, d + 1)).toISOString().slice(0, 10).replaceAll('-', '');
}

function stamp(now) {
  return now.toISOString().replace(/[-:]/g, '').replace(/\.\d{3}/, '');
}

// UID characters kept to a plain set: references come from imports and may hold anything.
const uidPart = (value) => encodeURIComponent(textOf(value)).replace(/%/g, '');

function uidOf(item, profileId) {
  const ref = uidPart(item.record.ref) || `${item.kind}${item.index}`;
  const what = item.source === 'event' ? `ev-${uidPart(item.event.id) || item.position}` : item.source;
  return `lexivo-${uidPart(profileId) || 'profil'}-${ref}-${what}`;
}

function describe(item) {
  const r = item.record;
  if (item.source === 'fin') {
    return {
      summary: `Fin du contrat : ${textOf(r.titre)}`,
      lines: [`Référence : ${textOf(r.ref)}`, r.partie && `Partie : ${r.partie}`, r.stat && `Statut : ${r.stat}`],
      category: 'Contrat',
    };
  }
  if (item.source === 'preavis') {
    const period = noticePeriodText(noticePeriodOf(r));
    return {
      summary: `${NOTICE_TEXTS.label} : ${textOf(r.titre)}`,
      lines: [`Référence : ${textOf(r.ref)}`, r.partie && `Partie : ${r.partie}`, `Fin : ${fmtDate(r.fin)}`, `Préavis : ${period}`,
        r.tacitRenewal === true && 'Reconduction tacite', dayWarning(item.date) && `Attention : ${dayWarning(item.date)}`],
      category: 'Préavis',
    };
  }
  const lines = [`Référence : ${textOf(r.ref)}`, `Objet : ${textOf(r.obj)}`, r.adv && `Adversaire : ${r.adv}`, r.jur && `Juridiction : ${r.jur}`];
  if (item.source === 'aud') return { summary: `Audience : ${textOf(r.obj)}`, lines, category: 'Audience' };
  const ev = item.event;
  return {
    summary: `${textOf(ev.type) || 'Événement'} : ${textOf(r.obj)}`,
    lines: [...lines, ev.desc && `Description : ${ev.desc}`],
    category: item.kind === 'lit' ? 'Audience' : 'Procédure',
  };
}

/**
 * The iCalendar text of `db`: { text, count }. `profileId` keeps the UIDs of two
 * profiles apart; `now` is the export moment (DTSTAMP).
 */
export function buildCalendar(db, { profileId = '', profileName = '', now = new Date() } = {}) {
  const items = calendarItems(db, dayCounter(now));
  const dtstamp = stamp(now);
  const lines = [
    'BEGIN:VCALENDAR', 'VERSION:2.0', 'PRODID:-//Lexivo//Echeances juridiques//FR', 'CALSCALE:GREGORIAN', 'METHOD:PUBLISH',
    `X-WR-CALNAME:${escapeText(profileName ? `Lexivo — ${profileName}` : 'Lexivo')}`,
  ];
  const used = new Map();
  for (const item of items) {
    let uid = uidOf(item, profileId);
    // Imported records may share a reference: later twins get a numbered UID.
    const seen = used.get(uid) ?? 0;
    used.set(uid, seen + 1);
    if (seen > 0) uid = `${uid}-${seen + 1}`;
    const { summary, lines: details, category } = describe(item);
    const description = [...details.filter(Boolean), `Date : ${fmtDate(item.date)}`].join('\n');
    lines.push(
      'BEGIN:VEVENT',
      `UID:${uid}@lexivo`,
      `DTSTAMP:${dtstamp}`,
      `DTSTART;VALUE=DATE:${compactDate(item.date)}`,
      `DTEND;VALUE=DATE:${nextDay(item.date)}`,
      `SUMMARY:${escapeText(summary)}`,
      `DESCRIPTION:${escapeText(description)}`,
      `CATEGORIES:${escapeText(category)}`,
      'TRANSP:TRANSPARENT',
      'END:VEVENT',
    );
  }
  lines.push('END:VCALENDAR');
  return { text: lines.map(foldLine).join(CRLF) + CRLF, count: items.length };
}

/** File name of an export made on `now`. */
export const calendarFileName = (now = new Date()) => {
  const iso = new Date(now.getTime() - now.getTimezoneOffset() * 60000).toISOString().slice(0, 10);
  return `lexivo-echeances-${iso}.ics`;
};

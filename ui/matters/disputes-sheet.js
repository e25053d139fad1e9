// The plain-text dispute sheet put on the clipboard from the detail dialog.
import { fmtDate, fmtEur } from '../frame/format.js';

const TICKED = '☑';
const EMPTY_BOX = '☐';

const orDash = (value) => (value === undefined || value === null || String(value) === '' ? '–' : String(value));
const text = (value) => (value === undefined || value === null ? '' : String(value));
const list = (value) => (Array.isArray(value) ? value : []);

function eventLine(ev) {
  const date = ev?.date ? fmtDate(ev.date) : '??/??/????';
  return `${date} | ${ev?.type || '?'} | ${text(ev?.desc)}`;
}

function checklistLine(item) {
  const phase = item?.phase ? ` (${item.phase})` : '';
  return `${item?.done ? TICKED : EMPTY_BOX} ${text(item?.task)}${phase}`;
}

/** The sheet of dispute `r`, lines joined with line feeds. */
export function disputeSheet(r) {
  const tags = list(r.tags);
  const lines = [
    '═══ FICHE LITIGE ═══',
    `Référence : ${text(r.ref)}`,
    `Objet : ${text(r.obj)}`,
    `Adversaire : ${orDash(r.adv)}`,
    `Juridiction : ${orDash(r.jur)}`,
    `Niveau de risque : ${orDash(r.niv)}`,
    `Risque financier : ${fmtEur(r.risque)}`,
    `Honoraires : ${fmtEur(r.honoraires)}`,
    `Date d'ouverture : ${fmtDate(r.date)}`,
    `Prochaine audience : ${fmtDate(r.aud)}`,
    `Statut : ${text(r.stat)}`,
    `Tags : ${tags.length ? tags.join(', ') : '–'}`,
    '',
  ];
  if (text(r.notes) !== '') lines.push('═══ NOTES ═══', text(r.notes), '');
  const events = list(r.events);
  if (events.length) lines.push(`═══ CHRONOLOGIE (${events.length} événements) ═══`, ...events.map(eventLine));
  const checklist = list(r.checklist);
  if (checklist.length) lines.push('', '═══ CHECKLIST ═══', ...checklist.map(checklistLine));
  return lines.join('\n');
}

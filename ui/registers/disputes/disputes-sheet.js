// The plain-text dispute sheet put on the clipboard from the detail dialog.
import { fmtDate } from '../../frame/format.js';
import { DISPUTE_SCHEMA } from '../../records/schema/index.js';
import { textOf } from '../../records/text.js';
import { sheetLines } from '../sheet-lines.js';

const TICKED = '☑';
const EMPTY_BOX = '☐';

const list = (value) => (Array.isArray(value) ? value : []);

function eventLine(ev) {
  const date = ev?.date ? fmtDate(ev.date) : '??/??/????';
  return `${date} | ${ev?.type || '?'} | ${textOf(ev?.desc)}`;
}

function checklistLine(item) {
  const phase = item?.phase ? ` (${item.phase})` : '';
  return `${item?.done ? TICKED : EMPTY_BOX} ${textOf(item?.task)}${phase}`;
}

/** The sheet of dispute `r`, lines joined with line feeds. */
export function disputeSheet(r) {
  const lines = ['═══ FICHE LITIGE ═══', ...sheetLines(DISPUTE_SCHEMA, r), ''];
  if (textOf(r.notes) !== '') lines.push('═══ NOTES ═══', textOf(r.notes), '');
  const events = list(r.events);
  if (events.length) lines.push(`═══ CHRONOLOGIE (${events.length} événements) ═══`, ...events.map(eventLine));
  const checklist = list(r.checklist);
  if (checklist.length) lines.push('', '═══ CHECKLIST ═══', ...checklist.map(checklistLine));
  return lines.join('\n');
}

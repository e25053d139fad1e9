// The contracts page's popover rows for one contract, as plain data.
import { daysUntil, urgencyOf } from '../deadlines/days.js';
import { noticeLines } from '../deadlines/notice.js';
import { fmtDate, fmtEur } from '../frame/format.js';
import { isState } from '../records/vocabulary.js';
import { ctrLinkedLits } from './register-filters.js';
import { isGiven } from '../records/text.js';

const NOTES_PREVIEW = 40;
const DAYS_LEFT_CLASSES = { urgent: 'c-red', near: 'c-warn' };

function notesPreview(notes) {
  if (!isGiven(notes)) return '—';
  const text = String(notes);
  return text.length > NOTES_PREVIEW ? `${text.slice(0, NOTES_PREVIEW)}…` : text;
}

/** Rows of the contract popover: [label, value, tone]. */
export function ctrPopRows(contract, db, now = new Date()) {
  const d = daysUntil(contract.fin, now);
  const dated = d !== null;
  const disputes = ctrLinkedLits(contract, db.lit ?? []).length;
  return [
    ['Titre', contract.titre],
    ['Type', isGiven(contract.type) ? contract.type : '—'],
    ['Partenaire', isGiven(contract.partie) ? contract.partie : '—'],
    ['Valeur', isGiven(contract.val) ? fmtEur(contract.val) : '—', isGiven(contract.val) ? 'c-gold' : undefined],
    ['Échéance', isGiven(contract.fin) ? fmtDate(contract.fin) : 'Sans fin', dated && urgencyOf(d) !== 'far' ? 'c-warn' : undefined],
    ['Jours restants', dated ? `${d} j` : '—', DAYS_LEFT_CLASSES[urgencyOf(d)]],
    ...noticeLines(contract).map(([label, value, warning]) => [label, warning ? `${value} (${warning})` : value, warning ? 'c-warn' : undefined]),
    ['Statut', contract.stat, isState('ctr', contract.stat, 'En cours') ? 'c-blue' : 'c-green'],
    ['Tags', Array.isArray(contract.tags) ? contract.tags.length : 0],
    ['Litiges liés', disputes, disputes > 0 ? 'c-red' : 'c-green'],
    ['Notes', notesPreview(contract.notes)],
  ];
}

// What the disputes page shows about one dispute, as plain data.
import { fmtDate, money } from '../frame/format.js';
import { parseAmount } from '../records/model.js';
import { stateOf } from '../records/vocabulary.js';
import { isGiven, orLongDash } from '../records/text.js';

const NOTES_PREVIEW = 40;
const HIGH_RISK_EUR = 50000;
const LEVEL_TONES = { Critique: 'c-red', Eleve: 'c-warn' };

function notesPreview(notes) {
  if (!isGiven(notes)) return '—';
  const text = String(notes);
  return text.length > NOTES_PREVIEW ? `${text.slice(0, NOTES_PREVIEW)}…` : text;
}

/**
 * Rows of the dispute popover: [label, value, tone]. `pinnedMark` is what the
 * "Épinglé" row shows for a pinned dispute (the page passes an icon and "Oui").
 */
export function litPopRows(r, pinned, pinnedMark = 'Oui') {
  const risk = parseAmount(r.risque);
  return [
    ['Objet', r.obj],
    ['Adversaire', r.adv],
    ['Juridiction', orLongDash(r.jur)],
    ['Niveau de risque', r.niv, LEVEL_TONES[stateOf('niv', r.niv)] ?? 'c-blue'],
    ['Risque €', money(risk), risk > HIGH_RISK_EUR ? 'c-red' : undefined],
    ['Contrat lié', orLongDash(r.ctr)],
    ['Audience', isGiven(r.aud) ? fmtDate(r.aud) : '—'],
    ['Notes', notesPreview(r.notes)],
    ['Épinglé', pinned ? pinnedMark : '—', pinned ? 'c-gold' : undefined],
  ];
}

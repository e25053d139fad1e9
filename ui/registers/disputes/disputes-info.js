// What the disputes page shows about one dispute, as plain data.
import { money } from '../../frame/format.js';
import { parseAmount } from '../../records/model.js';
import { DISPUTE_SCHEMA } from '../../records/schema/index.js';
import { stateOf } from '../../records/vocabulary.js';
import { popoverRows, storedRow } from '../popover-rows.js';

const HIGH_RISK_EUR = 50000;
const LEVEL_TONES = { Critique: 'c-red', Eleve: 'c-warn' };

// Rows drawn their own way: those shown as stored, and those that carry a tone.
const OWN_ROWS = {
  obj: storedRow,
  adv: storedRow,
  niv: (title, r) => [[title, r.niv, LEVEL_TONES[stateOf('niv', r.niv)] ?? 'c-blue']],
  risque: (title, r) => {
    const risk = parseAmount(r.risque);
    return [[title, money(risk), risk > HIGH_RISK_EUR ? 'c-red' : undefined]];
  },
  pinned: (title, r, { pinned, pinnedMark }) => [[title, pinned ? pinnedMark : '—', pinned ? 'c-gold' : undefined]],
};

/**
 * Rows of the dispute popover: [label, value, tone]. `pinnedMark` is what the
 * "Épinglé" row shows for a pinned dispute (the page passes an icon and "Oui").
 */
export function litPopRows(r, pinned, pinnedMark = 'Oui') {
  return popoverRows(DISPUTE_SCHEMA, r, OWN_ROWS, { pinned, pinnedMark });
}

// What the dispute page's identity cards and "Procédure & Suivi" tile say about
// a dispute: label and text of each card, in display order. Drawing is the page's.
import { fmtDate, fmtEur } from '../../frame/format.js';
import { PRESC_LABELS } from './disputes-dialog.js';

const orDash = (value) => {
  const text = String(value ?? '');
  return text.trim() === '' ? '–' : text;
};

/** The six identity cards; "Statut" carries the status for a badge instead of a text. */
export function identityCards(lit) {
  return [
    { label: 'Reference', value: orDash(lit?.ref) },
    { label: 'Adversaire', value: orDash(lit?.adv) },
    { label: 'Juridiction', value: orDash(lit?.jur) },
    { label: 'Statut', status: String(lit?.stat ?? '') },
    { label: 'Avocat / Conseil', value: orDash(lit?.avocat) },
    { label: 'Contact', value: orDash(lit?.avocat_contact) },
  ];
}

/**
 * Kind of dispute for the "Type" card: the short name of the chosen limitation
 * type ("Commercial", "Garantie décennale"…), the full label as its hint; an
 * unknown stored value is shown as stored; nothing chosen gives "–".
 */
export function disputeKind(typePresc) {
  const key = String(typePresc ?? '');
  if (key === '') return { value: '–', hint: '' };
  const label = Object.hasOwn(PRESC_LABELS, key) ? PRESC_LABELS[key] : key;
  return { value: label.split(' – ')[0], hint: label };
}

/** The nine cards of the tile; "Audience prévue" also names the date of its countdown badge. */
export function procedureCards(lit) {
  const kind = disputeKind(lit?.type_presc);
  const hearing = String(lit?.aud ?? '');
  return [
    { label: 'Type', value: kind.value, hint: kind.hint },
    { label: 'Juridiction', value: orDash(lit?.jur) },
    // The docket number typed in the dispute dialog when no imported one is present.
    { label: 'N° RG', value: orDash(String(lit?.rg2 ?? '').trim() ? lit.rg2 : lit?.rg) },
    { label: 'Date ouverture', value: fmtDate(lit?.date) },
    { label: 'Audience prévue', value: fmtDate(hearing), countdown: hearing.trim() ? hearing : '' },
    { label: 'Avocat', value: orDash(lit?.avocat) },
    { label: 'Expert', value: orDash(lit?.expert) },
    { label: 'Risque estimé', value: fmtEur(lit?.risque) },
    { label: 'Honoraires', value: fmtEur(lit?.honoraires) },
  ];
}

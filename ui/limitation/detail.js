// Lines of the detail dialog's limitation-period variant, as plain data (see
// registers/detail-lines.js): label/value pairs, badges as { badge, value }.
import { fmtDate } from '../frame/format.js';
import { calcPresc, isForced, validDate } from './rules.js';
import { orDash } from '../records/text.js';

export const EXPIRED_TEXT = '⊘ PRESCRIT';

/** Title (the dialog draws a stopwatch before it) and lines of the limitation detail of a dispute on `now`. */
export function prescDetail(r, now = new Date()) {
  const p = calcPresc(r, now);
  const title = `${orDash(r.ref)} — Prescription`;
  if (!p.dateRef) {
    return {
      title,
      lines: [
        ['Objet', orDash(r.obj)], ['Type détecté', p.type], ['Règle', p.rule.label],
        ["Date d'ouverture", '⚠ Non renseignée'], ['Adversaire', orDash(r.adv)], ['Statut', { badge: 'sb', value: r.stat }],
      ],
    };
  }
  const fromDiscovery = p.dateRefLabel === 'Découverte';
  const discovery = validDate(r.date_dec);
  return {
    title,
    lines: [
      ['Objet', orDash(r.obj)],
      ['Type de prescription', `${p.type}${isForced(r) ? ' (manuel)' : ' (auto)'}`],
      ['Règle applicable', p.rule.label],
      ['Date de découverte', discovery ? fmtDate(discovery) : 'Non renseignée'],
      ["Date d'ouverture", fmtDate(validDate(r.date))],
      ['Date de référence utilisée', `${fmtDate(p.dateRef)} (${fromDiscovery ? 'découverte' : 'ouverture'})`],
      ['Date de prescription', fmtDate(p.presc)],
      ['Jours restants', p.expired ? EXPIRED_TEXT : `${p.rem} jours`],
      ['Adversaire', orDash(r.adv)], ['Juridiction', orDash(r.jur)],
      ['Niveau de risque', { badge: 'rb', value: r.niv }], ['Statut du litige', { badge: 'sb', value: r.stat }],
    ],
  };
}

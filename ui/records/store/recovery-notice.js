// What the host repaired when it opened a damaged records store (`recovery` of its
// records_open answer: { code, keys, refs, kept, snapshot, changesLost }), in the user's
// words, told once at the profile's load. No DOM. The words stay clear of those the journal
// takes for an action (see journal.js): a toast it journals would save during the load.
import { dateTimeText } from '../date-text.js';

const SNAPSHOTS_PLACE = "la liste « Sauvegardes automatiques » de la page « Données & Export »";

const quoted = (names) => names.map((name) => `« ${name} »`).join(', ');

// "20251215T120000Z-daily" -> the date of the snapshot as the snapshot list shows it
function snapshotDate(id) {
  const stamp = /^(\d{4})(\d{2})(\d{2})T(\d{2})(\d{2})(\d{2})Z/.exec(String(id ?? ''));
  if (!stamp) return null;
  const [, y, mo, d, h, mi, s] = stamp;
  return dateTimeText(`${y}-${mo}-${d}T${h}:${mi}:${s}Z`);
}

function keptText(kept) {
  const names = Array.isArray(kept) ? kept.filter((name) => typeof name === 'string') : [];
  if (!names.length) return '';
  return names.length === 1
    ? ` Le fichier endommagé est conservé sous ${quoted(names)}.`
    : ` Les fichiers endommagés sont conservés sous ${quoted(names)}.`;
}

/**
 * The message for `recovery`. `describe(key)` names the record stored under an entry key
 * as the recovered state holds it (its reference), or null.
 */
export function recoveryNotice(recovery, describe = () => null) {
  const { code, keys = [], refs = [], kept, snapshot, changesLost } = recovery ?? {};
  const kept_ = keptText(kept);
  if (code === 'log_lines_skipped') {
    const names = [...new Set([...refs, ...keys.map(describe)].filter((name) => typeof name === 'string' && name))];
    const lost = names.length
      ? `les changements qu'elle contenait (fiches ${quoted(names)}) n'ont pas pu être repris`
      : (keys.length ? `les changements de ${keys.length === 1 ? 'une fiche' : `${keys.length} fiches`} qu'elle contenait n'ont pas pu être repris` : 'un changement a pu être perdu');
    return `Une partie illisible du journal d'enregistrement de ce profil a été écartée : ${lost} ; tous les autres ont été repris. `
      + `Vérifiez ces fiches, ou restaurez une sauvegarde depuis ${SNAPSHOTS_PLACE}.${kept_}`;
  }
  if (code === 'rebuilt_from_snapshot') {
    const date = snapshotDate(snapshot);
    const from = date ? `de la sauvegarde automatique du ${date}` : "d'une sauvegarde automatique";
    const rest = changesLost
      ? ` Des changements faits avant cette sauvegarde ont pu être perdus : vérifiez vos fiches récentes, ou restaurez une autre sauvegarde depuis ${SNAPSHOTS_PLACE}.`
      : ' Aucun changement enregistré n\'a été perdu.';
    return `Le fichier des données de ce profil était illisible : il a été reconstruit à partir ${from} et des changements enregistrés depuis.${rest}${kept_}`;
  }
  return "Le fichier des données de ce profil était illisible et aucune sauvegarde automatique n'a pu le remplacer : "
    + `seuls les changements enregistrés depuis sa dernière écriture ont pu être repris. Restaurez une sauvegarde depuis ${SNAPSHOTS_PLACE} si vous en avez une.${kept_}`;
}

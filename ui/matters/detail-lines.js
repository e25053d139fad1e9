// Content of the record detail dialog, as plain data: a title and label/value
// lines. Values are text, or { badge, value } for a status or level badge.
import { daysUntil } from '../deadlines/days.js';
import { noticeLines } from '../deadlines/notice.js';
import { fmtDate, fmtEur } from '../frame/format.js';
import { tagList } from '../records/model.js';
import { prescDetail } from '../limitation/detail.js';
import { orDash } from '../records/text.js';

const tagsText = (stored) => (tagList(stored).length ? tagList(stored).join(', ') : '–');

// The capital as the company card shows it: a plain number (what the form's number
// field stores) in French format, any other text ("1 000 000 €", "NC") as stored.
const PLAIN_NUMBER = /^\s*-?\d+(\.\d+)?\s*$/;
const capitalText = (v) => (PLAIN_NUMBER.test(String(v ?? '')) ? fmtEur(v) : orDash(v));

function remaining(fin, now) {
  const d = daysUntil(fin, now);
  if (d === null) return '–';
  return d > 0 ? `${d} j` : 'Expiré';
}

const BUILDERS = {
  soc: (r, db) => ({
    title: orDash(r.nom),
    lines: [
      ['Forme juridique', orDash(r.forme)], ['SIREN', orDash(r.siren)], ['Pays', orDash(r.pays)], ['Adresse', orDash(r.adresse)],
      ['Capital', capitalText(r.capital)], ['Statut', { badge: 'sb', value: r.stat }], ['Tags', tagsText(r.tags)],
      ['Contrats liés', `${db.ctr.filter((c) => c.soc && (c.soc === r.nom || c.soc === r.ref)).length} contrat(s)`],
      ['Litiges liés', `${db.lit.filter((l) => l.adv && l.adv === r.nom).length} litige(s)`],
    ],
  }),
  ctr: (r, db, now) => ({
    title: `${orDash(r.ref)} — ${orDash(r.titre)}`,
    lines: [
      ['Titre', orDash(r.titre)], ['Type', orDash(r.type)], ['Partie', orDash(r.partie)], ['Société', orDash(r.soc)],
      ['Début', fmtDate(r.debut)], ['Fin', fmtDate(r.fin)], ['Jours restants', remaining(r.fin, now)],
      ...noticeLines(r).map(([label, value, warning]) => [label, warning ? `${value} — ${warning}` : value]),
      ['Valeur', fmtEur(r.val)], ['Statut', { badge: 'sb', value: r.stat }], ['Tags', tagsText(r.tags)], ['Notes', orDash(r.notes)],
    ],
  }),
  lit: (r) => ({
    title: `${orDash(r.ref)} — ${orDash(r.obj)}`,
    lines: [
      ['Objet', orDash(r.obj)], ['Adversaire', orDash(r.adv)], ['Juridiction', orDash(r.jur)], ['Niveau', { badge: 'rb', value: r.niv }],
      ['Risque', fmtEur(r.risque)], ['Honoraires', fmtEur(r.honoraires)], ['Avocat', orDash(r.avocat)],
      ['Date', fmtDate(r.date)], ['Statut', { badge: 'sb', value: r.stat }], ['Tags', tagsText(r.tags)],
    ],
  }),
  presc: (r, db, now) => prescDetail(r, now),
};
const COLLECTION = { soc: 'soc', ctr: 'ctr', lit: 'lit', presc: 'lit' };

/** Title and lines for record `index` of kind "soc", "ctr", "lit" or "presc" (a dispute); null when there is no such record. */
export function detailContent(kind, index, db, now = new Date()) {
  const record = db[COLLECTION[kind]]?.[index];
  if (!BUILDERS[kind] || !record || typeof record !== 'object') return null;
  return BUILDERS[kind](record, db, now);
}

// Content of the record detail dialog, as plain data: a title and label/value
// lines. Values are text, or { badge, value } for a status or level badge.
import { daysUntil } from '../deadlines/days.js';
import { noticeLines } from '../deadlines/notice.js';
import { fmtDate, fmtEur } from '../frame/format.js';
import { tagList } from '../records/model.js';
import { SCHEMAS, titleIn, viewEntries } from '../records/schema/index.js';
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

// A field's value in the detail dialog, by its type.
const VALUES = {
  date: (v) => fmtDate(v),
  money: (v) => fmtEur(v),
  tags: (v) => tagsText(v),
  status: (v) => ({ badge: 'sb', value: v }),
  level: (v) => ({ badge: 'rb', value: v }),
};
const valueOf = (entry, r) => VALUES[entry.type]?.(r[entry.name]) ?? orDash(r[entry.name]);

// Lines drawn their own way (computed ones, the capital as the company card shows it), by kind.
const OWN_LINES = {
  soc: {
    capital: (title, r) => [[title, capitalText(r.capital)]],
    linkedContracts: (title, r, db) => [[title, `${db.ctr.filter((c) => c.soc && (c.soc === r.nom || c.soc === r.ref)).length} contrat(s)`]],
    linkedDisputes: (title, r, db) => [[title, `${db.lit.filter((l) => l.adv && l.adv === r.nom).length} litige(s)`]],
  },
  ctr: {
    daysLeft: (title, r, db, now) => [[title, remaining(r.fin, now)]],
    notice: (title, r) => noticeLines(r).map(([label, value, warning]) => [label, warning ? `${value} — ${warning}` : value]),
  },
  lit: {},
};

/** The detail lines of a record of `kind` as its schema lists them. */
function schemaLines(kind, r, db, now) {
  return viewEntries(SCHEMAS[kind], 'detail').flatMap((entry) => {
    const title = titleIn(entry, 'detail');
    return OWN_LINES[kind][entry.name]?.(title, r, db, now) ?? [[title, valueOf(entry, r)]];
  });
}

const BUILDERS = {
  soc: (r, db, now) => ({ title: orDash(r.nom), lines: schemaLines('soc', r, db, now) }),
  ctr: (r, db, now) => ({ title: `${orDash(r.ref)} — ${orDash(r.titre)}`, lines: schemaLines('ctr', r, db, now) }),
  lit: (r, db, now) => ({ title: `${orDash(r.ref)} — ${orDash(r.obj)}`, lines: schemaLines('lit', r, db, now) }),
  presc: (r, db, now) => prescDetail(r, now),
};
const COLLECTION = { soc: 'soc', ctr: 'ctr', lit: 'lit', presc: 'lit' };

/** Title and lines for record `index` of kind "soc", "ctr", "lit" or "presc" (a dispute); null when there is no such record. */
export function detailContent(kind, index, db, now = new Date()) {
  const record = db[COLLECTION[kind]]?.[index];
  if (!BUILDERS[kind] || !record || typeof record !== 'object') return null;
  return BUILDERS[kind](record, db, now);
}

// The palette's items for a query: pages, then disputes, contracts and
// companies, cut to ten; four more pages slipped in sixth; cut to twelve.
// An item says what it opens; the palette turns that into an operation.
import { textOf } from '../records/text.js';

const PAGE_ITEMS = [
  ['Dashboard', 'Vue generale', 'dashboard'],
  ['Societes', 'Entites juridiques', 'societes'],
  ['Contrats', 'Suivi des contrats', 'contrats'],
  ['Litiges', 'Litiges en cours', 'litiges'],
  ['Calendrier', 'Echeances', 'calendrier'],
  ['Statistiques', 'Analyses', 'stats'],
  ['Kanban', 'Vue Kanban litiges', 'kanban'],
  ['Vue 360', 'Dossier client', 'vue360'],
  ['Consultations', 'Demandes de conseil', 'consultations'],
  ['Recherche', 'Recherche globale', 'recherche'],
  ['Donnees', 'Export et import', 'donnees'],
];
const LATE_PAGE_ITEMS = [
  ['Relations (Graphe)', 'Réseau interactif', 'graphe'],
  ['Prévisionnel', 'Échéances', 'previsionnel'],
  ['Prescription', 'Délais', 'prescription'],
  ['Apparence', 'Thème & couleurs', 'settings'],
];
const FIRST_CUT = 10;
const LATE_AT = 5;
const LAST_CUT = 12;


// The lower-cased fields a record is matched on, joined by a separator no query
// can hold, kept per record until one of those fields changes: a keystroke over
// tens of thousands of records is then one search per record.
const SEP = '\u0001';
const matchTexts = new WeakMap(); // record -> { raw, low }
function matchText(record, keys) {
  let entry = matchTexts.get(record);
  if (!entry || keys.some((key, n) => entry.raw[n] !== record[key])) {
    const raw = keys.map((key) => record[key]);
    entry = { raw, low: raw.map((value) => textOf(value).toLowerCase()).join(SEP) };
    matchTexts.set(record, entry);
  }
  return entry.low;
}
const matching = (keys, lq) => (record) => !lq.includes(SEP) && matchText(record, keys).includes(lq);

// The fields each kind is matched on.
const MATCHED = { lit: ['obj', 'ref', 'adv'], ctr: ['titre', 'ref'], soc: ['nom'] };

/**
 * Prepares the match texts of the records ahead of the first keystroke; stops when
 * `shouldStop()` says so and returns false then (the caller goes on later).
 */
export function warmPaletteTexts(db, shouldStop = () => false) {
  for (const [kind, keys] of Object.entries(MATCHED)) {
    for (const record of Array.isArray(db?.[kind]) ? db[kind] : []) {
      if (!record || typeof record !== 'object' || matchTexts.has(record)) continue;
      if (shouldStop()) return false;
      matchText(record, keys);
    }
  }
  return true;
}

function pageItems(list, lq) {
  return list
    .filter(([title, sub]) => !lq || title.toLowerCase().includes(lq) || sub.toLowerCase().includes(lq))
    .map(([title, sub, key]) => ({ kind: 'page', title, sub, open: { page: key } }));
}

// Records of one collection matching `test`, at most `room` of them.
function recordItems(records, room, test, item) {
  const items = [];
  if (!Array.isArray(records)) return items;
  for (let i = 0; i < records.length && items.length < room; i++) {
    const r = records[i];
    if (r && typeof r === 'object' && test(r)) items.push(item(r, i));
  }
  return items;
}

/** The palette's items for the raw input `query` (lower-cased here). */
export function buildCmdItems(db, query) {
  const lq = textOf(query).toLowerCase();
  const items = pageItems(PAGE_ITEMS, lq);
  items.push(...recordItems(db?.lit, FIRST_CUT - items.length,
    lq ? matching(MATCHED.lit, lq) : () => true,
    (r, i) => ({ kind: 'lit', title: `${textOf(r.ref)} — ${textOf(r.obj)}`, sub: `${textOf(r.adv)} | ${textOf(r.stat)}`, open: { lit: i } })));
  items.push(...recordItems(db?.ctr, FIRST_CUT - items.length,
    matching(MATCHED.ctr, lq),
    (r, i) => ({ kind: 'ctr', title: `${textOf(r.ref)} — ${textOf(r.titre)}`, sub: `${textOf(r.type)} | ${textOf(r.stat)}`, open: { ctr: i } })));
  items.push(...recordItems(db?.soc, FIRST_CUT - items.length,
    matching(MATCHED.soc, lq),
    (r) => ({ kind: 'soc', title: textOf(r.nom), sub: `${textOf(r.forme)} | ${textOf(r.pays)}`, open: { page: 'societes' } })));
  items.length = Math.min(items.length, FIRST_CUT);
  for (const late of pageItems(LATE_PAGE_ITEMS, lq)) items.splice(Math.min(LATE_AT, items.length), 0, late);
  items.length = Math.min(items.length, LAST_CUT);
  return items;
}

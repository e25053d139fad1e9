// Filters, tag chips and sorting of the record registers (companies, contracts,
// disputes). Every filter returns the positions, in the given array, of the
// records to draw, in drawing order; the pages draw rows and cards from them.
import { stateOf } from '../records/vocabulary.js';
import { parseAmount, tagList } from '../records/model.js';
import { SCHEMAS, entryOf } from '../records/schema/index.js';
import { searchPredicate } from './search-index.js';
import { ISO_DAY } from '../records/date-text.js';

const tagsOf = (record) => tagList(record?.tags);

/** Every distinct tag of the records, in order of first occurrence. */
export function tagChips(records) {
  const seen = new Set();
  for (const record of records) for (const tag of tagsOf(record)) seen.add(tag);
  return [...seen];
}

/** The selected chips still drawn: a tag no record carries any more stops filtering. */
export function keptTags(selected, chips) {
  return selected.filter((tag) => chips.includes(tag));
}

/** The chip selection after a click on `tag`: added when absent, removed when present. */
export function toggleTag(selected, tag) {
  return selected.includes(tag) ? selected.filter((t) => t !== tag) : [...selected, tag];
}

function hasAllTags(record, selected) {
  const tags = tagsOf(record);
  return selected.every((tag) => tags.includes(tag));
}

// An empty filter value lets everything through; a status compares by state.
const sameState = (family, value, wanted) => !wanted || stateOf(family, value) === stateOf(family, wanted);
const sameValue = (value, wanted) => !wanted || value === wanted;

/** True for a record the registers can draw: a plain object (an import may bring null or a text). */
export const isRecord = (record) => typeof record === 'object' && record !== null && !Array.isArray(record);

/** How many entries of `records` are not records. */
export const unreadableCount = (records) => records.reduce((n, record) => (isRecord(record) ? n : n + 1), 0);

// Entries that are not records are never drawn.
function positions(records, keep) {
  const out = [];
  records.forEach((record, i) => { if (isRecord(record) && keep(record)) out.push(i); });
  return out;
}

/**
 * Companies passing the search text (whole record), legal form, status, country and chips.
 * `options.unchanged` is passed to the search (see searchPredicate).
 */
export function filterSoc(socs, { search = '', forme = '', stat = '', pays = '', tags = [] } = {}, options = {}) {
  const matches = searchPredicate(search, options);
  return positions(socs, (r) => matches(r)
    && sameValue(r.forme, forme) && sameState('soc', r.stat, stat) && sameValue(r.pays, pays)
    && hasAllTags(r, tags));
}

/** Country choices: the distinct non-empty countries, in plain string order. */
export function socCountries(socs) {
  const countries = new Set(socs.map((r) => r?.pays).filter((p) => typeof p === 'string' && p !== ''));
  return [...countries].sort();
}

/** Contracts, disputes and consultations linked to a company (by `ref` or `nom` as each link allows). */
export function socLinks(soc, db) {
  const named = (value, ...keys) => value !== '' && value !== undefined && keys.includes(value);
  return {
    contrats: (db.ctr || []).filter((c) => named(c?.soc, soc.ref, soc.nom)).length,
    litiges: (db.lit || []).filter((l) => named(l?.adv, soc.nom)).length,
    consultations: (db.cons || []).filter((k) => named(k?.soc, soc.ref)).length,
  };
}

/** Contract ref → positions of the disputes naming it, in dispute order: one pass for a whole list. */
export function litsByContract(lits) {
  const byRef = new Map();
  lits.forEach((l, i) => {
    if (!l?.ctr) return;
    if (!byRef.has(l.ctr)) byRef.set(l.ctr, []);
    byRef.get(l.ctr).push(i);
  });
  return byRef;
}

/** Positions of the disputes whose `ctr` names the contract, in dispute order. */
export function ctrLinkedLits(ctr, lits) {
  if (!ctr.ref) return [];
  return positions(lits, (l) => l?.ctr === ctr.ref);
}

const NO_END = '9999-12-31';

/**
 * Date range of the contracts page, on the end date `fin`: "Du" keeps contracts
 * ending on or after it, "Au" those ending on or before it. A contract without
 * end date runs on, so it is after every "Du" and never before an "Au"; an
 * unreadable end date satisfies neither. "ET" needs both bounds, "OU" either.
 */
function ctrDatesPass(record, from, to, logic) {
  const fin = record.fin ?? '';
  const end = fin === '' ? NO_END : (ISO_DAY.test(fin) ? fin : null);
  const checks = [];
  if (from) checks.push(end !== null && end >= from);
  if (to) checks.push(end !== null && end <= to);
  return combine(checks, logic);
}

function combine(checks, logic) {
  if (!checks.length) return true;
  return logic === 'OU' ? checks.some(Boolean) : checks.every(Boolean);
}

/** Contracts passing the search, status (by state), type, chips and the end-date range. */
export function filterCtr(ctrs, { search = '', stat = '', type = '', tags = [], from = '', to = '', logic = 'ET' } = {}, options = {}) {
  const matches = searchPredicate(search, options);
  return positions(ctrs, (r) => matches(r)
    && sameState('ctr', r.stat, stat) && sameValue(r.type, type) && hasAllTags(r, tags)
    && ctrDatesPass(r, from, to, logic));
}

/**
 * Advanced bar of the disputes page: court, level and opening-date bounds,
 * combined by "ET" or "OU". Date bounds apply only to a dispute with an opening
 * date; one that cannot be read satisfies neither bound.
 */
function litAdvancedPass(record, { jur = '', niv2 = '', from = '', to = '', logic = 'ET' }) {
  const checks = [];
  if (jur) checks.push(record.jur === jur);
  if (niv2) checks.push(sameState('niv', record.niv, niv2));
  const date = record.date ?? '';
  if (date !== '') {
    const readable = ISO_DAY.test(date);
    if (from) checks.push(readable && date >= from);
    if (to) checks.push(readable && date <= to);
  }
  return combine(checks, logic);
}

/**
 * Disputes to draw: those passing the search, status, level, chips and the advanced
 * bar, pinned ones first, each group in the order of the `sort` column (else array order).
 */
export function filterLit(lits, pins, view = {}, options = {}) {
  const { search = '', stat = '', niv = '', tags = [], sort = null } = view;
  const pinned = new Set(pins);
  const isPinned = (r) => typeof r?.ref === 'string' && r.ref !== '' && pinned.has(r.ref);
  const matches = searchPredicate(search, options);
  const shown = positions(lits, (r) => matches(r) && sameState('lit', r.stat, stat) && sameState('niv', r.niv, niv)
    && hasAllTags(r, tags) && litAdvancedPass(r, view));
  const sorted = (inGroup) => sortPositions(lits, shown.filter((i) => inGroup(lits[i])), 'lit', sort);
  return [...sorted(isPinned), ...sorted((r) => !isPinned(r))];
}

/** Court choices and the one to select: the previous choice while it still exists, otherwise none. */
export function litJurChoices(lits, previous = '') {
  const options = [...new Set(lits.map((r) => r?.jur).filter((j) => typeof j === 'string' && j !== ''))].sort();
  return { options, selected: options.includes(previous) ? previous : '' };
}

/** Sort state after a click on a sortable header: that column ascending, or reversed when already chosen. */
export function toggleSort(state, key) {
  return state?.key === key ? { key, dir: -state.dir } : { key, dir: 1 };
}

/** Header mark of a sortable column. */
export function sortMark(state, key) {
  if (state?.key !== key) return '⇅';
  return state.dir > 0 ? '▲' : '▼';
}

// Amounts compare as numbers; an empty value sorts as the field's `sortEmptyAs` when it
// has one (contracts without end date: "9999", after every dated one when ascending).
function sortValue(kind, record, key) {
  const field = entryOf(SCHEMAS[kind], key);
  if (field?.type === 'money') return parseAmount(record?.[key]);
  const value = record?.[key] ?? '';
  if (value === '' && field?.sortEmptyAs !== undefined) return field.sortEmptyAs;
  return String(value);
}

/**
 * The positions `shown` reordered by the state's column, as a new array (stable: equal
 * values keep their order); no column, `shown` as it is. The records never move: rows,
 * dialogs and the store address them by their position.
 */
export function sortPositions(records, shown, kind, state) {
  if (!state?.key) return shown;
  const { key, dir } = state;
  const values = new Map(shown.map((i) => [i, sortValue(kind, records[i], key)]));
  return [...shown].sort((a, b) => {
    const va = values.get(a);
    const vb = values.get(b);
    return va < vb ? -dir : va > vb ? dir : 0;
  });
}

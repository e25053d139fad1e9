// What concerns one company in the 360 view. These rules are the view's own:
// contracts by counterparty or tag, disputes by adversary (case ignored) or
// tag, consultations by requester.
import { parseAmount } from '../../records/index.js';
import { textOf } from '../../records/text.js';

const tagged = (record, name) => Array.isArray(record?.tags) && record.tags.includes(name);
const listOf = (db, kind) => (Array.isArray(db?.[kind]) ? db[kind] : []);

/**
 * { ctr, lit, cons } — each [{ record, i }] in stored order — and `risk`, the
 * sum of the matched disputes' amounts at stake, for `company`.
 */
export function companyView(db, company) {
  const name = textOf(company?.nom);
  const lowerName = name.toLowerCase();
  const pick = (kind, test) => listOf(db, kind).flatMap((record, i) => (record && test(record) ? [{ record, i }] : []));
  const ctr = pick('ctr', (c) => textOf(c.partie) === name || tagged(c, name));
  const lit = pick('lit', (l) => textOf(l.adv).toLowerCase() === lowerName || tagged(l, name));
  const cons = pick('cons', (k) => textOf(k.dem).toLowerCase().includes(lowerName));
  const risk = lit.reduce((sum, { record }) => sum + parseAmount(record.risque), 0);
  return { ctr, lit, cons, risk };
}

/** Position of the company whose ref equals `key`, else the first whose name does; −1 when none. */
export function findCompany(companies, key) {
  const wanted = textOf(key);
  if (!wanted || !Array.isArray(companies)) return -1;
  const byRef = companies.findIndex((s) => textOf(s?.ref) === wanted);
  return byRef >= 0 ? byRef : companies.findIndex((s) => textOf(s?.nom) === wanted);
}

// French limitation periods: the rules table, which rule applies to a dispute,
// from which date the period runs and where it stands today. No DOM: the page,
// the detail dialog and the case analysis all read these results.
import { dayNumber, localDayNumber } from '../deadlines/days.js';
import { isState } from '../records/vocabulary.js';

const rule = (group, y, label, forcing) => Object.freeze({ group, y, label, forcing });

/** Rule key → { group, y (whole years), label (shown verbatim), forcing (the dispute form's option) }. */
export const PRESC = Object.freeze({
  Civil: rule('Droit commun', 5, '5 ans — art. 2224 C.civ. (droit commun)', 'Civil – 5 ans (art. 2224)'),
  Commercial: rule('Droit commun', 5, '5 ans — L.110-4 C.com. (obligations commerciales)', 'Commercial – 5 ans (L.110-4)'),
  Social: rule('Droit commun', 2, '2 ans — L.1471-1 C.trav. (contestation rupture)', 'Social – 2 ans (L.1471-1)'),
  'Pénal': rule('Droit commun', 6, '6 ans — art. 8 CPP (délit)', 'Pénal – 6 ans (art. 8 CPP)'),
  PI: rule('Droit commun', 5, '5 ans — L.615-8 CPI (brevet/marque)', 'PI – 5 ans (L.615-8 CPI)'),
  ViceCache: rule('Fournisseurs / Négoce / Malfaçons', 2,
    '2 ans depuis découverte — art. 1648 C.civ. (vices cachés fournisseur) + butoir 20 ans depuis vente', 'Vices cachés fournisseur – 2 ans (art. 1648)'),
  NonConformite: rule('Fournisseurs / Négoce / Malfaçons', 5,
    '5 ans depuis découverte — art. 2224 C.civ. (non-conformité livraison fournisseur/négoce)', 'Non-conformité fournisseur – 5 ans (art. 2224)'),
  GarantieDecennale: rule('Garanties construction', 10,
    '10 ans depuis réception — art. 1792 C.civ. (garantie décennale constructeur)', 'Garantie décennale – 10 ans (art. 1792)'),
  GarantieBiennale: rule('Garanties construction', 2,
    '2 ans depuis réception — art. 1792-3 C.civ. (garantie bon fonctionnement)', 'Garantie biennale – 2 ans (art. 1792-3)'),
  GarantieParfaitAchevement: rule('Garanties construction', 1,
    '1 an depuis réception — art. 1792-6 C.civ. (parfait achèvement)', 'Parfait achèvement – 1 an (art. 1792-6)'),
});

export const PRESC_KEYS = Object.freeze(Object.keys(PRESC));
const DEFAULT_RULE = Object.freeze({ group: '', y: 5, label: '5 ans (par défaut)', forcing: '' });

/** The row of a rule key; a key outside the table reads as 5 years "par défaut". */
export function ruleFor(key) {
  return Object.hasOwn(PRESC, key) ? PRESC[key] : DEFAULT_RULE;
}

/** True when the dispute forces one of the table's rules. */
export function isForced(dispute) {
  return Object.hasOwn(PRESC, dispute?.type_presc ?? '');
}

// First match wins. Plain substring search on lower-cased text, accents kept as
// typed: "propriété" does not match "propriete", nor the reverse. J is the court,
// N the notes and the subject.
const words = (...list) => new RegExp(list.map((w) => w.replace(/[.]/g, '\\.')).join('|'));
const DETECTION = [
  ['Social', /prud/, words('prud', 'travail')],
  ['PI', null, words('brevet', 'contrefaçon', 'propriete intellectuelle')],
  ['ViceCache', null, words('vice cach', 'malfaçon fournisseur', 'vice rédhibitoire')],
  ['NonConformite', null, words('non-conformit', 'non conformit', 'livraison', 'négoce', 'negoce', 'fournisseur')],
  ['GarantieDecennale', null, words('décennale', 'decennale', 'art. 1792')],
  ['GarantieBiennale', null, words('biennale', 'bon fonctionnement')],
  ['GarantieParfaitAchevement', null, words('parfait achevement', 'parfait achèvement')],
  ['Commercial', /commerce/, words('commercial')],
  ['Pénal', null, words('pénal', 'penal', 'escroquerie', 'plainte')],
];

const lower = (v) => String(v ?? '').toLowerCase();

/** The rule key of a dispute: its forced key when in the table, else detected from court, notes and subject. */
export function detectType(dispute) {
  if (isForced(dispute)) return dispute.type_presc;
  const j = lower(dispute?.jur);
  const n = `${lower(dispute?.notes)} ${lower(dispute?.obj)}`;
  for (const [key, inCourt, inText] of DETECTION) {
    if ((inCourt && inCourt.test(j)) || inText.test(n)) return key;
  }
  return 'Civil';
}

/** The text when it is a real "AAAA-MM-JJ" calendar date, else '': an impossible date counts as empty. */
export function validDate(text) {
  return dayNumber(text) === null ? '' : text;
}

/** The date the period runs from: a valid discovery date, else a valid opening date, else null. */
export function getDateRef(dispute) {
  return validDate(dispute?.date_dec) || validDate(dispute?.date) || null;
}

const isLeap = (y) => (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;

/** A valid "AAAA-MM-JJ" plus whole calendar years; 29 February lands on 1 March in a common year. */
export function addYears(iso, years) {
  const y = Number(iso.slice(0, 4)) + years;
  const monthDay = iso.slice(5) === '02-29' && !isLeap(y) ? '03-01' : iso.slice(5);
  return `${String(y).padStart(4, '0')}-${monthDay}`;
}

/**
 * Where a dispute's limitation period stands on `now`:
 * { type, rule, dateRef, dateRefLabel, presc, rem, pct, expired, urgent };
 * without a reference date only { type, rule, dateRef: '' }.
 */
export function calcPresc(dispute, now = new Date()) {
  const type = detectType(dispute);
  const row = ruleFor(type);
  const dateRef = getDateRef(dispute);
  if (!dateRef) return { type, rule: row, dateRef: '' };
  const presc = addYears(dateRef, row.y);
  const today = localDayNumber(now);
  const rem = dayNumber(presc) - today;
  const elapsed = today - dayNumber(dateRef);
  const total = rem + elapsed;
  return {
    type,
    rule: row,
    dateRef,
    dateRefLabel: dateRef === dispute.date_dec ? 'Découverte' : 'Ouverture',
    presc,
    rem,
    pct: Math.min(1, Math.max(0, elapsed / total)),
    expired: rem <= 0,
    urgent: rem > 0 && rem < 365,
  };
}

// The whole years of every rule: a period ends its reference date plus one of these.
const RULE_YEARS = [...new Set([...Object.values(PRESC), DEFAULT_RULE].map((r) => r.y))];

/**
 * False when the dispute's period cannot end `from` to `to` days from today, whatever
 * rule applies, `days` being a day counter (see days.js): read from its reference date
 * alone, it spares the rule's detection for the many disputes whose end is far off.
 */
export function mayEndWithin(dispute, from, to, days) {
  const d = days(dispute?.date_dec) ?? days(dispute?.date);
  if (d === null) return false;
  // y calendar years last 365·y days plus one per 29 February, plus one from 29 February to 1 March
  return RULE_YEARS.some((y) => d + 365 * y <= to && d + 366 * y + 1 >= from);
}

/** The limitation page considers every dispute but those won or lost. */
export function isConsidered(dispute) {
  return !isState('lit', dispute?.stat, 'Cloture - gagne') && !isState('lit', dispute?.stat, 'Cloture - perdu');
}

/** The urgency a result falls in: "expired", "urgent" or "ok" (which includes no reference date). */
export function urgencyOf(result) {
  if (result.expired) return 'expired';
  if (result.urgent) return 'urgent';
  return 'ok';
}

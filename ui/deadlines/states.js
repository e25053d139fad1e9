// State of a stored status or level through one map lookup: the deadline views
// ask it for every record of a profile at every drawing.
import { STATES } from '../records/vocabulary.js';

const tables = Object.fromEntries(Object.entries(STATES).map(([family, states]) =>
  [family, new Map(Object.entries(states).flatMap(([state, variants]) => variants.map((v) => [v, state])))]));

/** The state of `value` in `family`, or undefined for a value matching no listed spelling. */
export const stateIn = (family, value) => tables[family].get(value);

export const isActiveLit = (lit) => { const s = tables.lit.get(lit?.stat); return s === 'Actif' || s === 'En appel'; };
export const isRunningCtr = (ctr) => tables.ctr.get(ctr?.stat) === 'En cours';

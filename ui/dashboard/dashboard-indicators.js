// The dashboard's indicator catalogue and the stored choice of which indicators
// show and in what order (shared by every profile of the installation). The
// settings page and the dashboard both read and write it through this module.
import { readPreference, savePreference } from '../frame/preferences.js';

/**
 * Indicators in their default order: id, label, accent class (b info, r danger,
 * o gold, g success), money (smaller value font), the value and sub-line drawn
 * from the dashboard figures.
 */
export const KPI_DEFS = Object.freeze([
  { id: 'ca', label: 'Contrats actifs', accent: 'b', money: false, value: (f) => f.runningContracts, sub: (f) => `${f.contracts} total` },
  { id: 'la', label: 'Litiges ouverts', accent: 'r', money: false, value: (f) => f.activeDisputes, sub: (f) => `${f.disputes} total` },
  { id: 'e30', label: 'Échéances 30j', accent: 'o', money: false, value: (f) => f.endsWithin30, sub: () => 'À renouveler' },
  { id: 'rt', label: 'Risque total (€)', accent: 'g', money: true, value: (f) => Math.round(f.riskTotal), sub: () => 'Litiges' },
  { id: 'soc', label: 'Sociétés', accent: 'b', money: false, value: (f) => f.companies, sub: () => 'Entités' },
  { id: 'crit', label: 'Litiges critiques', accent: 'r', money: false, value: (f) => f.criticalActive, sub: () => 'Urgents' },
  { id: 'cons', label: 'Consultations', accent: 'o', money: false, value: (f) => f.consultations, sub: () => 'Total' },
  { id: 'hon', label: 'Honoraires (€)', accent: 'g', money: true, value: (f) => Math.round(f.feesTotal), sub: () => 'Engagés' },
].map(Object.freeze));

export const KPI_VIS_KEY = 'lx-kpi-vis';
export const KPI_ORD_KEY = 'lx-kpi-ord';
const KNOWN = new Set(KPI_DEFS.map((k) => k.id));
const DEFAULT_VISIBLE = Object.freeze(['ca', 'la', 'e30', 'rt']);

export const kpiDef = (id) => KPI_DEFS.find((k) => k.id === id) ?? null;

// A stored list of ids, known ids only, each once; null when absent or unreadable.
function readIds(store, key) {
  const raw = readPreference(key, store);
  if (raw === null || raw === undefined) return null;
  let parsed;
  try {
    parsed = JSON.parse(raw);
  } catch {
    return null;
  }
  if (!Array.isArray(parsed)) return null;
  return [...new Set(parsed.filter((id) => KNOWN.has(id)))];
}

/**
 * The indicator settings: { visible, order }. Unreadable or absent lists give the
 * defaults; unknown ids are dropped; the order always holds every indicator
 * (ones missing from it follow in catalogue order).
 */
export function readKpiSettings(store = undefined) {
  const visible = readIds(store, KPI_VIS_KEY) ?? [...DEFAULT_VISIBLE];
  const stored = readIds(store, KPI_ORD_KEY) ?? [];
  const order = [...stored, ...KPI_DEFS.map((k) => k.id).filter((id) => !stored.includes(id))];
  return { visible, order };
}

/** Stores both lists (unknown ids dropped); false when the store refused the write. */
export function saveKpiSettings({ visible, order }, store = undefined) {
  const clean = (ids) => [...new Set((Array.isArray(ids) ? ids : []).filter((id) => KNOWN.has(id)))];
  return savePreference(KPI_VIS_KEY, JSON.stringify(clean(visible)), store)
    && savePreference(KPI_ORD_KEY, JSON.stringify(clean(order)), store);
}

/** The ids of the tiles to draw: the order, keeping the visible ones. */
export function shownKpis({ visible, order }) {
  return order.filter((id) => visible.includes(id));
}

/** The order after dropping `dragged` onto `target`: dragged forward it lands after the target, backward before it. */
export function moveKpi(order, dragged, target) {
  if (dragged === target || !order.includes(dragged) || !order.includes(target)) return [...order];
  const next = [...order];
  const t = next.indexOf(target);
  next.splice(next.indexOf(dragged), 1);
  next.splice(t, 0, dragged);
  return next;
}

// The dashboard's indicator tiles: their definitions in default order, and which are
// shown in which order (settings global to the installation).

export const KPI_DEFS = [
  { id: 'ca', label: 'Contrats actifs' },
  { id: 'la', label: 'Litiges ouverts' },
  { id: 'e30', label: 'Échéances 30j' },
  { id: 'rt', label: 'Risque total (€)' },
  { id: 'soc', label: 'Sociétés' },
  { id: 'crit', label: 'Litiges critiques' },
  { id: 'cons', label: 'Consultations' },
  { id: 'hon', label: 'Honoraires (€)' },
];

const VIS_KEY = 'lx-kpi-vis';
const ORD_KEY = 'lx-kpi-ord';
const DEFAULT_VISIBLE = ['ca', 'la', 'e30', 'rt'];
const known = new Set(KPI_DEFS.map((d) => d.id));

function readIds(key) {
  try {
    const value = JSON.parse(localStorage.getItem(key) ?? 'null');
    return Array.isArray(value) ? value.filter((id) => known.has(id)) : null;
  } catch {
    return null;
  }
}

/** { visible, order }: stored lists without unknown ids, the defaults when unreadable. */
export function readKpiSettings() {
  const visible = readIds(VIS_KEY) ?? [...DEFAULT_VISIBLE];
  const stored = readIds(ORD_KEY) ?? [];
  const order = [...new Set([...stored, ...KPI_DEFS.map((d) => d.id)])];
  return { visible, order };
}

/** Writes both lists; false when the store refused them. */
export function saveKpiSettings({ visible, order }) {
  try {
    localStorage.setItem(VIS_KEY, JSON.stringify(visible));
    localStorage.setItem(ORD_KEY, JSON.stringify(order));
    return true;
  } catch (err) {
    console.error('[LX] saving indicator settings', err);
    return false;
  }
}

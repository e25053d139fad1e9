// Nodes, edges and first placement of the relationship graph, from the records
// alone: companies on a ring, each contract near its company, each dispute near
// its adversary when the adversary is one of the companies.
import { textOf } from '../../records/text.js';

export const NODE_RADIUS = { soc: 22, ctr: 11, lit: 13 };
export const KIND_COLOR = { soc: '#63b3ed', ctr: '#c9a84c', lit: '#fc8181' };
export const KIND_LETTER = { soc: 'B', ctr: 'C', lit: 'L' };
const DEFAULT_SIZE = { width: 800, height: 500 };


/** The canvas size used for the layout: 800 × 500 when the canvas has no size yet. */
export function graphSize(width, height) {
  return width > 0 && height > 0 ? { width, height } : DEFAULT_SIZE;
}

// The index of the first record of `records` under each non-empty key.
function firstIndexBy(records, keyOf) {
  const first = new Map();
  records.forEach((record, i) => {
    const key = keyOf(record);
    if (key && !first.has(key)) first.set(key, i);
  });
  return first;
}

// The company a contract hangs from: the first whose name or reference equals the
// contract's company value. A dispute's: the first whose name equals its adversary exactly.
function companyFinder(companies) {
  const byName = firstIndexBy(companies, (s) => textOf(s?.nom));
  const byRef = firstIndexBy(companies, (s) => textOf(s?.ref));
  return {
    ofContract: (contract) => {
      const value = textOf(contract.soc);
      const first = Math.min(byName.get(value) ?? Infinity, byRef.get(value) ?? Infinity);
      return first === Infinity ? -1 : first;
    },
    ofDispute: (dispute) => byName.get(textOf(dispute.adv)) ?? -1,
  };
}

// The disputes of each contract reference, in record order.
function disputesByContract(disputes) {
  const byRef = new Map();
  disputes.forEach((l, j) => {
    const ref = textOf(l?.ctr);
    if (!ref) return;
    if (byRef.has(ref)) byRef.get(ref).push(j);
    else byRef.set(ref, [j]);
  });
  return byRef;
}

// For each record, how many records share its key (k) and how many of those come before it (m).
function groupRanks(records, keyOf) {
  const totals = new Map();
  for (const record of records) totals.set(keyOf(record), (totals.get(keyOf(record)) ?? 0) + 1);
  const seen = new Map();
  return records.map((record) => {
    const key = keyOf(record);
    const m = seen.get(key) ?? 0;
    seen.set(key, m + 1);
    return { k: totals.get(key), m };
  });
}

function satellite({ base, parentPos, ownPos, rank, turn, spread, near, far, squash, centre }) {
  const s = parentPos >= 0 ? parentPos : ownPos;
  const a = (rank.m / rank.k) * 2 * Math.PI + turn + spread * s;
  const from = base ?? { x: centre.x + far.ring * Math.cos(a), y: centre.y + far.ring * Math.sin(a) };
  const d = base ? near : far.d;
  return { x: from.x + d * Math.cos(a), y: from.y + squash * d * Math.sin(a) };
}

/**
 * Builds the graph of `db` for a canvas of `width` × `height`:
 * { nodes: [{ id, type, label, fullLabel, x, y, r, idx, data }], edges: [{ from, to }] }.
 */
export function buildGraphModel(db, width, height) {
  const companies = Array.isArray(db?.soc) ? db.soc : [];
  const contracts = Array.isArray(db?.ctr) ? db.ctr : [];
  const disputes = Array.isArray(db?.lit) ? db.lit : [];
  const centre = { x: width / 2, y: height / 2 };
  const short = Math.min(width, height);
  const nodes = [];
  const edges = [];

  const n = Math.max(companies.length, 1);
  companies.forEach((s, i) => {
    const a = (i / n) * 2 * Math.PI - Math.PI / 2;
    nodes.push({
      id: `s${i}`, type: 'soc', label: textOf(s?.nom).slice(0, 20), fullLabel: textOf(s?.nom),
      x: centre.x + 0.3 * short * Math.cos(a), y: centre.y + 0.3 * short * Math.sin(a), r: NODE_RADIUS.soc, idx: i, data: s,
    });
  });

  const parentOf = companyFinder(companies);
  const contractDisputes = disputesByContract(disputes);
  const ctrRanks = groupRanks(contracts, (c) => textOf(c?.soc));
  contracts.forEach((c, i) => {
    const parent = parentOf.ofContract(c ?? {});
    const pos = satellite({
      base: parent >= 0 ? nodes[parent] : null, parentPos: parent, ownPos: i, rank: ctrRanks[i],
      turn: 0, spread: 0.5, near: 65, far: { ring: 120, d: 0.15 * short }, squash: 0.8, centre,
    });
    nodes.push({
      id: `c${i}`, type: 'ctr', label: textOf(c?.ref).slice(0, 12), fullLabel: `${textOf(c?.titre)} (${textOf(c?.ref)})`,
      ...pos, r: NODE_RADIUS.ctr, idx: i, data: c,
    });
    if (parent >= 0) edges.push({ from: `s${parent}`, to: `c${i}` });
    const ref = textOf(c?.ref);
    if (ref) for (const j of contractDisputes.get(ref) ?? []) edges.push({ from: `c${i}`, to: `l${j}` });
  });

  const litRanks = groupRanks(disputes, (l) => textOf(l?.adv));
  disputes.forEach((l, i) => {
    const parent = parentOf.ofDispute(l ?? {});
    const pos = satellite({
      base: parent >= 0 ? nodes[parent] : null, parentPos: parent, ownPos: i, rank: litRanks[i],
      turn: Math.PI, spread: 0.3, near: 90, far: { ring: 180, d: 0.2 * short }, squash: 0.7, centre,
    });
    nodes.push({
      id: `l${i}`, type: 'lit', label: textOf(l?.ref), fullLabel: `${textOf(l?.obj)} (${textOf(l?.ref)})`,
      ...pos, r: NODE_RADIUS.lit, idx: i, data: l,
    });
    if (parent >= 0) edges.push({ from: `s${parent}`, to: `l${i}` });
  });

  return { nodes, edges };
}

// The short force-directed relaxation of the relationship graph: 80 passes of
// repulsion between close nodes, attraction along the edges, then bounds.
//
// Repulsion acts only on pairs closer than (ri + rj) × 3. For a large group,
// instead of testing every pair, each pass bins the nodes in a grid and tests
// only the pairs of neighbouring cells, with the same push as the all-pairs
// pass but in cell order rather than record order. Each push moves the nodes
// for the next, so the final positions differ from the all-pairs pass
// (bench/find-pages.mjs prints by how much).

export const PASSES = 80;
const REACH = 3;
const PUSH = 0.05;
const PULL = 0.003;
const BOUND = 10;
// Below this many nodes the plain pass costs a few milliseconds.
const GRID_FROM = 400;
const IDEAL_COMPANY = 100;
const IDEAL_OTHER = 70;

// Pushes node a and each node b of [from, to) apart, in that order, when they are
// closer than (ra + rb) × 3; a's position is held in locals over the run.
function pushRun(x, y, r, a, from, to) {
  let xa = x[a];
  let ya = y[a];
  const ra = r[a];
  for (let b = from; b < to; b++) {
    const min = (ra + r[b]) * REACH;
    const dx = x[b] - xa;
    const dy = y[b] - ya;
    // The distance is never below |dx| nor |dy|: far pairs leave before the square root.
    if (dx >= min || dx <= -min || dy >= min || dy <= -min) continue;
    const dist = Math.sqrt(dx * dx + dy * dy) || 1;
    if (dist >= min) continue;
    const f = (min - dist) * PUSH;
    const ux = (dx / dist) * f;
    const uy = (dy / dist) * f;
    x[b] += ux;
    y[b] += uy;
    xa -= ux;
    ya -= uy;
  }
  x[a] = xa;
  y[a] = ya;
}

// Cells half as wide as the longest reach: every pair within reach lies in the
// same cell or in cells at most two apart. Positions outside the canvas fall in
// the border cells, which keeps that true.
function binNodes(x, y, r, width, height) {
  let maxR = 0;
  for (let i = 0; i < r.length; i++) maxR = Math.max(maxR, r[i]);
  const cell = maxR * REACH;
  const cols = Math.max(1, Math.ceil(width / cell));
  const rows = Math.max(1, Math.ceil(height / cell));
  const cellOf = new Int32Array(x.length);
  const start = new Int32Array(cols * rows + 1);
  for (let i = 0; i < x.length; i++) {
    const cx = Math.min(cols - 1, Math.max(0, Math.floor(x[i] / cell)));
    const cy = Math.min(rows - 1, Math.max(0, Math.floor(y[i] / cell)));
    cellOf[i] = cy * cols + cx;
    start[cellOf[i] + 1] += 1;
  }
  for (let c = 0; c < cols * rows; c++) start[c + 1] += start[c];
  const items = new Int32Array(x.length);
  const next = start.slice(0, cols * rows);
  for (let i = 0; i < x.length; i++) items[next[cellOf[i]]++] = i;
  return { cols, rows, start, items };
}

// Forward neighbours in the 5 × 5 block (dx, dy pairs), so that each pair of cells is met once.
const FORWARD = [];
for (let dy = 0; dy <= 2; dy++) {
  for (let dx = -2; dx <= 2; dx++) if (dy > 0 || dx > 0) FORWARD.push(dx, dy);
}

// Pushes apart the pairs of nodes within reach, cell pair by cell pair, the
// nodes binned where they stood at the start of the pass. The pass works on
// copies of the positions in cell order, so each cell is one run of the arrays.
export function repelClosePairs(x, y, r, width, height) {
  const { cols, rows, start, items } = binNodes(x, y, r, width, height);
  const cx = Float64Array.from(items, (i) => x[i]);
  const cy = Float64Array.from(items, (i) => y[i]);
  const cr = Float64Array.from(items, (i) => r[i]);
  for (let row = 0; row < rows; row++) {
    for (let col = 0; col < cols; col++) {
      const c = row * cols + col;
      const end = start[c + 1];
      for (let a = start[c]; a < end; a++) pushRun(cx, cy, cr, a, a + 1, end);
      for (let f = 0; f < FORWARD.length; f += 2) {
        const ncol = col + FORWARD[f];
        const nrow = row + FORWARD[f + 1];
        if (ncol < 0 || ncol >= cols || nrow >= rows) continue;
        const d = nrow * cols + ncol;
        for (let a = start[c]; a < end; a++) pushRun(cx, cy, cr, a, start[d], start[d + 1]);
      }
    }
  }
  for (let k = 0; k < items.length; k++) {
    x[items[k]] = cx[k];
    y[items[k]] = cy[k];
  }
}

function attract(x, y, links) {
  for (const [a, b, ideal] of links) {
    const dx = x[b] - x[a];
    const dy = y[b] - y[a];
    const dist = Math.sqrt(dx * dx + dy * dy);
    if (dist <= ideal) continue;
    const f = (dist - ideal) * PULL;
    const ux = (dx / dist) * f;
    const uy = (dy / dist) * f;
    x[a] += ux;
    y[a] += uy;
    x[b] -= ux;
    y[b] -= uy;
  }
}

function clamp(x, y, r, width, height) {
  for (let i = 0; i < x.length; i++) {
    x[i] = Math.max(r[i] + BOUND, Math.min(width - r[i] - BOUND, x[i]));
    y[i] = Math.max(r[i] + BOUND, Math.min(height - r[i] - BOUND, y[i]));
  }
}

/** The links of `edges` as [from index, to index, ideal length], edges to unknown nodes left out. */
export function edgeLinks(nodes, edges) {
  const index = new Map(nodes.map((node, i) => [node.id, i]));
  const links = [];
  for (const { from, to } of edges) {
    const a = index.get(from);
    const b = index.get(to);
    if (a === undefined || b === undefined) continue;
    links.push([a, b, nodes[a].type === 'soc' || nodes[b].type === 'soc' ? IDEAL_COMPANY : IDEAL_OTHER]);
  }
  return links;
}

/** The plain pass: every pair, i before j, in record order. */
export function repelAllPairs(x, y, r) {
  for (let i = 0; i < x.length; i++) pushRun(x, y, r, i, i + 1, x.length);
}

/**
 * The relaxation of `nodes`, run a few passes at a time: step(count) runs up to
 * `count` more passes and, once the last has run, writes the positions to the
 * nodes; `settled` says whether it has. Grouping the passes changes nothing:
 * `repel(x, y, r, width, height)` does one repulsion step over Float64Arrays,
 * the plain pass for an ordinary group, the close-pair grid for a large one.
 */
export function createRelaxation(nodes, edges, width, height, { passes = PASSES, repel = nodes.length > GRID_FROM ? repelClosePairs : repelAllPairs } = {}) {
  const x = Float64Array.from(nodes, (node) => node.x);
  const y = Float64Array.from(nodes, (node) => node.y);
  const r = Float64Array.from(nodes, (node) => node.r);
  const links = edgeLinks(nodes, edges);
  let done = 0;
  return {
    get settled() { return done === passes; },
    step(count) {
      if (done === passes) return;
      const end = Math.min(passes, done + count);
      for (; done < end; done++) {
        repel(x, y, r, width, height);
        attract(x, y, links);
        clamp(x, y, r, width, height);
      }
      if (done === passes) nodes.forEach((node, i) => { node.x = x[i]; node.y = y[i]; });
    },
  };
}

/** Relaxes the node positions in place, all passes at once. */
export function relaxLayout(nodes, edges, width, height, options) {
  createRelaxation(nodes, edges, width, height, options).step(Infinity);
  return nodes;
}

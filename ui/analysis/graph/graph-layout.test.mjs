import { test } from 'node:test';
import assert from 'node:assert/strict';
import { buildGraphModel } from './graph-model.js';
import { createRelaxation, relaxLayout, repelAllPairs, repelClosePairs } from './graph-layout.js';
import { groupRecords } from './group.fixture.mjs';

const positions = (nodes) => nodes.map((n) => [n.x, n.y]);

test('two overlapping contracts are pushed apart symmetrically and stay in bounds', () => {
  const nodes = [
    { id: 'c0', type: 'ctr', x: 100, y: 100, r: 11 },
    { id: 'c1', type: 'ctr', x: 110, y: 100, r: 11 },
  ];
  relaxLayout(nodes, [], 800, 500, { passes: 1 });
  // reach (11 + 11) × 3 = 66, distance 10: each moves (66 − 10) × 0.05 = 2.8
  assert.deepEqual(positions(nodes), [[97.2, 100], [112.8, 100]]);
  relaxLayout(nodes, [], 800, 500);
  // the gap to the reach shrinks by a tenth each pass
  assert.ok(Math.abs(nodes[1].x - nodes[0].x - 66) < 0.05);
});

test('an edge longer than its ideal pulls both ends; bounds keep nodes r + 10 inside', () => {
  const nodes = [
    { id: 's0', type: 'soc', x: 0, y: 250, r: 22 },
    { id: 'c0', type: 'ctr', x: 400, y: 250, r: 11 },
  ];
  relaxLayout(nodes, [{ from: 's0', to: 'c0' }], 800, 500, { passes: 1 });
  // pull (400 − 100) × 0.003 = 0.9 each, then x of the company clamped to 22 + 10
  assert.deepEqual(positions(nodes), [[32, 250], [399.1, 250]]);
});

test('the close-pair grid finds every pair within reach, across cell borders and outside the canvas', () => {
  // Isolated overlapping pairs (no push reaches another pair), so the order of the pushes does not matter.
  const x = [];
  const y = [];
  const r = [];
  for (let k = 0; k < 60; k++) {
    const [px, py] = [(k % 10) * 200 - 150 + (k % 7) * 3, Math.floor(k / 10) * 190 - 100];
    const radius = [11, 13, 22][k % 3];
    x.push(px, px + (k % 5) * 20 + 5);
    y.push(py, py + (k % 4) * 25);
    r.push(radius, [11, 13, 22][(k + 1) % 3]);
  }
  const grid = [Float64Array.from(x), Float64Array.from(y), Float64Array.from(r)];
  const plain = [Float64Array.from(x), Float64Array.from(y), Float64Array.from(r)];
  repelClosePairs(...grid, 1100, 690);
  repelAllPairs(...plain);
  assert.deepEqual(grid, plain);
  assert.notDeepEqual(plain[0], Float64Array.from(x)); // the pairs did move
});

test('passes run a few at a time give the positions of one run, written to the nodes only once settled', () => {
  for (const size of [{ companies: 5, contracts: 12, disputes: 9 }, { companies: 150, contracts: 200, disputes: 100 }]) {
    const whole = buildGraphModel(groupRecords(size), 1100, 690);
    relaxLayout(whole.nodes, whole.edges, 1100, 690);
    const sliced = buildGraphModel(groupRecords(size), 1100, 690);
    const start = positions(sliced.nodes);
    const relaxation = createRelaxation(sliced.nodes, sliced.edges, 1100, 690);
    let slices = 0;
    while (!relaxation.settled) {
      assert.deepEqual(positions(sliced.nodes), start); // the first drawing shows where the model placed them
      relaxation.step(7);
      slices += 1;
    }
    assert.equal(slices, 12); // 80 passes, 7 at a time
    assert.deepEqual(positions(sliced.nodes), positions(whole.nodes));
    assert.notDeepEqual(positions(sliced.nodes), start);
  }
});

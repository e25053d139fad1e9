import { test } from 'node:test';
import assert from 'node:assert/strict';
import { buildGraphModel, graphSize } from './graph-model.js';

const close = (a, b) => Math.abs(a - b) < 1e-9;

test('nodes carry kind, labels, radius and position in their collection', () => {
  const db = {
    soc: [{ ref: 'SOC-1', nom: 'Société Générale des Eaux de Provence' }],
    ctr: [{ ref: 'CTR-0001-AVENANT-2', titre: 'Fourniture', soc: 'SOC-1' }],
    lit: [{ ref: 'LIT-0001', obj: 'Impayés', adv: 'Inconnu' }],
  };
  const { nodes } = buildGraphModel(db, 800, 500);
  assert.deepEqual(nodes.map(({ id, type, label, fullLabel, r, idx }) => ({ id, type, label, fullLabel, r, idx })), [
    { id: 's0', type: 'soc', label: 'Société Générale des', fullLabel: 'Société Générale des Eaux de Provence', r: 22, idx: 0 },
    { id: 'c0', type: 'ctr', label: 'CTR-0001-AVE', fullLabel: 'Fourniture (CTR-0001-AVENANT-2)', r: 11, idx: 0 },
    { id: 'l0', type: 'lit', label: 'LIT-0001', fullLabel: 'Impayés (LIT-0001)', r: 13, idx: 0 },
  ]);
  assert.equal(nodes[1].data, db.ctr[0]);
});

test('edges: company→contract by name or ref, contract→dispute by ref, company→dispute by exact adversary', () => {
  const db = {
    soc: [{ ref: 'SOC-1', nom: 'ALPHA' }, { ref: 'SOC-2', nom: 'BETA' }, { ref: 'SOC-3', nom: 'ALPHA' }],
    ctr: [{ ref: 'CTR-0001', soc: 'SOC-2' }, { ref: 'CTR-0002', soc: 'ALPHA' }, { ref: 'CTR-0003', soc: 'Inconnue' }],
    lit: [
      { ref: 'LIT-0001', ctr: 'CTR-0002', adv: 'BETA' },
      { ref: 'LIT-0002', ctr: 'CTR-0002', adv: 'beta' },
      { ref: 'LIT-0003', ctr: '', adv: 'ALPHA' },
    ],
  };
  const { edges } = buildGraphModel(db, 800, 500);
  assert.deepEqual(edges.map((e) => `${e.from}>${e.to}`), [
    's1>c0', // by reference
    's0>c1', 'c1>l0', 'c1>l1', // by name, to the first of two homonyms; the contract's disputes right after
    's1>l0', // "beta" differs by case: no edge for LIT-0002
    's0>l2', // homonyms: the first company
  ]);
});

test('first placement: companies on the ring from the top, satellites around their parent', () => {
  const db = {
    soc: [{ nom: 'A' }, { nom: 'B' }],
    ctr: [{ ref: 'C1', soc: 'A' }, { ref: 'C2', soc: 'A' }],
    lit: [{ ref: 'L1', adv: 'B' }],
  };
  const { nodes } = buildGraphModel(db, 800, 500);
  const [a, b, c1, c2, l1] = nodes;
  assert.ok(close(a.x, 400) && close(a.y, 250 - 150)); // 0.3 × 500 straight above the centre
  assert.ok(close(b.x, 400) && close(b.y, 250 + 150));
  // contract m of k around parent 0: a = m/k·2π + 0.5·0, d = 65, y squashed by 0.8
  assert.ok(close(c1.x, a.x + 65) && close(c1.y, a.y));
  assert.ok(close(c2.x, a.x - 65) && close(c2.y, a.y + 0.8 * 65 * Math.sin(Math.PI)));
  // dispute around parent 1: a = π + 0.3·1, d = 90, y squashed by 0.7
  const angle = Math.PI + 0.3;
  assert.ok(close(l1.x, b.x + 90 * Math.cos(angle)) && close(l1.y, b.y + 0.7 * 90 * Math.sin(angle)));
});

test('no company: contracts and disputes circle the centre at 120 and 180 plus their offsets', () => {
  const db = { soc: [], ctr: [{ ref: 'C1', soc: '' }], lit: [{ ref: 'L1', adv: 'X' }] };
  const { nodes, edges } = buildGraphModel(db, 800, 500);
  const [c, l] = nodes;
  // own position 0: contract angle 0, dispute angle π
  assert.ok(close(c.x, 400 + 120 + 0.15 * 500) && close(c.y, 250));
  assert.ok(close(l.x, 400 - 180 - 0.2 * 500) && close(l.y, 250));
  assert.deepEqual(edges, []);
});

test('a canvas without size is laid out as 800 × 500', () => {
  assert.deepEqual(graphSize(0, 0), { width: 800, height: 500 });
  assert.deepEqual(graphSize(1200, 690), { width: 1200, height: 690 });
});

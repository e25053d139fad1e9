import { test } from 'node:test';
import assert from 'node:assert/strict';
import { radarGeometry } from './radar-geometry.js';

const axes = [
  { label: 'Risque financier', value: 100, color: '#fc8181' },
  { label: 'Complexite', value: 50, color: '#b794f4' },
  { label: 'Urgence', value: 0, color: '#f6ad55' },
  { label: 'Prob. de gain', value: 25, color: '#48bb78' },
  { label: 'Anciennete', value: 75, color: '#63b3ed' },
  { label: 'Exposition', value: 60, color: '#c9a84c' },
];

test('outer ring: first vertex straight up, then clockwise', () => {
  const { rings, spokes } = radarGeometry(axes);
  assert.deepEqual(rings.map((r) => r.pct), [25, 50, 75, 100]);
  // 90 x (cos, sin) of -90°, -18°, 54°, 126°, 198°
  assert.equal(rings[3].points, '170.0,65.0 255.6,127.2 222.9,227.8 117.1,227.8 84.4,127.2');
  assert.deepEqual(spokes[1], { x1: '170.0', y1: '155.0', x2: '255.6', y2: '127.2' });
});

test('only the 25, 50 and 75 rings carry their number above the top vertex', () => {
  const numbers = radarGeometry(axes).rings.map((r) => r.number);
  assert.deepEqual(numbers.slice(0, 3), [
    { x: '170.0', y: '129.5', text: '25' },
    { x: '170.0', y: '107.0', text: '50' },
    { x: '170.0', y: '84.5', text: '75' },
  ]);
  assert.equal(numbers[3], null);
});

test('data points scale with value/100 x R; the sixth axis is not drawn', () => {
  const g = radarGeometry(axes);
  assert.equal(g.polygon, '170.0,65.0 212.8,141.1 170.0,155.0 156.8,173.2 105.8,134.1');
  assert.equal(g.dots.length, 5);
  assert.deepEqual(g.dots[0], { cx: '170.0', cy: '65.0', r: 4.5, color: '#fc8181' });
});

test('labels at R + 30 with anchors from the cosine, name 5 above and value 9 below', () => {
  const labels = radarGeometry(axes).labels;
  assert.deepEqual(labels.map((l) => l.anchor), ['middle', 'start', 'start', 'end', 'end']);
  assert.deepEqual(labels[0], {
    x: '170.0', anchor: 'middle', labelY: '30.0', valueY: '44.0',
    label: 'Risque financier', valueText: '100%', color: '#fc8181',
  });
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { backdrop, contrastRatio, over, readColor, requiredRatio } from './contrast.mjs';

const ratio = (fg, bg) => Math.round(contrastRatio(readColor(fg), readColor(bg)) * 100) / 100;

test('contrast ratios of known pairs, whatever the colour syntax', () => {
  const cases = [
    ['#000', '#fff', 21],
    ['rgb(255, 255, 255)', 'rgb(255, 255, 255)', 1],
    ['#fc8181', '#ffffff', 2.44],
    ['#48bb78', 'white', 2.43],
    ['#777777', '#ffffff', 4.48],
    ['color(srgb 0.4667 0.4667 0.4667)', '#fff', 4.48],
    ['oklab(0 0 0)', 'rgb(255 255 255)', 21],
  ];
  for (const [fg, bg, expected] of cases) assert.equal(ratio(fg, bg), expected, `${fg} on ${bg}`);
  assert.equal(readColor('pas une couleur'), null);
});

test('translucent layers are painted over what lies below them', () => {
  const white = readColor('#fff');
  assert.deepEqual(over(readColor('rgba(0, 0, 0, 0.5)'), white), { r: 0.5, g: 0.5, b: 0.5, alpha: 1 });
  assert.deepEqual(over(readColor('#000'), white, 0.25), { r: 0.75, g: 0.75, b: 0.75, alpha: 1 });
  // innermost first: a half-black veil over a transparent card over a white page
  assert.deepEqual(backdrop([readColor('rgba(0,0,0,.5)'), readColor('transparent')], white), { r: 0.5, g: 0.5, b: 0.5, alpha: 1 });
});

test('large text needs 3 to 1, other text 4.5 to 1', () => {
  assert.deepEqual([requiredRatio(24, 400), requiredRatio(19, 700), requiredRatio(19, 600), requiredRatio(14, 700)], [3, 3, 4.5, 4.5]);
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { dragWidths, savedWidths, withWidths } from './column-widths.js';

test('a drag moves one border: the column gains what the next loses, neither below 40 px', () => {
  const start = [120, 200, 90, 60];
  const cases = [
    [0, 100, [220, 100, 90, 60]],
    [1, 100, [120, 250, 40, 60]], // the next column stops at 40
    [1, -500, [120, 40, 250, 60]],
    [2, 0, start],
  ];
  for (const [index, dx, expected] of cases) assert.deepEqual(dragWidths(start, index, dx), expected, `${index} ${dx}`);
});

test('saved widths are per table and used only when they fit the table', () => {
  const text = withWidths(withWidths(null, 'list-ctr', [100.4, 220, 80]), 'list-lit', [50, 60]);
  assert.deepEqual(JSON.parse(text), { 'list-ctr': [100, 220, 80], 'list-lit': [50, 60] });
  assert.deepEqual(savedWidths(text, 'list-ctr', 3), [100, 220, 80]);
  assert.equal(savedWidths(text, 'list-ctr', 4), null);
  assert.equal(savedWidths(text, 'list-soc', 3), null);
  assert.equal(savedWidths('{"list-lit":[10,60]}', 'list-lit', 2), null);
  assert.equal(savedWidths('pas du json', 'list-lit', 2), null);
  assert.deepEqual(JSON.parse(withWidths('[1,2]', 'list-soc', [41])), { 'list-soc': [41] });
});

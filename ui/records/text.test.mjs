import { test } from 'node:test';
import assert from 'node:assert/strict';
import { orDash, orLongDash, textOf } from './text.js';

// A zero or false is a value, not an empty field: an amount of 0 must not show as a dash.
test('only an absent or empty value takes its place\'s empty mark', () => {
  const cases = [
    [undefined, '', '–', '—'], [null, '', '–', '—'], ['', '', '–', '—'],
    [0, '0', '0', '0'], [false, 'false', 'false', 'false'], [' ', ' ', ' ', ' '], ['Paris', 'Paris', 'Paris', 'Paris'],
  ];
  for (const [value, plain, dash, longDash] of cases) {
    assert.deepEqual([textOf(value), orDash(value), orLongDash(value)], [plain, dash, longDash], String(value));
  }
});

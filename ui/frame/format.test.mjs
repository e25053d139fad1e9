import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fmtDate, money } from './format.js';

test('fmtDate shows stored dates day first and leaves other values alone', () => {
  const table = [
    ['', '–'], [undefined, '–'], [null, '–'],
    ['2025-03-07', '07/03/2025'], ['2024-12-31', '31/12/2024'],
    ['31/12/2024', '31/12/2024'], ['bientôt', 'bientôt'], ['2024-12', '2024-12'],
  ];
  for (const [input, shown] of table) assert.equal(fmtDate(input), shown, String(input));
});

// Sums of amounts that could not be read must never show as "NaN €".
test('money writes French amounts and a sum that is no number as 0', () => {
  const table = [[0, '0 €'], [1234.5, '1\u202f234,5 €'], [1.23456, '1,235 €'], [-50, '-50 €'], [NaN, '0 €'], [Infinity, '0 €']];
  for (const [n, shown] of table) assert.equal(money(n), shown, String(n));
});

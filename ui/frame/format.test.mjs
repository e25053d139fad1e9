import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fmtDate } from './format.js';

test('fmtDate shows stored dates day first and leaves other values alone', () => {
  const table = [
    ['', '–'], [undefined, '–'], [null, '–'],
    ['2025-03-07', '07/03/2025'], ['2024-12-31', '31/12/2024'],
    ['31/12/2024', '31/12/2024'], ['bientôt', 'bientôt'], ['2024-12', '2024-12'],
  ];
  for (const [input, shown] of table) assert.equal(fmtDate(input), shown, String(input));
});

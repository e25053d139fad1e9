import { test } from 'node:test';
import assert from 'node:assert/strict';
import { isoOf, isoParts, localIso, monthKey, twoDigits } from './date-text.js';

test('a stored date is a calendar day only when that day exists', () => {
  const cases = [
    ['2026-02-28', { year: 2026, month: 2, day: 28 }], ['2024-02-29', { year: 2024, month: 2, day: 29 }],
    ['2026-12-31', { year: 2026, month: 12, day: 31 }], ['0999-01-01', { year: 999, month: 1, day: 1 }],
    ['2026-02-30', null], ['2025-02-29', null], ['2026-04-31', null], ['2026-13-01', null], ['2026-00-10', null],
    ['2026-01-00', null], ['2026-1-5', null], ['26-01-05', null], [' 2026-01-05', null], ['2026-01-05T10:00', null],
    ['', null], [null, null], [undefined, null],
  ];
  for (const [text, parts] of cases) assert.deepEqual(isoParts(text), parts, String(text));
});

test('dates and month keys are written with their leading zeros', () => {
  assert.deepEqual([twoDigits(0), twoDigits(7), twoDigits(12), twoDigits(123)], ['00', '07', '12', '123']);
  assert.equal(isoOf(2026, 3, 5), '2026-03-05');
  assert.equal(isoOf(987, 11, 30), '0987-11-30');
  assert.equal(monthKey(2026, 1), '2026-01');
  // local calendar day, whatever the hour
  assert.equal(localIso(new Date(2026, 0, 9, 23, 59)), '2026-01-09');
});

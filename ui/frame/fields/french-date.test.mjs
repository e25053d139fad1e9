import { test } from 'node:test';
import assert from 'node:assert/strict';
import { isoToFrench, typedDateChars, typedToIso } from './french-date.js';

test('typed dates: French forms and the stored form are taken, anything else refused', () => {
  const cases = [
    ['05/03/2026', '2026-03-05'], ['5/3/2026', '2026-03-05'], [' 29/02/2028 ', '2028-02-29'], ['31.12.2026', '2026-12-31'],
    ['2026-03-05', '2026-03-05'], ['', ''], ['   ', ''],
    ['29/02/2026', null], ['31/04/2026', null], ['03/05/26', null], ['13/13/2026', null], ['2026-3-5', null], ['demain', null],
  ];
  for (const [typed, expected] of cases) assert.equal(typedToIso(typed), expected, typed);
});

test('stored dates are shown JJ/MM/AAAA; unreadable ones as nothing', () => {
  assert.equal(isoToFrench('2026-03-05'), '05/03/2026');
  assert.equal(isoToFrench('2026-02-30'), '');
  assert.equal(isoToFrench(''), '');
  assert.equal(isoToFrench(undefined), '');
});

test('only digits and separators are kept while typing', () => {
  assert.equal(typedDateChars('1a2/0b3/2026xyz9'), '12/03/2026');
  assert.equal(typedDateChars('05/03/2026 10:00'), '05/03/2026');
});

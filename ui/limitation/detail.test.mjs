import { test } from 'node:test';
import assert from 'node:assert/strict';
import { prescDetail } from './detail.js';

const NOW = new Date(2026, 2, 10, 12, 0);
const line = (detail, label) => detail.lines.find(([l]) => l === label)?.[1];

test('an impossible discovery or opening date reads as empty, never as a reformatted date', () => {
  const cases = [
    // [date_dec, date, discovery line, opening line, reference line]
    ['2025-03-10', '2024-01-15', '10/03/2025', '15/01/2024', '10/03/2025 (découverte)'],
    ['2025-02-30', '2024-01-15', 'Non renseignée', '15/01/2024', '15/01/2024 (ouverture)'],
    ['2025-13-45', '2024-01-15', 'Non renseignée', '15/01/2024', '15/01/2024 (ouverture)'],
    ['', '2024-01-15', 'Non renseignée', '15/01/2024', '15/01/2024 (ouverture)'],
    ['2025-03-10', '2024-02-31', '10/03/2025', '–', '10/03/2025 (découverte)'],
  ];
  for (const [date_dec, date, discovery, opening, reference] of cases) {
    const d = prescDetail({ ref: 'LIT-0001', obj: 'X', date_dec, date }, NOW);
    const seen = [line(d, 'Date de découverte'), line(d, "Date d'ouverture"), line(d, 'Date de référence utilisée')];
    assert.deepEqual(seen, [discovery, opening, reference], `${date_dec} / ${date}`);
  }
  const none = prescDetail({ ref: 'LIT-0002', date_dec: '2025-02-30', date: '2024-99-01' }, NOW);
  assert.equal(line(none, "Date d'ouverture"), '⚠ Non renseignée');
  assert.equal(line(none, 'Date de découverte'), undefined);
});

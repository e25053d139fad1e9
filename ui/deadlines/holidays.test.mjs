import { test } from 'node:test';
import assert from 'node:assert/strict';
import { dayWarning, easterSunday, frenchHolidays, holidayName } from './holidays.js';

test('Easter Sunday over years with Easter in March, in April, and on its earliest and latest dates', () => {
  const cases = [
    [2008, '2008-03-23'], [2016, '2016-03-27'], [2024, '2024-03-31'], [2025, '2025-04-20'],
    [2026, '2026-04-05'], [2027, '2027-03-28'], [2038, '2038-04-25'], [2285, '2285-03-22'], [2000, '2000-04-23'],
  ];
  for (const [year, iso] of cases) assert.equal(easterSunday(year), iso, String(year));
});

test('the eleven public holidays of a leap year with Easter in March (2024)', () => {
  assert.deepEqual([...frenchHolidays(2024)], [
    ['2024-01-01', "Jour de l'an"], ['2024-04-01', 'Lundi de Pâques'], ['2024-05-01', 'Fête du Travail'],
    ['2024-05-08', 'Victoire 1945'], ['2024-05-09', 'Ascension'], ['2024-05-20', 'Lundi de Pentecôte'],
    ['2024-07-14', 'Fête nationale'], ['2024-08-15', 'Assomption'], ['2024-11-01', 'Toussaint'],
    ['2024-11-11', 'Armistice 1918'], ['2024-12-25', 'Noël'],
  ]);
});

test('Easter-based holidays of other years land on the right days', () => {
  const cases = [
    [2025, ['2025-04-21', '2025-05-29', '2025-06-09']],
    [2026, ['2026-04-06', '2026-05-14', '2026-05-25']],
    // Easter on 28 March: Easter Monday still in March, Ascension on 6 May.
    [2027, ['2027-03-29', '2027-05-06', '2027-05-17']],
    // Latest Easter (25 April): Whit Monday on 14 June.
    [2038, ['2038-04-26', '2038-06-03', '2038-06-14']],
  ];
  for (const [year, [monday, ascension, whit]] of cases) {
    assert.equal(holidayName(monday), 'Lundi de Pâques', monday);
    assert.equal(holidayName(ascension), 'Ascension', ascension);
    assert.equal(holidayName(whit), 'Lundi de Pentecôte', whit);
    assert.equal(frenchHolidays(year).size, 11);
  }
});

test('warnings name the holiday first, then Saturday or Sunday; working days and bad dates have none', () => {
  const cases = [
    ['2026-05-14', 'tombe un jour férié (Ascension)'],
    ['2027-05-01', 'tombe un jour férié (Fête du Travail)'], // a Saturday
    ['2024-02-29', null], // Thursday of a leap year
    ['2026-03-14', 'tombe un samedi'],
    ['2026-03-15', 'tombe un dimanche'],
    ['2026-03-16', null],
    ['2026-12-25', 'tombe un jour férié (Noël)'],
    ['31/02/2025', null], ['2025-02-29', null], ['demain', null], ['', null], [undefined, null],
  ];
  for (const [iso, warning] of cases) assert.equal(dayWarning(iso), warning, String(iso));
});

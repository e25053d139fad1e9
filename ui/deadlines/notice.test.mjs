import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  NOTICE_TEXTS, noticeBadge, noticeDate, noticeLines, noticeOf, readNoticePeriod, readNoticePeriodText, readTacitRenewal,
} from './notice.js';

const months = (value) => ({ value, unit: 'mois' });
const days = (value) => ({ value, unit: 'jours' });

test('the notice date counts months on the calendar, keeping the end of month, and days one by one', () => {
  const CASES = [
    // end date, notice, expected notice date
    ['2025-05-31', months(3), '2025-02-28'],
    ['2024-05-31', months(3), '2024-02-29'], // leap year
    ['2024-06-30', months(1), '2024-05-31'], // last day of June: last day of May
    ['2024-04-30', months(2), '2024-02-29'],
    ['2025-03-15', months(1), '2025-02-15'],
    ['2025-03-30', months(1), '2025-02-28'], // 30 March is not a month end: held to February's length
    ['2025-01-31', months(1), '2024-12-31'], // across the year
    ['2026-02-28', months(12), '2025-02-28'],
    ['2025-02-28', months(12), '2024-02-29'], // February's end, a leap year back
    ['2025-12-31', months(120), '2015-12-31'],
    ['2025-03-01', days(1), '2025-02-28'],
    ['2024-03-01', days(1), '2024-02-29'],
    ['2025-12-31', days(90), '2025-10-02'],
    ['2025-06-15', days(0), '2025-06-15'],
    ['2025-06-15', months(0), '2025-06-15'],
  ];
  for (const [fin, noticePeriod, expected] of CASES) {
    assert.equal(noticeDate({ fin, noticePeriod }), expected, `${fin} − ${noticePeriod.value} ${noticePeriod.unit}`);
  }
});

test('no notice date without an end date or a valid period; old records behave as before', () => {
  const NONE = [
    {},
    { fin: '2025-05-31' },
    { fin: '', noticePeriod: months(3) },
    { fin: '2025-02-30', noticePeriod: months(3) },
    { fin: '2025-05-31', noticePeriod: { value: -1, unit: 'mois' } },
    { fin: '2025-05-31', noticePeriod: { value: 3, unit: 'semaines' } },
    { fin: '2025-05-31', noticePeriod: '3 mois' },
  ];
  for (const contract of NONE) assert.equal(noticeOf(contract), null, JSON.stringify(contract));
});

test('a notice longer than the contract still gives its date, with a warning flag', () => {
  assert.deepEqual(noticeOf({ debut: '2025-01-01', fin: '2025-03-31', noticePeriod: months(6) }),
    { date: '2024-09-30', period: months(6), longerThanContract: true });
  assert.equal(noticeOf({ debut: '2024-01-01', fin: '2025-03-31', noticePeriod: months(6) }).longerThanContract, false);
  assert.equal(noticeOf({ fin: '2025-03-31', noticePeriod: months(6) }).longerThanContract, false);
});

test('typed and imported notice periods: bad values get a French message', () => {
  const CASES = [
    [['3', 'mois'], { period: months(3) }],
    [[' 90 ', 'jours'], { period: days(90) }],
    [['', 'mois'], { period: null }],
    [['-2', 'mois'], { error: NOTICE_TEXTS.negative }],
    [['abc', 'jours'], { error: NOTICE_TEXTS.notNumber }],
    [['2.5', 'mois'], { error: NOTICE_TEXTS.notNumber }],
    [['121', 'mois'], { error: NOTICE_TEXTS.tooLong }],
    [['3654', 'jours'], { error: NOTICE_TEXTS.tooLong }],
    [['120', 'mois'], { period: months(120) }],
    [['3', 'ans'], { error: NOTICE_TEXTS.unit }],
  ];
  for (const [[value, unit], expected] of CASES) assert.deepEqual(readNoticePeriod(value, unit), expected, `${value} ${unit}`);
  const TEXTS = [
    ['3 mois', { period: months(3) }], ['1 jour', { period: days(1) }], ['90 Jours', { period: days(90) }],
    ['', { period: null }], ['-1 mois', { error: NOTICE_TEXTS.negative }], ['trois mois', { error: NOTICE_TEXTS.notNumber }],
    ['3', { error: NOTICE_TEXTS.notNumber }], ['11 ans', { error: NOTICE_TEXTS.notNumber }], ['200 mois', { error: NOTICE_TEXTS.tooLong }],
  ];
  for (const [text, expected] of TEXTS) assert.deepEqual(readNoticePeriodText(text), expected, text);
  assert.deepEqual([readTacitRenewal('Oui'), readTacitRenewal('non'), readTacitRenewal(''), readTacitRenewal('peut-être')],
    [{ renewal: true }, { renewal: false }, { renewal: undefined }, { error: NOTICE_TEXTS.renewal }]);
});

test('the register badge and the detail lines: within 30 days only, non-working days named', () => {
  const NOW = new Date(2026, 2, 10, 0, 30); // 10 March 2026, just after midnight
  const badge = (fin, value, unit = 'jours') => noticeBadge({ fin, noticePeriod: { value, unit } }, NOW);
  assert.deepEqual(badge('2026-03-20', 10), { text: "Préavis aujourd'hui", cls: 'jx-crit', title: 'Date limite de dénonciation : 10/03/2026' });
  assert.equal(badge('2026-03-20', 3).text, 'Préavis J-7');
  assert.deepEqual(badge('2026-04-14', 5), { text: 'Préavis J-30', cls: 'jx-warn', title: 'Date limite de dénonciation : 09/04/2026' });
  assert.equal(badge('2026-04-15', 5), null, '31 days away');
  assert.equal(badge('2026-03-20', 11), null, 'past');
  assert.equal(badge('2026-05-01', 1, 'mois').title, 'Date limite de dénonciation : 01/04/2026');
  assert.equal(noticeBadge({ fin: '2026-03-20' }, NOW), null);
  assert.deepEqual(noticeLines({ debut: '2026-01-01', fin: '2026-04-06', tacitRenewal: false, noticePeriod: { value: 6, unit: 'mois' } }), [
    ['Reconduction tacite', 'Non', null],
    ['Préavis', '6 mois', null],
    ['Date limite de dénonciation', '06/10/2025', 'préavis plus long que le contrat'],
  ]);
  assert.deepEqual(noticeLines({ fin: '2026-04-07', noticePeriod: { value: 1, unit: 'jours' } }).at(-1),
    ['Date limite de dénonciation', '06/04/2026', 'tombe un jour férié (Lundi de Pâques)']);
  assert.deepEqual(noticeLines({ ref: 'CTR-0001', fin: '2026-04-07' }), []);
});

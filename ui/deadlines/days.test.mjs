import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { daysUntil, jxBadge, urgencyOf, withinDays } from './days.js';

const daysUrl = new URL('./days.js', import.meta.url).href;

// Calendar arithmetic on date strings, independent of the module under test.
function shift(iso, days) {
  const [y, m, d] = iso.split('-').map(Number);
  return new Date(Date.UTC(y, m - 1, d + days)).toISOString().slice(0, 10);
}

const RELATIVE = [
  // offset from today, badge text, badge class (the day count is the offset)
  [-400, 'EXPIRÉ', 'jx-exp'],
  [-1, 'EXPIRÉ', 'jx-exp'],
  [0, "Aujourd'hui", 'jx-crit'],
  [1, 'J-1', 'jx-crit'],
  [7, 'J-7', 'jx-crit'],
  [8, 'J-8', 'jx-warn'],
  [30, 'J-30', 'jx-warn'],
  [31, 'J-31', 'jx-ok'],
  [366, 'J-366', 'jx-ok'],
];
const NO_COUNT = ['', null, 'bientôt', '2026-02-30', '2026-13-01', '31/12/2024', '2026-3-5'];

// Local wall-clock moments taken as "now": early and late in the day, and on
// the days the clocks change in the zones probed (a skipped 00:30 in
// São Paulo on 2018-11-04 still falls on that date).
const NOWS = [
  [2026, 3, 10, 0, 30], [2026, 3, 10, 23, 30],
  [2026, 3, 28, 23, 59], [2026, 3, 29, 0, 30], [2026, 3, 29, 3, 30],
  [2026, 10, 25, 0, 30], [2026, 10, 25, 23, 30],
  [2026, 3, 8, 1, 30], [2026, 3, 8, 23, 30],
  [2018, 11, 4, 0, 30], [2019, 2, 16, 23, 30],
  [2024, 2, 29, 12, 0], [2025, 12, 31, 23, 59],
];
const ZONES = ['Europe/Paris', 'Pacific/Kiritimati', 'America/Sao_Paulo', 'America/New_York', 'Pacific/Pago_Pago', 'UTC'];

const pad = (n) => String(n).padStart(2, '0');
const cases = NOWS.map(([y, mo, d, h, mi]) => {
  const today = `${y}-${pad(mo)}-${pad(d)}`;
  return { now: [y, mo, d, h, mi], inputs: [...RELATIVE.map(([off]) => shift(today, off)), ...NO_COUNT] };
});
const expected = cases.map(() => [
  ...RELATIVE.map(([off, text, cls]) => [off, `<span class="jx ${cls}">${text}</span>`]),
  ...NO_COUNT.map(() => [null, '']),
]);

// Evaluates every case in a node process whose local time zone is `tz`,
// with "now" built from the local wall clock of that zone.
function runInZone(tz) {
  const script = `
    import { daysUntil, jxBadge } from ${JSON.stringify(daysUrl)};
    const cases = JSON.parse(process.argv[1]);
    console.log(JSON.stringify(cases.map(({ now: [y, mo, d, h, mi], inputs }) => {
      const now = new Date(y, mo - 1, d, h, mi);
      return inputs.map((s) => [daysUntil(s, now), jxBadge(s, now)]);
    })));`;
  const out = execFileSync(process.execPath, ['--input-type=module', '-e', script, JSON.stringify(cases)], {
    env: { ...process.env, TZ: tz }, encoding: 'utf8',
  });
  return JSON.parse(out);
}

test('day count and badge are the same at any hour, in any time zone and across DST changes', () => {
  for (const tz of ZONES) assert.deepEqual(runInZone(tz), expected, tz);
});

test('a window of N days includes both ends and never a past or unreadable date', () => {
  const now = new Date(2026, 2, 10, 10, 0);
  const table = [['2026-03-10', true], ['2026-03-17', true], ['2026-03-18', false], ['2026-03-09', false], ['', false], ['x', false]];
  for (const [date, inside] of table) assert.equal(withinDays(date, 7, now), inside, date);
});

test('today is read from the clock when not given', (t) => {
  t.mock.timers.enable({ apis: ['Date'], now: new Date(2026, 2, 10, 23, 59) });
  assert.equal(daysUntil('2026-03-13'), 3);
  assert.equal(jxBadge('2026-03-08'), '<span class="jx jx-exp">EXPIRÉ</span>');
});

test('a date is urgent up to 7 days away, near up to 30, far beyond', () => {
  const cases = [[null, null], [undefined, null], [-3, 'urgent'], [0, 'urgent'], [7, 'urgent'], [8, 'near'], [30, 'near'], [31, 'far'], [400, 'far']];
  for (const [days, urgency] of cases) assert.equal(urgencyOf(days), urgency, String(days));
});

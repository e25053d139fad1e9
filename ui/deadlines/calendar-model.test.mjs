import { test } from 'node:test';
import assert from 'node:assert/strict';
import { calendarView, dayPopover, monthGrid, stepMonth, upcomingItems } from './calendar-model.js';
import { calendarItems, chipLabel, fullLabel } from './calendar-items.js';
import { dayCounter } from './days.js';

const NOW = new Date(2025, 2, 3, 0, 30); // Monday 3 March 2025

test('month grid: leading and trailing blanks, day count, today, holidays', () => {
  const cases = [
    // year, month (0-11), leading, days, trailing
    [2025, 8, 0, 30, 5], // September 2025 starts on a Monday
    [2025, 5, 6, 30, 6], // June 2025 starts on a Sunday
    [2024, 1, 3, 29, 3], // February of a leap year
    [2025, 1, 5, 28, 2],
  ];
  for (const [year, month, leading, days, trailing] of cases) {
    const g = monthGrid(year, month, [], NOW);
    assert.deepEqual([g.leading, g.days.length, g.trailing], [leading, days, trailing], `${year}-${month + 1}`);
    assert.equal((g.leading + g.days.length + g.trailing) % 7, 0);
  }
  const march = monthGrid(2025, 2, [], NOW);
  assert.equal(march.title, 'Mars 2025');
  assert.deepEqual(march.days.filter((d) => d.today).map((d) => d.iso), ['2025-03-03']);
  assert.equal(monthGrid(2025, 4, [], NOW).days[28].holiday, 'Ascension');
});

test('navigation wraps years both ways', () => {
  assert.deepEqual(stepMonth(2025, 0, -1), { year: 2024, month: 11 });
  assert.deepEqual(stepMonth(2024, 11, 1), { year: 2025, month: 0 });
});

const DB = {
  ctr: [
    { ref: 'CTR-0001', titre: 'Contrat-cadre de fourniture de béton armé', fin: '2025-03-10' },
    { ref: 'CTR-0002', titre: 'Bail', fin: '31/02/2025' },
    { ref: 'CTR-0003', titre: 'NDA', fin: '2025-03-02' },
  ],
  lit: [
    { ref: 'LIT-0001', obj: 'Rupture brutale des relations commerciales', aud: '2025-03-10', events: [
      { date: '2025-03-10', type: 'Audience' }, { date: '2025-03-10', type: 'Expertise' }, { date: '2025-03-10', type: 'Jugement' }, { date: '', type: 'Autre' },
    ] },
    { ref: 'LIT-0002', obj: 'Vices', aud: 'demain', events: [{ date: '2025-03-03', type: 'Mise en demeure' }] },
    null,
  ],
};

test('items of a day: chips, "+N autres", accent, labels', () => {
  const view = calendarView(DB, 2025, 2, NOW);
  const day = view.grid.days[9]; // 10 March
  assert.equal(day.items.length, 5);
  assert.deepEqual(day.chips.map(chipLabel), ['Contrat-cadre de fourn', 'Audience LIT-0001', 'Audience LIT-0001']);
  assert.equal(day.more, 2);
  assert.equal(day.accent, 'lit');
  assert.equal(fullLabel(day.items[0]), 'Contrat-cadre de fourniture de béton armé (CTR-0001)');
  assert.equal(fullLabel(day.items[3]), 'Expertise — Rupture brutale des relations commerciales (LIT-0001)');
  // contract end plus a procedural event: information colour; alone a procedure: gold
  const items = calendarItems({ ctr: [{ titre: 'A', fin: '2025-03-12' }], lit: [{ events: [{ date: '2025-03-12', type: 'Appel' }, { date: '2025-03-13', type: 'Appel' }] }] }, dayCounter(NOW));
  const g = monthGrid(2025, 2, items, NOW);
  assert.deepEqual([g.days[11].accent, g.days[12].accent], ['ctr', 'proc']);
});

test('running list: from today, duplicates by date and label dropped, month headings across years, 15 at most', () => {
  const view = calendarView(DB, 2025, 2, NOW);
  assert.deepEqual(view.upcoming.map((u) => [u.date, u.label, u.days]), [
    ['2025-03-03', 'Mise en demeure LIT-0002', 0],
    ['2025-03-10', 'Contrat-cadre de fourniture de béton armé', 7],
    ['2025-03-10', 'Audience LIT-0001', 7],
    ['2025-03-10', 'Expertise LIT-0001', 7],
    ['2025-03-10', 'Jugement LIT-0001', 7],
  ]);
  const many = { ctr: Array.from({ length: 40 }, (_, i) => ({ titre: `C${i}`, fin: `${2025 + Math.floor(i / 12)}-${String((i % 12) + 1).padStart(2, '0')}-15` })) };
  const days = dayCounter(NOW);
  const up = upcomingItems(many, days);
  assert.equal(up.length, 15);
  assert.equal(up[0].item.date, '2025-03-15');
  assert.equal(up[14].item.date, '2026-05-15');
});

test('day popover rows: contracts, then hearings, then events; actions follow the rows', () => {
  const day = calendarView(DB, 2025, 2, NOW).grid.days[9];
  const pop = dayPopover(day.iso, day.items);
  assert.equal(pop.title, 'lundi 10 mars 2025');
  assert.deepEqual(pop.rows, [
    ['Date', 'lundi 10 mars 2025', 'c-gold'],
    ['Contrat', 'Contrat-cadre de fourniture ', 'c-blue'],
    ['Audience', 'LIT-0001 — Rupture brutale des ', 'c-red'],
    ['Audience', 'LIT-0001 — Rupture brutale des ', 'c-red'],
    ['Expertise', 'LIT-0001 — Rupture brutale des ', 'c-warn'],
    ['Jugement', 'LIT-0001 — Rupture brutale des ', 'c-warn'],
  ]);
  assert.deepEqual([pop.dispute, pop.contracts], [{ index: 0, ref: 'LIT-0001' }, true]);
  assert.deepEqual(dayPopover('2025-03-11', []), { title: 'mardi 11 mars 2025', rows: [['Aucun événement', '—']], dispute: null, contracts: false });
  const hearingOnly = calendarView({ lit: [{ ref: 'LIT-7', obj: 'X', aud: '2025-03-20' }] }, 2025, 2, NOW).grid.days[19];
  assert.deepEqual(dayPopover(hearingOnly.iso, hearingOnly.items).dispute, { index: 0, ref: 'LIT-7' });
});

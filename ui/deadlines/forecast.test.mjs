import { test } from 'node:test';
import assert from 'node:assert/strict';
import { deadlineTimeline, forecastBars, forecastTiles, hearingRows, renewalRows } from './forecast.js';

const NOW = new Date(2025, 10, 12, 9, 0); // 12 November 2025
const at = (days) => new Date(Date.UTC(2025, 10, 12 + days)).toISOString().slice(0, 10);

test('tiles count contract ends of any status and dispute events by window', () => {
  const db = {
    ctr: [
      { fin: at(-1), stat: 'En cours' }, { fin: '2022-01-01', stat: 'Résilié' }, { fin: at(0), stat: 'Résilié' },
      { fin: at(30) }, { fin: at(31) }, { fin: at(90) }, { fin: at(91) }, { fin: '31/02/2025' }, {},
    ],
    lit: [{ events: [{ date: at(0), type: 'Jugement' }, { date: at(90), type: 'Audience' }, { date: at(91) }, { date: at(-2) }, { date: 'demain' }] }, { events: null }],
  };
  assert.deepEqual(forecastTiles(db, NOW).map((t) => [t.label, t.value]), [
    ['Contrats expirés', 2], ['Échéances 30j', 2], ['Échéances 90j', 4], ['Audiences 90j', 2],
  ]);
});

test('bars: six months from November cross the year; heights and colours follow the busiest month', () => {
  const db = { ctr: [{ fin: '2025-11-01' }, { fin: '2025-11-30' }, { fin: '2026-01-15' }, { fin: '2026-05-01' }, { fin: '2025-10-31' }, { fin: '2026-03-31' }, { fin: '2026-03-01' }, { fin: '2026-02-10' }, { fin: '2026-02-11' }, { fin: '2026-02-12' }, { fin: '2026-02-13' }] };
  const { any, bars } = forecastBars(db, 6, NOW);
  assert.equal(any, true);
  assert.deepEqual(bars.map((b) => `${b.short} ${b.yy}`), ['nov. 25', 'déc. 25', 'janv. 26', 'févr. 26', 'mars 26', 'avr. 26']);
  assert.deepEqual(bars.map((b) => b.count), [2, 0, 1, 4, 2, 0]);
  assert.deepEqual(bars.map((b) => b.tone), ['mid', 'none', 'low', 'high', 'mid', 'none']);
  assert.deepEqual(bars.map((b) => b.height), [65, 3, 32.5, 130, 65, 3]);
  assert.equal(bars[0].current, true);
  assert.equal(bars[3].tip, 'février 2026 : 4 échéance(s)');
  assert.equal(forecastBars(db, 24, NOW).bars.length, 24);
  const few = forecastBars({ ctr: [{ fin: '2025-12-01' }] }, 12, NOW).bars;
  assert.equal(few[1].height, 130);
  assert.deepEqual(forecastBars({ ctr: [{ fin: '' }, { fin: 'demain' }] }, 6, NOW).any, false);
});

test('renewals: every dated contract by end date, twelve at most, "Expiré" from today backwards', () => {
  const db = { ctr: [{ titre: 'Loin', fin: at(200) }, { titre: 'Vieux', fin: '2022-03-01', stat: 'Expiré' }, { titre: 'Aujourd’hui', fin: at(0) }, { titre: 'Bientôt', fin: at(100) }, { titre: 'Sans date' }] };
  assert.deepEqual(renewalRows(db, NOW).map((r) => [r.record.titre, r.text, r.tone]), [
    ['Vieux', 'Expiré', 'r'], ['Aujourd’hui', 'Expiré', 'r'], ['Bientôt', '100 j', 'o'], ['Loin', '200 j', 'g'],
  ]);
  const many = { ctr: Array.from({ length: 20 }, (_, i) => ({ fin: at(i) })) };
  assert.equal(renewalRows(many, NOW).length, 12);
});

test('dispute dates: next hearing and earliest coming event per dispute, one row per date', () => {
  const db = { lit: [
    { ref: 'LIT-1', aud: at(10), events: [{ date: at(5), type: 'Expertise' }, { date: at(3), type: 'Jugement' }, { date: at(-1), type: 'Appel' }] },
    { ref: 'LIT-2', aud: at(4), events: [{ date: at(4), type: 'Audience' }] },
    { ref: 'LIT-3', aud: 'demain', events: [{ date: '2025-02-30' }] },
  ] };
  assert.deepEqual(hearingRows(db, NOW).map((r) => [r.record.ref, r.date, r.type, r.days]), [
    ['LIT-1', at(3), 'Jugement', 3], ['LIT-2', at(4), 'Audience', 4], ['LIT-1', at(10), 'Audience', 10],
  ]);
});

test('timeline: all contract ends and coming events (not next hearings), countdowns and warnings', () => {
  const db = {
    ctr: [{ titre: 'Ancien', fin: '2022-11-12' }, { titre: 'Demain', fin: at(1) }],
    lit: [{ ref: 'LIT-1', aud: at(2), events: [{ date: at(0), type: 'Audience' }, { date: at(40), type: 'Jugement' }, { date: at(-3), type: 'Appel' }] }],
  };
  assert.deepEqual(deadlineTimeline(db, NOW).map((i) => [i.label, i.countdown.text, i.countdown.tone, i.warning]), [
    ['Ancien', 'Expiré', 'r', 'tombe un samedi'],
    ['LIT-1 — Audience', "Aujourd'hui", 'o', null],
    ['Demain', 'J-1', 'o', null],
    ['LIT-1 — Jugement', 'J-40', 'g', null],
  ]);
});

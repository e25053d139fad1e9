import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  timelineLayout, baseWidth, orderEvents, legendTypes, badgeTexts, tooltipTexts,
  eventCountText, tooltipPosition, zoomIn, zoomOut, nodeVertical, typeColor,
} from './timeline-geometry.js';

const NOW = new Date(2025, 5, 15, 23, 30); // late evening: the hour must not matter
const close = (actual, expected, what) => assert.ok(Math.abs(actual - expected) < 1e-6, `${what}: ${actual} vs ${expected}`);
const ev = (date, type = 'Audience', more = {}) => ({ date, type, desc: '', ...more });

test('order: dated by date, then undated and unreadable dates in stored order', () => {
  const events = [ev(''), ev('2024-05-02'), ev('bientot'), ev('2023-01-10'), ev('2024-05-02', 'Jugement')];
  assert.deepEqual(orderEvents(events, NOW).map((e) => e.index), [3, 1, 4, 0, 2]);
});

test('one dated event: no year marks, node at x = 100; an undated second event at 260', () => {
  const one = timelineLayout([ev('2025-03-01')], NOW);
  assert.equal(one.yearMarks.length, 0);
  assert.equal(one.nodes[0].x, 100);
  close(one.width, 423.4 * 3 + 200, 'default span of 365 days widened to 423.4');

  const two = timelineLayout([ev(''), ev('2025-03-01')], NOW);
  assert.deepEqual(two.nodes.map((n) => [n.index, n.x, n.above]), [[1, 100, true], [0, 260, false]]);
  assert.equal(badgeTexts(two.nodes[1].event).date, '—');
});

test('two events on the same day: range of 29.2 days each side, both nodes at mid-width', () => {
  const l = timelineLayout([ev('2025-03-01'), ev('2025-03-01', 'Jugement')], NOW);
  close(l.range.days, 58.4, 'range');
  assert.equal(l.width, 900);
  for (const n of l.nodes) close(n.x, 450, 'x');
  assert.deepEqual(l.nodes.map((n) => n.above), [true, false]);
  assert.deepEqual(l.yearMarks.map((m) => [m.year, m.x]), [[2025, 100]]); // 1 January lies before the range
});

test('three events over ten years: 3 px per day, a year mark on each 1 January', () => {
  const l = timelineLayout([ev('2025-01-01'), ev('2015-01-01'), ev('2020-06-15')], NOW);
  const span = 3653; // 2015-01-01 to 2025-01-01
  close(l.range.days, span * 1.16, 'range');
  close(l.width, span * 1.16 * 3 + 200, 'width');
  assert.deepEqual(l.yearMarks.map((m) => m.year), [2014, 2015, 2016, 2017, 2018, 2019, 2020, 2021, 2022, 2023, 2024, 2025]);
  assert.equal(l.yearMarks[0].x, 100);
  close(l.yearMarks[1].x, l.nodes[0].x, '2015 mark on the 2015-01-01 node');
  close(l.yearMarks[11].x, l.nodes[2].x, '2025 mark on the 2025-01-01 node');
  close(l.yearMarks[7].x - l.yearMarks[6].x, 366 * 3, 'leap year 2020 is 366 days wide');
  close(l.nodes[0].x, 100 + 0.08 * span * 3, 'first node after the 8 % margin');
});

test('width rule: the largest of spread days, 160 per event, and 900', () => {
  for (const [n, days, expected] of [
    [2, 58.4, 900],
    [10, 34.8, 1800],
    [3, 4237.48, 4237.48 * 3 + 200],
    [0, 423.4, 1470.2],
  ]) close(baseWidth(n, days), expected, `${n} events over ${days} days`);
});

test('zoom steps from 1, bounded to 0.4..4, scale width and rank positions', () => {
  const presses = (fn, count, z = 1) => Array.from({ length: count }).reduce((acc) => fn(acc), z);
  assert.equal(presses(zoomIn, 3), 2.05);
  assert.equal(presses(zoomIn, 8), 3.8);
  assert.equal(presses(zoomIn, 9), 4);
  assert.equal(presses(zoomIn, 12), 4);
  assert.equal(presses(zoomOut, 1), 0.65);
  assert.equal(presses(zoomOut, 2), 0.4);
  assert.equal(presses(zoomOut, 5), 0.4);
  assert.equal(zoomOut(presses(zoomIn, 9)), 3.65);

  const l = timelineLayout([ev(''), ev(''), ev('')], NOW, 2.05);
  close(l.width, (423.4 * 3 + 200) * 2.05, 'width');
  assert.deepEqual(l.nodes.map((n) => n.x), [100, 428, 756]);
});

test('node vertical parts: dot on the axis, 64 px stem, badge beyond it', () => {
  assert.deepEqual(nodeVertical(true), { dotCy: 163, stemTop: 92, stemBottom: 156, badgeBottom: 92 });
  assert.deepEqual(nodeVertical(false), { dotCy: 177, stemTop: 184, stemBottom: 248, badgeTop: 248 });
});

test('badge, tooltip, legend and count texts', () => {
  const pdf = { id: 'pj-1', name: 'a.pdf', size: 1, data: 'data:application/pdf;base64,', date: '2025-01-01' };
  const long = 'x'.repeat(300);
  const l = timelineLayout([ev('', 'Audience', { attachments: [pdf, pdf] }), ev('2025-01-02', 'Huissier', { desc: long })], NOW);
  assert.deepEqual(badgeTexts(l.nodes[1].event), { date: '—', desc: '', attachments: '2 PJ' });
  assert.deepEqual(badgeTexts(l.nodes[0].event), { date: '02/01/2025', desc: `${'x'.repeat(40)}…`, attachments: '' });
  assert.deepEqual(tooltipTexts({ desc: long, pj: 'Piece 3' }), { date: 'N/A', pj: 'Piece 3', desc: `${'x'.repeat(250)}…` });
  assert.deepEqual(legendTypes(l.nodes), [{ type: 'Huissier', color: '#fbd38d' }, { type: 'Audience', color: '#f6ad55' }]);
  assert.equal(typeColor('Arrêt'), '#a0aec0');
  assert.equal(typeColor('constructor'), '#a0aec0');
  assert.equal(eventCountText(1), '1 evt · glisser pour scroller');
  assert.equal(eventCountText(12), '12 evts · glisser pour scroller');
});

test('tooltip placement flips left only when it would pass the window edge', () => {
  for (const [x, expectedLeft] of [[600, 616], [689, 705], [690, 390]]) {
    assert.deepEqual(tooltipPosition(x, 200, 1000), { left: expectedLeft, top: 190 }, String(x));
  }
});

test('dates far from today: plausible ones keep the geometry, typos sit at the edges, marked doubtful', () => {
  const plausible = [ev('2024-01-10'), ev('2025-03-01')];
  const reference = timelineLayout(plausible, NOW);
  const cases = [
    // [typo date, edge]
    ['2202-03-01', 'right'], ['9999-12-31', 'right'], ['0203-03-01', 'left'], ['0999-01-01', 'left'],
  ];
  for (const [date, edge] of cases) {
    const l = timelineLayout([...plausible, ev(date)], NOW);
    assert.equal(l.width, baseWidth(3, reference.range.days), date);
    assert.deepEqual(l.range, reference.range, date);
    assert.deepEqual(l.yearMarks, reference.yearMarks, date);
    const typo = l.nodes.find((n) => n.event.date === date);
    assert.equal(typo.doubtful, true, date);
    assert.equal(typo.x, edge === 'right' ? l.width - 100 : 100, date);
    assert.deepEqual(l.nodes.filter((n) => n !== typo).map((n) => n.doubtful), [false, false]);
  }
});

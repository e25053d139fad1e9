// A notice date is a deadline of its own kind wherever deadlines are shown.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import ICAL from 'ical.js';
import { dashAlerts } from '../dashboard/alerts.js';
import { calendarView, dayPopover } from './calendar-model.js';
import { deadlineTimeline } from './forecast.js';
import { buildCalendar } from './icalendar.js';

const NOW = new Date(2026, 2, 10, 23, 30); // 10 March 2026, late evening
const DB = {
  ctr: [
    // Ends 30 June: 3 months' notice gives 31 March (a Tuesday), 21 days away.
    { ref: 'CTR-0001', titre: 'Bail Lyon', stat: 'En cours', fin: '2026-06-30', tacitRenewal: true, noticePeriod: { value: 3, unit: 'mois' } },
    // 15 days' notice before 20 March: 5 March, already past.
    { ref: 'CTR-0002', titre: 'Maintenance', stat: 'En cours', fin: '2026-03-20', noticePeriod: { value: 15, unit: 'jours' } },
    // Notice date 5 April 2026, Easter Monday is the 6th: a Sunday.
    { ref: 'CTR-0003', titre: 'Licence', stat: 'Résilié', fin: '2026-05-05', noticePeriod: { value: 30, unit: 'jours' } },
    { ref: 'CTR-0004', titre: 'Ancien', stat: 'En cours', fin: '2026-03-31' },
  ],
  lit: [],
};

test('the calendar shows notice dates as their own kind, with their popover row', () => {
  const { grid, upcoming } = calendarView(DB, 2026, 2, NOW);
  const march31 = grid.days.find((d) => d.iso === '2026-03-31');
  assert.deepEqual(march31.items.map((i) => [i.kind, i.record.ref]), [['preavis', 'CTR-0001'], ['ctr', 'CTR-0004']]);
  assert.equal(march31.accent, 'preavis');
  assert.equal(grid.days.find((d) => d.iso === '2026-03-05').items[0].kind, 'preavis');
  assert.deepEqual(upcoming.map((u) => u.label).slice(0, 3), ['Maintenance', 'Dénonciation : Bail Lyon', 'Ancien']);
  const pop = dayPopover('2026-03-31', march31.items);
  assert.deepEqual(pop.rows.slice(1), [['Contrat', 'Ancien', 'c-blue'], ['Dénonciation', 'Bail Lyon', 'c-warn']]);
  assert.equal(pop.contracts, true);
  assert.equal(pop.dispute, null);
});

test('the alerts count running contracts whose notice date is within 30 days', () => {
  const a = dashAlerts(DB, NOW);
  const notices = a.list.filter((row) => row.lead.includes('dénonciation'));
  assert.deepEqual(notices.map((r) => [r.tone, r.strong, r.tail]), [['y', 'Bail Lyon', ' — 31/03/2026']]);
  assert.equal(a.banner.some((b) => b.lead === 'Préavis '), false, 'three weeks away is not in the day banner');
  const soon = dashAlerts({ ctr: [{ ...DB.ctr[0], fin: '2026-06-14' }] }, NOW); // notice 14 March, a Saturday
  assert.deepEqual(soon.banner.map((b) => `${b.lead}${b.strong}${b.tail}`), ['Préavis CTR-0001 — Bail Lyon : dénonciation dans 4 jours']);
  assert.equal(soon.list[0].tone, 'r');
  assert.equal(soon.list[0].warning, 'tombe un samedi');
});

test('the forecast timeline and the .ics export carry notice dates with their warning', () => {
  const timeline = deadlineTimeline(DB, NOW).filter((i) => i.kind === 'preavis');
  assert.deepEqual(timeline.map((i) => [i.date, i.label, i.warning]), [
    ['2026-03-05', 'Dénonciation : Maintenance', null],
    ['2026-03-31', 'Dénonciation : Bail Lyon', null],
    ['2026-04-05', 'Dénonciation : Licence', 'tombe un dimanche'],
  ]);
  const events = new ICAL.Component(ICAL.parse(buildCalendar(DB, { profileId: 'p1', now: NOW }).text))
    .getAllSubcomponents('vevent').map((v) => new ICAL.Event(v)).filter((e) => e.uid.includes('preavis'));
  assert.deepEqual(events.map((e) => [e.summary, e.startDate.toString()]), [
    ['Date limite de dénonciation : Bail Lyon', '2026-03-31'],
    ['Date limite de dénonciation : Maintenance', '2026-03-05'],
    ['Date limite de dénonciation : Licence', '2026-04-05'],
  ]);
  assert.match(events[0].description, /Préavis : 3 mois\nReconduction tacite/);
  assert.match(events[2].description, /Attention : tombe un dimanche/);
});

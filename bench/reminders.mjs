// The cost of the day's reminders and digest on the large profile (10 000 contracts,
// 10 000 disputes with 8 events each), in node: what the window computes at a profile's
// opening and at each reminder time. Prints figures; asserts nothing.
//   node bench/reminders.mjs
import { performance } from 'node:perf_hooks';
import { fillProfile } from './deadline-profile.mjs';
import { dueReminders, reminderNotices } from '../ui/deadlines/reminders.js';
import { digestRows } from '../ui/deadlines/digest.js';

globalThis.window = { DB: { soc: [], ctr: [], lit: [], cons: [] } };
fillProfile();
const db = globalThis.window.DB;
// a third of the contracts with a notice period, as a legal department's would
db.ctr.forEach((c, i) => { if (i % 3 === 0) c.noticePeriod = { value: 1 + (i % 6), unit: i % 2 ? 'mois' : 'jours' }; });
const now = new Date();
now.setHours(9, 0, 0, 0);

function time(label, runs, fn) {
  const took = [];
  let result;
  for (let i = 0; i < runs; i += 1) {
    const start = performance.now();
    result = fn();
    took.push(performance.now() - start);
  }
  took.sort((a, b) => a - b);
  console.log(`${label}: first ${took.length === 1 ? took[0].toFixed(1) : '—'} ms, median ${took[Math.floor(runs / 2)].toFixed(1)} ms, max ${took.at(-1).toFixed(1)} ms (${runs} runs)`);
  return result;
}

const cold = time('due reminders, first computation (limitation periods not yet kept)', 1, () => dueReminders(db, {}, new Set(), now));
const due = time('due reminders', 20, () => dueReminders(db, {}, new Set(), now));
const shownAll = new Set(due.map((r) => r.key));
time('due reminders, all already shown', 20, () => dueReminders(db, {}, shownAll, now));
time('notifications for them', 20, () => reminderNotices(due));
const rows = time("day's digest rows", 20, () => digestRows(db, now));
console.log(`profile: ${db.ctr.length} contracts, ${db.lit.length} disputes, ${db.lit.reduce((n, l) => n + l.events.length, 0)} events; `
  + `${cold.length} reminders due, ${rows.length} digest rows; load average ${(await import('node:os')).loadavg().map((l) => l.toFixed(2)).join(' ')}`);

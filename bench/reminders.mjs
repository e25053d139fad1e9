// The cost of the day's reminders and digest on the large profile (10 000 contracts,
// 10 000 disputes with 8 events each). First in node: the computation alone. Then in
// headless Chromium, the window's own pass (computed, claimed from a stand-in host,
// shown) as it runs at a profile's opening: its total time, the longest main-thread
// task meanwhile (Long Tasks API, which reports only tasks over 50 ms; wall-clock, so
// a loaded machine stretches them: the page left alone gives the floor) and the
// median of later passes. Prints figures with the load average; asserts nothing.
//   node bench/reminders.mjs
import { loadavg } from 'node:os';
import { performance } from 'node:perf_hooks';
import { fillProfile } from './deadline-profile.mjs';
import { openBenchApp, median } from './bench-app.mjs';
import { installFakeHost } from '../ui/testing/stand-ins/fake-host.mjs';
import { dueReminders, reminderNotices } from '../ui/deadlines/reminders.js';
import { digestRows } from '../ui/deadlines/digest.js';

const LATER_PASSES = 9;
const load = () => `load ${loadavg()[0].toFixed(1)}`;

// A third of the contracts with a notice period, as a legal department's would.
function withNotices(db) {
  db.ctr.forEach((c, i) => { if (i % 3 === 0) c.noticePeriod = { value: 1 + (i % 6), unit: i % 2 ? 'mois' : 'jours' }; });
}

function time(label, runs, fn) {
  const took = [];
  let result;
  for (let i = 0; i < runs; i += 1) {
    const start = performance.now();
    result = fn();
    took.push(performance.now() - start);
  }
  took.sort((a, b) => a - b);
  console.log(`${label}: ${runs === 1 ? `${took[0].toFixed(1)} ms` : `median ${took[Math.floor(runs / 2)].toFixed(1)} ms, max ${took.at(-1).toFixed(1)} ms (${runs} runs)`} [${load()}]`);
  return result;
}

console.log('node, the computation alone:');
globalThis.window = { DB: { soc: [], ctr: [], lit: [], cons: [] } };
fillProfile();
const db = globalThis.window.DB;
withNotices(db);
const now = new Date();
now.setHours(9, 0, 0, 0);
const cold = time('  due reminders, first computation', 1, () => dueReminders(db, {}, new Set(), now));
const due = time('  due reminders', 20, () => dueReminders(db, {}, new Set(), now));
const shownAll = new Set(due.map((r) => r.key));
time('  due reminders, all already shown', 20, () => dueReminders(db, {}, shownAll, now));
time('  notifications for them', 20, () => reminderNotices(due));
const rows = time("  day's digest rows", 20, () => digestRows(db, now));
console.log(`  profile: ${db.ctr.length} contracts, ${db.lit.length} disputes, ${db.lit.reduce((n, l) => n + l.events.length, 0)} events; `
  + `${cold.length} reminders due, ${rows.length} digest rows`);

// Runs in the page: one pass of the window's reminders, timed to its end, with the
// long tasks that ran meanwhile.
function timePass() {
  return new Promise((resolve, reject) => {
    const tasks = [];
    const observer = new PerformanceObserver((list) => tasks.push(...list.getEntries()));
    observer.observe({ type: 'longtask' });
    let start;
    // from a task of the page's own, as the window's timers start it (the evaluation
    // that runs this is not a task the page counts)
    setTimeout(() => {
      start = performance.now();
      window.__bench.showDueReminders().then(finish, reject);
    }, 0);
    function finish(notices) {
      const total = performance.now() - start;
      // a long task's entry comes after the task: give the last one time to arrive
      setTimeout(() => {
        tasks.push(...observer.takeRecords());
        observer.disconnect();
        const during = tasks.filter((t) => t.startTime + t.duration >= start);
        resolve({ total, longest: Math.max(0, ...during.map((t) => t.duration)), long: during.length, shown: notices.length });
      }, 200);
    }
  });
}

// Runs in the page: the long tasks of `ms` milliseconds without a pass. On a loaded
// machine the page's own tasks stretch too: this is the floor a pass's figure stands on.
function idleTasks(ms) {
  return new Promise((resolve) => {
    const tasks = [];
    const observer = new PerformanceObserver((list) => tasks.push(...list.getEntries()));
    observer.observe({ type: 'longtask' });
    setTimeout(() => {
      tasks.push(...observer.takeRecords());
      observer.disconnect();
      resolve({ longest: Math.max(0, ...tasks.map((t) => t.duration)), long: tasks.length });
    }, ms);
  });
}

const { app, page } = await openBenchApp('reminders', {
  entry: "import { showDueReminders } from './deadlines/reminder-runner.js'; window.__bench = { showDueReminders };",
  // the real clock: the stand-in clock's performance.now is not the long tasks' time line
  now: null,
  prepare: installFakeHost,
});
try {
  // the pass of the profile's opening (still empty) ends in an idle moment: fill after it
  await page.evaluate(() => new Promise((resolve) => requestIdleCallback(() => requestIdleCallback(resolve))));
  await page.evaluate(fillProfile);
  await page.evaluate(`(${withNotices})(window.DB)`);
  // the reminders' time of day already passed, whatever the hour of the run
  await page.evaluate(() => localStorage.setItem('lx-reminders', JSON.stringify({ time: '00:00' })));
  await page.waitForTimeout(500);
  console.log('Chromium, the window\'s pass (profile: 10000 contracts, 10000 disputes × 8 events):');
  const longest = (r) => (r.long ? `${r.longest.toFixed(0)} ms (${r.long} tasks over 50 ms)` : 'no task over 50 ms');
  const first = await page.evaluate(timePass);
  console.log(`  first pass: total ${first.total.toFixed(0)} ms [${load()}]; longest task ${longest(first)} [${load()}]; ${first.shown} notification(s)`);
  const idle = await page.evaluate(idleTasks, first.total);
  console.log(`  the page left alone as long: longest task ${longest(idle)} [${load()}]`);
  const later = [];
  for (let i = 0; i < LATER_PASSES; i += 1) later.push(await page.evaluate(timePass));
  const worst = later.reduce((a, b) => (b.longest > a.longest ? b : a));
  console.log(`  later passes: median ${median(later.map((r) => r.total)).toFixed(0)} ms [${load()}]; longest task ${longest(worst)} [${load()}] (${LATER_PASSES} passes)`);
  if (app.errors.length) console.log('page errors:', app.errors.map(String));
} finally {
  await app.close();
}

// Times the drawings of the dashboard, of one calendar month and of the forecast
// in headless Chromium with a large profile: 2,000 companies, 10,000 contracts and
// 10,000 disputes with 8 procedural events each, dates spread over six years
// around today, a few of them unreadable. Also times building the .ics export.
// Prints the main thread's CPU time per drawing and the wall-clock times.
// Run: node bench/deadline-pages.mjs (after npm install in ui/)
import { openBenchApp } from './bench-app.mjs';
import { fillProfile, timeDrawing } from './deadline-profile.mjs';

const ROUNDS = 15;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (values) => `median ${median(values).toFixed(1).padStart(6)} ms, worst ${Math.max(...values).toFixed(1).padStart(6)} ms`;

const { app, page } = await openBenchApp('deadlines', {
  entry: "import { DB } from './records/index.js'; import { buildCalendar } from './deadlines/icalendar.js'; window.__bench = { db: () => DB, buildCalendar };",
  now: '2026-03-10T10:00:00',
});
try {
  await page.evaluate(fillProfile);
  // CPU time of the page's main thread (Chromium's own counter): on a shared,
  // loaded machine the wall clock also counts the time other processes ran.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const threadTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime').value * 1000;
  console.log('profile: 2000 companies, 10000 contracts, 10000 disputes × 8 events');
  for (const key of ['dashboard', 'calendrier', 'previsionnel']) {
    await page.evaluate((k) => goPage(k), key);
    await page.waitForSelector(`#page-${key}.active`);
    await page.waitForTimeout(300);
    const runs = [];
    for (let i = 0; i < ROUNDS; i += 1) {
      const before = await threadTime();
      const run = await page.evaluate(timeDrawing, key);
      runs.push({ ...run, cpu: (await threadTime()) - before });
    }
    console.log(`${key.padEnd(12)} main-thread CPU ${ms(runs.map((r) => r.cpu))} | wall: script ${ms(runs.map((r) => r.script))}, painted ${ms(runs.map((r) => r.painted))}`);
  }
  const icsBefore = await threadTime();
  const ics = await page.evaluate(() => {
    const start = performance.now();
    const { text, count } = window.__bench.buildCalendar(window.__bench.db(), { profileId: 'p1', now: new Date() });
    return { ms: performance.now() - start, count, bytes: text.length };
  });
  const icsCpu = (await threadTime()) - icsBefore;
  console.log(`.ics export: ${ics.count} events, ${(ics.bytes / 1e6).toFixed(1)} M characters built: main-thread CPU ${icsCpu.toFixed(0)} ms, wall ${ics.ms.toFixed(0)} ms`);
  if (app.errors.length) console.log('page errors:', app.errors.map(String));
} finally {
  await app.close();
}

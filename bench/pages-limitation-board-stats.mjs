// Times the drawing of the limitation page, the disputes board and the
// statistics page in headless Chromium with 10,000 disputes (events, history
// and attachment items included) and 2,000 contracts, and keystrokes in the
// limitation page's search box: from the call to the next painted frame, as
// elapsed time and as the main thread's own CPU time (Chromium's ThreadTime),
// which a busy machine does not inflate.
// Run: node bench/pages-limitation-board-stats.mjs (after npm install in ui/)
import { COUNT, fillDisputes, keystroke, median, openBenchApp } from './bench-app.mjs';

// Runs in the page: statuses, levels, fees, discovery dates and forced rules of every kind.
function varyRecords() {
  const STATS = ['Actif', 'En appel', 'Transactionnel', 'Clôturé – gagné', 'Cloture - perdu', 'Expertise', 'Cloture - transactionnel'];
  const TYPES = ['Fourniture', 'Prestation de services', 'Distribution', 'Bail commercial', 'NDA', 'Partenariat', 'Cession', 'Maintenance'];
  const RULES = ['', '', '', 'Civil', 'GarantieDecennale', 'ViceCache'];
  window.__bench.lits().forEach((r, i) => {
    r.stat = STATS[i % STATS.length];
    r.honoraires = i % 3 ? String(1000 + ((i * 37) % 50000)) : '';
    r.date_dec = i % 4 === 0 ? `2025-0${1 + (i % 9)}-0${1 + (i % 9)}` : '';
    r.type_presc = RULES[i % RULES.length];
  });
  const ctrs = window.__bench.ctrs();
  for (let i = 0; i < 2000; i += 1) {
    ctrs.push({ ref: `CTR-${String(i + 1).padStart(4, '0')}`, titre: `Contrat ${i}`, type: TYPES[i % TYPES.length], stat: ['En cours', 'Expiré', 'Expire', 'Résilié'][i % 4], val: String(i * 100) });
  }
}

// Runs in the page: one drawing through the page table, timed to the frame after it.
function timedDraw(key) {
  return new Promise((resolve) => {
    const start = performance.now();
    window.__bench.drawPage(key);
    const drawn = performance.now() - start;
    requestAnimationFrame(() => setTimeout(() => resolve({ drawn, painted: performance.now() - start }), 0));
  });
}

const RUNS = 7;
const PAGES = [['prescription', 'limitation page', 150], ['kanban', 'board', 150], ['stats', 'statistics page', 100]];
const KEYS = ['v', 'vi', 'vic', 'vice', 'vice ', 'vice c', 'vice ca', 'lyon', 'lit-0042', 'qzx', 'ref', ''];
const ms = (n) => `${n.toFixed(1).padStart(6)} ms`;

const { app, page } = await openBenchApp('pages');
const cdp = await page.context().newCDPSession(page);
await cdp.send('Performance.enable');
const threadTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime').value * 1000;
// Runs `fn` in the page and adds the main thread's CPU time it took (`cpu`).
async function measured(fn, arg) {
  const before = await threadTime();
  const result = await page.evaluate(fn, arg);
  return { ...result, cpu: (await threadTime()) - before };
}
try {
  let start = Date.now();
  await page.evaluate(fillDisputes, COUNT);
  await page.evaluate(varyRecords);
  console.log(`${COUNT} disputes and 2000 contracts built, search text prepared, in ${Date.now() - start} ms`);
  for (const [key, name, target] of PAGES) {
    start = Date.now();
    await page.evaluate((k) => goPage(k), key);
    await page.waitForTimeout(400); // the router draws 80 ms after the switch; the arcs animate for 400 ms
    const runs = [];
    for (let n = 0; n < RUNS; n += 1) runs.push(await measured(timedDraw, key));
    console.log(`${name.padEnd(16)} (target ${target} ms): first showing ${Date.now() - start} ms including the switch; one drawing median: ` +
      `script ${ms(median(runs.map((r) => r.drawn)))}, to paint ${ms(median(runs.map((r) => r.painted)))} elapsed, main-thread CPU ${ms(median(runs.map((r) => r.cpu)))}`);
  }
  await page.evaluate(() => goPage('prescription'));
  await page.waitForTimeout(400);
  const results = [];
  for (const key of KEYS) results.push({ key, ...(await measured(keystroke, { id: 'presc-search', text: key })) });
  for (const { key, handled, painted, cpu } of results) console.log(`  search ${JSON.stringify(key).padEnd(12)} handler ${ms(handled)}  painted ${ms(painted)}  main-thread CPU ${ms(cpu)}`);
  console.log(`limitation search keystroke (target 50 ms): median handler ${ms(median(results.map((r) => r.handled)))}, painted ${ms(median(results.map((r) => r.painted)))}, ` +
    `main-thread CPU ${ms(median(results.map((r) => r.cpu)))}; worst painted ${ms(Math.max(...results.map((r) => r.painted)))}`);
  console.log(`load average while measuring: ${(await import('node:os')).loadavg().map((n) => n.toFixed(1)).join(' ')} on ${(await import('node:os')).cpus().length} cores`);
  if (app.errors.length) console.log('page errors:', app.errors.map(String));
} finally {
  await app.close();
}

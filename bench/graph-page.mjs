// The relationship graph of 2,000 nodes (1,000 companies, 500 contracts, 500 disputes) in
// headless Chromium: from the start of its drawing (the page's own 200 ms wait over) to
// the first frame painted with it, wall time, and the main thread's CPU time of that
// stretch by kind (script, style, layout, paint) from Chromium's trace.
// Figures only. Run: node bench/graph-page.mjs
import { loadavg } from 'node:os';
import { median, openBenchApp } from './bench-app.mjs';
import { realisticDb } from '../ui/testing/record-sets/realistic-records.mjs';

const ROUNDS = 7;
const { db } = realisticDb({ soc: 1000, ctr: 500, lit: 500, today: new Date().toISOString().slice(0, 10) });

// Runs in the page: one drawing of the graph, to the frame painted after it.
function drawOnce() {
  return new Promise((resolve) => {
    const start = performance.now();
    window.buildGraph();
    const built = performance.now() - start;
    requestAnimationFrame(() => setTimeout(() => resolve({ built, painted: performance.now() - start, nodes: document.querySelectorAll('.graph-node').length }), 0));
  });
}

// Main-thread CPU time (ms) of the traced events, by the kind of work.
const KINDS = { FunctionCall: 'script', EvaluateScript: 'script', UpdateLayoutTree: 'style', Layout: 'layout', Paint: 'paint', PrePaint: 'paint', Layerize: 'paint' };
function cpuByKind(events) {
  const sums = {};
  for (const e of events) {
    const kind = KINDS[e.name];
    if (e.ph === 'X' && kind && e.tdur) sums[kind] = (sums[kind] ?? 0) + e.tdur / 1000;
  }
  return sums;
}

const { app, page } = await openBenchApp('graph', { entry: '' });
try {
  await page.evaluate((records) => { for (const kind of ['soc', 'ctr', 'lit']) window.DB[kind].splice(0, Infinity, ...records[kind]); }, db);
  await page.evaluate(() => goPage('graphe'));
  await page.waitForSelector('.graph-node', { timeout: 120000 });
  const cdp = await page.context().newCDPSession(page);
  const runs = [];
  for (let n = 0; n < ROUNDS; n++) {
    const events = [];
    const collect = (e) => events.push(...e.value);
    cdp.on('Tracing.dataCollected', collect);
    const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
    await cdp.send('Tracing.start', { categories: 'devtools.timeline', transferMode: 'ReportEvents' });
    const run = await page.evaluate(drawOnce);
    await cdp.send('Tracing.end');
    await complete;
    cdp.off('Tracing.dataCollected', collect);
    runs.push({ ...run, cpu: cpuByKind(events) });
    await page.waitForTimeout(500);
  }
  const kinds = ['script', 'style', 'layout', 'paint'].map((k) => `${k} ${median(runs.map((r) => r.cpu[k] ?? 0)).toFixed(0)} ms`).join(', ');
  console.log(`Graph of ${runs[0].nodes} nodes in Chromium (load ${loadavg().map((x) => x.toFixed(1)).join(' ')} on a shared 2-core machine), median of ${ROUNDS}: ` +
    `drawing ${median(runs.map((r) => r.built)).toFixed(0)} ms, first frame painted ${median(runs.map((r) => r.painted)).toFixed(0)} ms ` +
    `(best ${Math.min(...runs.map((r) => r.painted)).toFixed(0)}); main-thread CPU: ${kinds}`);
  if (app.errors.length) console.log('page errors:', app.errors.map(String));
} finally {
  await app.close();
}

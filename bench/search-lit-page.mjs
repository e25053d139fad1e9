// Times keystrokes in the disputes search box (`search-lit`) of the real page in
// headless Chromium, with 10,000 disputes carrying events, history and attached
// files: from the input event to the next painted frame.
// Run: node bench/search-lit-page.mjs (after npm install in ui/)
import { COUNT, fillDisputes, keystroke, median, openBenchApp } from './bench-app.mjs';

const KEYS = ['t', 'tr', 'tri', 'trib', 'tribu', 'tribun', 'tribuna', 'tribunal', 'tribunal ', 'tribunal l', 'tribunal ly',
  'tribunal lyo', 'tribunal lyon', 'tribunal lyo', 'tribunal ly', 'q', 'qz', 'qzx', 'lit-0042', 'jvber', ''];

const { app, page } = await openBenchApp('litiges');
try {
  let start = Date.now();
  await page.evaluate(fillDisputes, COUNT);
  console.log(`${COUNT} disputes built and their search text prepared in ${Date.now() - start} ms`);
  start = Date.now();
  await page.evaluate(() => goPage('litiges'));
  await page.waitForFunction(() => document.querySelector('#list-lit tr.lit-row'), null, { timeout: 120000 });
  console.log(`first drawing of the page: ${Date.now() - start} ms`);

  // where the main thread's time went over all the keystrokes, from Chromium's own counters
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const counters = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await counters();
  const results = [];
  for (const key of KEYS) results.push({ key, ...(await page.evaluate(keystroke, { id: 'search-lit', text: key, count: '#list-lit tr.lit-row' })) });
  const after = await counters();
  for (const { key, handled, painted, rows } of results) {
    console.log(`  ${JSON.stringify(key).padEnd(16)} ${String(rows).padStart(4)} rows drawn  handler ${handled.toFixed(1).padStart(6)} ms  painted ${painted.toFixed(1).padStart(6)} ms`);
  }
  console.log(`per keystroke: handler median ${median(results.map((r) => r.handled)).toFixed(1)} ms, worst ${Math.max(...results.map((r) => r.handled)).toFixed(1)} ms; ` +
    `painted median ${median(results.map((r) => r.painted)).toFixed(1)} ms, worst ${Math.max(...results.map((r) => r.painted)).toFixed(1)} ms`);
  const share = (name) => `${(((after[name] - before[name]) * 1000) / KEYS.length).toFixed(1)} ms`;
  console.log(`main thread per keystroke: script ${share('ScriptDuration')}, style ${share('RecalcStyleDuration')}, layout ${share('LayoutDuration')}`);
  if (app.errors.length) console.log('page errors:', app.errors.map(String));
} finally {
  await app.close();
}

// Times the drawings of the dashboard, of one calendar month and of the forecast
// in headless Chromium with a large profile: 2,000 companies, 10,000 contracts and
// 10,000 disputes with 8 procedural events each, dates spread over six years
// around today, a few of them unreadable. Also times building the .ics export.
// Prints the main thread's CPU time per drawing and the wall-clock times.
// Run: node bench/deadline-pages.mjs (after npm install in ui/)
import { benchDocument } from './bench-document.mjs';
import { openApp } from '../ui/e2e/harness.mjs';

const ROUNDS = 15;

// Runs in the page: the records are made there rather than sent over the wire.
function fillProfile() {
  let seed = 7;
  const random = () => ((seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0) / 4294967296);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const date = () => {
    if (random() < 0.01) return pick(['', '31/02/2025', 'demain', '2025-02-30']);
    const d = new Date(Date.UTC(2023, 0, 1 + Math.floor(random() * 6 * 365)));
    return d.toISOString().slice(0, 10);
  };
  const db = window.__bench.db();
  for (let i = 0; i < 2000; i += 1) db.soc.push({ ref: `SOC-${i + 1}`, nom: `Société ${i}`, forme: pick(['SAS', 'SARL', 'SA', 'GIE']), stat: 'Active', tags: [] });
  for (let i = 0; i < 10000; i += 1) {
    db.ctr.push({
      ref: `CTR-${String(i + 1).padStart(4, '0')}`, titre: `Contrat de ${pick(['fourniture', 'prestation', 'distribution', 'bail'])} n° ${i}`,
      type: pick(['Fourniture', 'Prestation de services', 'Distribution', 'Bail commercial', 'NDA', 'Partenariat', 'Cession']),
      partie: `Partenaire ${i % 300}`, soc: `SOC-${(i % 2000) + 1}`, debut: date(), fin: date(), val: String(Math.floor(random() * 500000)),
      stat: pick(['En cours', 'En cours', 'Expiré', 'Résilié', 'En négociation']), tags: [],
    });
  }
  for (let i = 0; i < 10000; i += 1) {
    db.lit.push({
      ref: `LIT-${String(i + 1).padStart(4, '0')}`, obj: `Litige commercial n° ${i}`, adv: `Adversaire ${i % 500}`, jur: 'Tribunal de commerce de Paris',
      risque: String(Math.floor(random() * 300000)), honoraires: String(Math.floor(random() * 20000)), niv: pick(['Faible', 'Modere', 'Eleve', 'Critique']),
      stat: pick(['Actif', 'En appel', 'Transactionnel', 'Clôturé – gagné', 'Clôturé – perdu']), date: date(), aud: random() < 0.3 ? date() : '',
      events: Array.from({ length: 8 }, () => ({ date: date(), type: pick(['Assignation', 'Audience', 'Jugement', 'Appel', 'Expertise']), desc: 'Étape de procédure' })),
      checklist: i % 10 ? [] : [{ task: 'Conclusions', phase: 'Procédure', done: false }], tags: [],
    });
  }
}

// Runs in the page: one drawing, timed to the end of the script and to the next painted frame.
function timeDrawing(key) {
  return new Promise((resolve) => {
    const start = performance.now();
    window.drawPage(key);
    const script = performance.now() - start;
    requestAnimationFrame(() => setTimeout(() => resolve({ script, painted: performance.now() - start }), 0));
  });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (values) => `median ${median(values).toFixed(1).padStart(6)} ms, worst ${Math.max(...values).toFixed(1).padStart(6)} ms`;

const app = await openApp({ now: '2026-03-10T10:00:00' });
try {
  const { page } = app;
  const url = new URL('bench-deadlines.html', app.url).href;
  const html = await benchDocument("import { DB } from './records/index.js'; import { buildCalendar } from './deadlines/icalendar.js'; window.__bench = { db: () => DB, buildCalendar };");
  await page.route(url, (route) => route.fulfill({ contentType: 'text/html; charset=utf-8', body: html }));
  await page.goto(url);
  await page.waitForFunction(() => window._pfActive);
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

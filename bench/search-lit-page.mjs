// Times keystrokes in the disputes search box (`search-lit`) of the real page in
// headless Chromium, with 10,000 disputes carrying events, history and attached
// files: from the input event to the next painted frame.
// Run: node bench/search-lit-page.mjs (after npm install in ui/)
import { benchDocument } from './bench-document.mjs';
import { openApp } from '../ui/e2e/harness.mjs';

const COUNT = 10000;

// Runs in the page: 10,000 disputes built there (a few hundred MB would not cross the wire quickly).
function fillDisputes(count) {
  const WORDS = ['assignation', 'audience', 'jugement', 'appel', 'expertise', 'transaction', 'fournisseur', 'contrat',
    'résiliation', 'préjudice', 'société', 'tribunal', 'commerce', 'Paris', 'Lyon', 'créance', 'pénalités', 'retard',
    'livraison', 'conformité', 'garantie', 'vice', 'caché', 'salarié', 'licenciement'];
  let seed = 42;
  const random = () => ((seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0) / 4294967296);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const words = (n) => Array.from({ length: n }, () => pick(WORDS)).join(' ');
  const bytes = new Uint8Array(3000);
  const attachment = (n) => {
    crypto.getRandomValues(bytes);
    return { id: `pj-${1736500000000 + n}-${n.toString(36).padStart(6, '0')}`, name: `piece-${n}.pdf`, size: 3000,
      data: `data:application/pdf;base64,${btoa(String.fromCharCode(...bytes))}`, date: '2025-01-10' };
  };
  const lits = window.__bench.lits();
  for (let i = 0; i < count; i += 1) {
    lits.push({
      ref: `LIT-${String(i + 1).padStart(4, '0')}`, obj: words(4), adv: `Société ${pick(WORDS)}`,
      jur: `Tribunal de commerce de ${pick(['Paris', 'Lyon', 'Nanterre'])}`, rg: `RG ${20000 + i}`,
      risque: String(Math.floor(random() * 200000)), honoraires: '', niv: pick(['Faible', 'Modere', 'Eleve', 'Critique']),
      date: `2024-0${1 + (i % 9)}-1${i % 9}`, date_dec: '', type_presc: '', stat: pick(['Actif', 'En appel', 'Clôturé – gagné']),
      ctr: '', avocat: 'Me Durand, cabinet Lefort', avocat_contact: 'durand@lefort.fr', aud: i % 5 ? '' : '2026-04-02',
      notes: words(25), tags: ['urgent', `client ${i % 7}`],
      events: Array.from({ length: 8 }, (_, k) => ({ date: `2024-05-0${1 + k}`, type: pick(['Audience', 'Jugement', 'Assignation']),
        desc: words(12), docs: [{ nom: 'Conclusions', url: '' }], attachments: k < 2 ? [attachment(i * 10 + k)] : [] })),
      hist: Array.from({ length: 30 }, (_, k) => ({ date: `12/03/2025 10:${String(k).padStart(2, '0')}`, txt: 'Fiche consultee', type: 'info' })),
      attachments: [attachment(i * 10 + 9)],
    });
  }
  window.__bench.warmSearch(lits);
}

// Runs in the page: one keystroke, timed from the input event to the frame after it.
function keystroke(text) {
  const box = document.getElementById('search-lit');
  return new Promise((resolve) => {
    const start = performance.now();
    box.value = text;
    box.dispatchEvent(new Event('input', { bubbles: true }));
    const handled = performance.now() - start;
    requestAnimationFrame(() => setTimeout(() => resolve({
      handled, painted: performance.now() - start, rows: document.querySelectorAll('#list-lit tr.lit-row').length, // drawn so far; more come on scrolling
    }), 0));
  });
}

const KEYS = ['t', 'tr', 'tri', 'trib', 'tribu', 'tribun', 'tribuna', 'tribunal', 'tribunal ', 'tribunal l', 'tribunal ly',
  'tribunal lyo', 'tribunal lyon', 'tribunal lyo', 'tribunal ly', 'q', 'qz', 'qzx', 'lit-0042', 'jvber', ''];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const app = await openApp({ now: '2026-03-10T10:00:00' });
try {
  const { page } = app;
  const url = new URL('bench-litiges.html', app.url).href;
  const html = await benchDocument("import { DB } from './records/index.js'; import { warmSearch } from './matters/search-index.js'; window.__bench = { lits: () => DB.lit, warmSearch };");
  await page.route(url, (route) => route.fulfill({ contentType: 'text/html; charset=utf-8', body: html }));
  await page.goto(url);
  await page.waitForFunction(() => window._pfActive);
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
  for (const key of KEYS) results.push({ key, ...(await page.evaluate(keystroke, key)) });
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

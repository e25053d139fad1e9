// Opening a register from the dashboard, from the click on its navigation entry to the
// frame painted with its first real row (the router's own delays, 110 + 80 ms, included),
// and keystrokes in the search box of each register that has one (consultations have
// none) to their painted frame; on realistic
// profiles of 250 contracts / 250 disputes and 10,000 / 10,000, in headless Chromium
// and in the real window (WebKitGTK through WebKitWebDriver, under Xvfb).
// Figures only. Run after tools/build: node bench/register-open.mjs [chromium|window]
// LEXIVO_BINARY picks the window (default build/host/shell/lexivo).
import { loadavg } from 'node:os';
import { fileURLToPath } from 'node:url';
import { keystroke, median, openBenchApp } from './bench-app.mjs';
import { startXvfb } from './xvfb.mjs';
import { startDriver, waitFor } from '../host/shell/tests/webdriver.mjs';
import { realisticDb } from '../ui/testing/record-sets/realistic-records.mjs';

const ROUNDS = 7;
const REGISTERS = [['societes', 'list-soc'], ['contrats', 'list-ctr'], ['litiges', 'list-lit'], ['consultations', 'list-cons']];
const PROFILES = [{ soc: 30, ctr: 250, lit: 250, cons: 60 }, { soc: 400, ctr: 10000, lit: 10000, cons: 1000 }];
// Each search box typed into letter by letter, then a text matching nothing, a reference, and emptied.
const typing = (word, ...rest) => [...[...word].map((_, n) => word.slice(0, n + 1)), 'q', 'qz', ...rest, ''];
const SEARCHES = [
  { key: 'societes', name: 'companies', id: 'search-soc', rows: '#list-soc tr.reg-row', keys: typing('logistique', 'soc-12') },
  { key: 'contrats', name: 'contracts', id: 'search-ctr', rows: '#list-ctr tr.reg-row', keys: typing('prestation', 'ctr-0042') },
  { key: 'litiges', name: 'disputes', id: 'search-lit', rows: '#list-lit tr.lit-row', keys: typing('tribunal lyon', 'lit-0042') },
];
const binary = process.env.LEXIVO_BINARY || fileURLToPath(new URL('../build/host/shell/lexivo', import.meta.url));
const load = () => `load ${loadavg().map((x) => x.toFixed(1)).join(' ')} on a shared 2-core machine`;
const figures = (values) => `median ${median(values).toFixed(0).padStart(4)} ms, best ${Math.min(...values).toFixed(0).padStart(4)}, worst ${Math.max(...values).toFixed(0).padStart(4)}`;

function profile({ soc, ctr, lit, cons }) {
  const { db } = realisticDb({ soc, ctr, lit, today: new Date().toISOString().slice(0, 10) });
  for (let i = 0; i < cons; i++) {
    db.cons.push({ ref: `CONS-${String(i + 1).padStart(4, '0')}`, obj: `Avis sur la clause de non-concurrence n° ${i}`, dem: ['Direction achats', 'DRH', 'Direction générale'][i % 3],
      prio: ['Haute', 'Normale', 'Basse'][i % 3], date: '2026-02-10', stat: ['En cours', 'Terminée'][i % 2], tags: i % 4 ? [] : ['rh'] });
  }
  return db;
}

// Runs in the page: the records in place of the profile's (kept in memory only).
function replaceRecords(db) {
  for (const kind of ['soc', 'ctr', 'lit', 'cons']) window.DB[kind].splice(0, Infinity, ...db[kind]);
  return true;
}

// Runs in the page: a click on the register's navigation entry, to the frame painted
// after its table body first holds a real row.
function openRegister(key, bodyId) {
  return new Promise((resolve) => {
    const body = document.getElementById(bodyId);
    const start = performance.now();
    document.querySelector(`.nav-item[data-page="${key}"]`).click();
    const seen = new MutationObserver(() => {
      const first = body.firstElementChild;
      if (!first || first.classList.contains('sk-row')) return;
      seen.disconnect();
      const drawn = performance.now() - start;
      requestAnimationFrame(() => setTimeout(() => resolve({ drawn, painted: performance.now() - start }), 0));
    });
    seen.observe(body, { childList: true });
  });
}

// The harness of each browser: run(fn, ...args) resolves with what fn's promise gives.
async function measure(name, run, pause) {
  for (const size of PROFILES) {
    await run(replaceRecords, profile(size));
    console.log(`${name}, ${size.ctr} contracts / ${size.lit} disputes / ${size.soc} companies / ${size.cons} consultations (${load()}):`);
    for (const [key, bodyId] of REGISTERS) {
      const runs = [];
      for (let n = 0; n < ROUNDS; n++) {
        await run(() => { goPage('dashboard'); return true; });
        await pause(1200);
        runs.push(await run(openRegister, key, bodyId));
      }
      console.log(`  ${key.padEnd(14)} click to first row painted ${figures(runs.map((r) => r.painted))} (drawn ${median(runs.map((r) => r.drawn)).toFixed(0)} ms)`);
    }
    for (const search of SEARCHES) {
      await run((key) => { goPage(key); return true; }, search.key);
      await pause(1200);
      const keys = [];
      for (const text of search.keys) keys.push(await run(keystroke, { id: search.id, text, count: search.rows }));
      console.log(`  ${`${search.name} search`.padEnd(19)} ${search.keys.length} keystrokes: handler ${figures(keys.map((k) => k.handled))}; painted ${figures(keys.map((k) => k.painted))}`);
    }
  }
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const which = process.argv[2];

if (!which || which === 'chromium') {
  const { app, page } = await openBenchApp('registers', { entry: '' });
  try {
    await measure('Chromium', (fn, ...args) => page.evaluate(`(${fn})(...${JSON.stringify(args)})`), pause);
    if (app.errors.length) console.log('page errors:', app.errors.map(String));
  } finally {
    await app.close();
  }
}

if (!which || which === 'window') {
  const xvfb = await startXvfb();
  const driver = await startDriver({ binary, scriptTimeout: 300000 });
  try {
    const page = await driver.open();
    await waitFor(() => page.run("return document.getElementById('sbp-av')?.textContent !== '?';"), 'the profile');
    await measure('real window', (fn, ...args) => page.runAsync(`return (${fn})(...args);`, ...args), pause);
  } finally {
    await driver.stop();
    xvfb?.kill();
  }
}

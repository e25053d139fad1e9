// Saving and loading a department-sized profile in Chromium (the browser path:
// IndexedDB records store). Prints, for each profile:
//   - per edit (one contract's status changed, then persist()): the longest time the
//     page was blocked and the time until the save is durable (4 edits);
//   - the first save (whole profile into the store) and the activation at start of
//     the app on that profile;
//   - opening a dispute page.
// Profiles: 10 000 disputes (events, history) + 10 000 contracts (about 29 MB of
// text, no PDF); 2 000 records + three 10 Mo PDFs.
// Run: cd ui && npm run build && node ../bench/storage-browser.mjs
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { openApp } from '../ui/testing/harness.mjs';

const ui = join(dirname(fileURLToPath(import.meta.url)), '..', 'ui');
const { build } = await import(pathToFileURL(createRequire(join(ui, 'package.json')).resolve('esbuild')).href);
const records = (await build({ entryPoints: [join(ui, 'records', 'index.js')], bundle: true, write: false, format: 'iife', globalName: 'LXR' }))
  .outputFiles[0].text;

// Runs in the page: fills LXR.DB with the profile described by `spec`.
function fill(spec) {
  let seed = 7;
  const random = () => ((seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0) / 4294967296);
  const WORDS = ['assignation', 'audience', 'jugement', 'appel', 'expertise', 'transaction', 'fournisseur', 'contrat',
    'résiliation', 'préjudice', 'société', 'tribunal', 'commerce', 'Paris', 'Lyon', 'créance', 'pénalités', 'retard'];
  const words = (n) => Array.from({ length: n }, () => WORDS[Math.floor(random() * WORDS.length)]).join(' ');
  const db = LXR.DB;
  for (let i = 0; i < spec.disputes; i += 1) {
    db.lit.push({
      ref: LXR.nextRef('lit'), obj: words(5), adv: `Société ${words(1)}`, jur: 'Tribunal de commerce de Paris', rg: `RG ${20000 + i}`,
      risque: String(Math.floor(random() * 200000)), niv: 'Eleve', date: '2024-03-12', stat: 'Actif', avocat: 'Me Durand, cabinet Lefort',
      notes: words(20), tags: ['urgent', `client ${i % 7}`],
      events: Array.from({ length: spec.events }, (_, k) => ({ date: `2024-05-${String(1 + k).padStart(2, '0')}`, type: 'Audience', desc: words(10), docs: [] })),
      hist: Array.from({ length: spec.hist }, (_, k) => ({ date: `12/03/2025 10:${String(k).padStart(2, '0')}`, txt: 'Fiche consultee', type: 'info' })),
    });
  }
  for (let i = 0; i < spec.contracts; i += 1) {
    db.ctr.push({ ref: LXR.nextRef('ctr'), titre: words(4), partie: `Société ${words(1)}`, soc: '', type: 'Prestation de services',
      debut: '2024-01-01', fin: '2027-12-31', val: String(Math.floor(random() * 500000)), stat: 'En cours', notes: words(25) });
  }
  for (let i = 0; i < spec.pdfs; i += 1) {
    const body = btoa(String.fromCharCode(...Array.from({ length: 3 * 1024 }, () => Math.floor(random() * 256))));
    const data = `data:application/pdf;base64,${body.repeat(Math.floor((10 * 1024 * 1024) / (3 * 1024)))}`;
    db.lit[i].attachments = [{ id: `pj-1736500000000-pdf00${i}`, name: `piece-${i}.pdf`, size: 10 * 1024 * 1024, data, date: '2025-01-10' }];
  }
  return JSON.stringify(db).length;
}

// Runs in the page: `count` edits, each one contract's status then persist().
async function edits(count) {
  const out = [];
  for (let i = 0; i < count; i += 1) {
    const longest = [];
    const observer = new PerformanceObserver((list) => { for (const e of list.getEntries()) longest.push(e.duration); });
    observer.observe({ type: 'longtask' });
    await new Promise((resolve) => setTimeout(resolve, 300));
    const start = performance.now();
    LXR.DB.ctr[100 + i].stat = i % 2 ? 'En cours' : 'Résilié';
    const saved = LXR.persist();
    const sync = performance.now() - start;
    const ok = await saved;
    const durable = performance.now() - start;
    await new Promise((resolve) => setTimeout(resolve, 50));
    observer.disconnect();
    out.push({ ok, sync, durable, block: Math.max(sync, ...longest) });
  }
  return out;
}

const f = (ms) => `${ms.toFixed(0)} ms`;

async function profile(label, spec) {
  const app = await openApp();
  try {
    const { page } = app;
    const url = new URL('records-bench.html', app.url).href;
    await page.route(url, (route) => route.fulfill({
      contentType: 'text/html; charset=utf-8',
      body: `<!DOCTYPE html><meta charset="utf-8"><body><script>${records}
LXR.configureRecords({ notify: (m) => console.log('notify', m), pageOnDisplay: () => 'page-contrats' });</script></body>`,
    }));
    page.on('console', (m) => { if (m.text().startsWith('notify')) console.log(`  ${m.text()}`); });
    await page.goto(url);
    await page.evaluate(() => localStorage.clear());
    await page.evaluate(() => LXR.pfInit());
    const chars = await page.evaluate(fill, spec);
    const first = await page.evaluate(async () => {
      const start = performance.now();
      const ok = await LXR.persist();
      return { ok, ms: performance.now() - start };
    });
    console.log(`${label}: ${(chars / 1e6).toFixed(1)} M characters of records (old single text)`);
    console.log(`  first save into the store: ${f(first.ms)} (${first.ok ? 'stored' : 'FAILED'})`);
    for (const [i, e] of (await page.evaluate(edits, 4)).entries()) {
      console.log(`  edit ${i + 1}: page blocked at most ${f(e.block)} (persist() call ${e.sync.toFixed(1)} ms), durable after ${f(e.durable)}${e.ok ? '' : ' FAILED'}`);
    }
    const unchanged = await page.evaluate(async () => {
      const start = performance.now();
      await LXR.persist();
      return performance.now() - start;
    });
    console.log(`  save with nothing changed: ${f(unchanged)} (nothing written)`);
    const load = await page.evaluate(async () => {
      const start = performance.now();
      await LXR.pfActivate(LXR._pfActive);
      return { ms: performance.now() - start, lit: LXR.DB.lit.length, ctr: LXR.DB.ctr.length };
    });
    console.log(`  records layer activation (load from the store): ${f(load.ms)} (${load.lit} disputes, ${load.ctr} contracts)`);

    // The app itself on that profile: activation at start, then a dispute page.
    // The page's clock is the harness's fixed one, which runs on across navigations: the
    // start is timed here, from the moment the navigation is asked for.
    await page.addInitScript(() => {
      window.__shown = false;
      new MutationObserver(() => {
        if (!window.__shown && window._pfActive && document.getElementById('sbp-name')?.textContent) window.__shown = true;
      }).observe(document, { childList: true, subtree: true, characterData: true });
    });
    for (let run = 1; run <= 2; run += 1) {
      const asked = performance.now();
      await page.goto(app.url, { timeout: 300000 });
      await page.waitForFunction(() => window.__shown, null, { timeout: 300000, polling: 5 });
      console.log(`  app start ${run}: profile shown ${f(performance.now() - asked)} after the navigation was asked for`);
    }
    const opening = await page.evaluate(async () => {
      const longest = [];
      const observer = new PerformanceObserver((list) => { for (const e of list.getEntries()) longest.push(e.duration); });
      observer.observe({ type: 'longtask' });
      openTimeline(0);
      await new Promise((resolve) => setTimeout(resolve, 3000));
      const start = performance.now();
      openTimeline(1);
      const ms = performance.now() - start;
      await new Promise((resolve) => setTimeout(resolve, 300));
      observer.disconnect();
      return { ms, longest: Math.max(0, ...longest) };
    });
    console.log(`  dispute page opening: ${f(opening.ms)} (longest task around it ${f(opening.longest)})`);
  } finally {
    await app.close();
  }
}

await profile('10 000 disputes + 10 000 contracts', { disputes: 10000, contracts: 10000, events: 4, hist: 10, pdfs: 0 });
await profile('2 000 records + three 10 Mo PDFs', { disputes: 1000, contracts: 1000, events: 4, hist: 10, pdfs: 3 });

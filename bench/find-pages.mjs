// Times, in headless Chromium on the real pages:
//  - the relationship graph of 2,000 nodes (1,000 companies, 500 contracts,
//    500 disputes): from the page shown (as by its menu entry, from another
//    page) to the first frame painted with the graph, the first showing apart;
//    then layout and drawing alone, to the next painted frame;
//  - palette and search-page keystrokes over 10,000 disputes, 10,000 contracts
//    and 2,000 companies, from the input event to the next painted frame;
// and, in node, the layout's close-pair grid against the all-pairs pass: time
// and how far the positions move apart.
// Run: node bench/find-pages.mjs (after npm install in ui/); `node bench/find-pages.mjs graph`: the graph alone
import { cpus, loadavg } from 'node:os';
import { openBenchApp } from './bench-app.mjs';
import { buildGraphModel } from '../ui/analysis/graph/graph-model.js';
import { relaxLayout, repelAllPairs, repelClosePairs } from '../ui/analysis/graph/graph-layout.js';
import { groupRecords } from '../ui/analysis/graph/group.fixture.mjs';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

const cpuMs = (since) => { const { user, system } = process.cpuUsage(since); return (user + system) / 1000; };

// Wall time swells on a shared machine; the process's own CPU time says what the work costs.
function layoutInNode(size, width, height) {
  const runs = {};
  for (const [name, repel] of [['grid', repelClosePairs], ['all pairs', repelAllPairs], ['grid', repelClosePairs]]) {
    const { nodes, edges } = buildGraphModel(groupRecords(size), width, height);
    const cpu = process.cpuUsage();
    relaxLayout(nodes, edges, width, height, { repel });
    runs[name] = { ms: cpuMs(cpu), nodes }; // the grid's second run, warmed up, is kept
  }
  const moved = runs.grid.nodes.map((n, i) => Math.hypot(n.x - runs['all pairs'].nodes[i].x, n.y - runs['all pairs'].nodes[i].y)).sort((a, b) => a - b);
  const at = (q) => moved[Math.min(moved.length - 1, Math.floor(q * moved.length))].toFixed(1);
  console.log(`  ${size.companies + size.contracts + size.disputes} nodes in ${width}×${height}: CPU grid ${ms(runs.grid.ms)}, all pairs ${ms(runs['all pairs'].ms)}; ` +
    `grid positions off the all-pairs ones by median ${at(0.5)} px, 90th percentile ${at(0.9)} px, worst ${at(1)} px`);
}


// Runs in the page: the records built there, in place of the profile's.
function fillRecords({ companies, contracts, disputes, events }) {
  const WORDS = ['assignation', 'audience', 'jugement', 'appel', 'expertise', 'transaction', 'fournisseur', 'contrat',
    'résiliation', 'préjudice', 'société', 'tribunal', 'commerce', 'Paris', 'Lyon', 'créance', 'pénalités', 'retard',
    'livraison', 'conformité', 'garantie', 'vice', 'caché', 'salarié', 'licenciement'];
  let seed = 7;
  const random = () => ((seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0) / 4294967296);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const words = (n) => Array.from({ length: n }, () => pick(WORDS)).join(' ');
  const db = window.__bench.db();
  for (let i = 0; i < companies; i++) {
    db.soc.push({ ref: `SOC-${i + 1}`, nom: `Société ${pick(WORDS)} ${i + 1}`, forme: pick(['SAS', 'SA', 'SARL']), siren: String(300000000 + i),
      pays: pick(['France', 'Belgique']), adresse: `${i} rue de la ${pick(WORDS)}`, capital: String(10000 * i), stat: 'Active', tags: i % 9 ? [] : ['filiale'] });
  }
  for (let i = 0; i < contracts; i++) {
    db.ctr.push({ ref: `CTR-${String(i + 1).padStart(4, '0')}`, titre: `Contrat de ${words(3)}`, type: pick(['Fourniture', 'NDA', 'Distribution']),
      partie: `Société ${pick(WORDS)} ${i % companies}`, soc: `SOC-${(i % companies) + 1}`, debut: '2024-01-01', fin: `2026-0${1 + (i % 9)}-15`,
      val: String(1000 * i), stat: pick(['En cours', 'Expiré', 'En négociation']), tags: i % 5 ? [] : ['stratégique'], notes: words(10) });
  }
  for (let i = 0; i < disputes; i++) {
    db.lit.push({ ref: `LIT-${String(i + 1).padStart(4, '0')}`, obj: words(4), adv: `Société ${pick(WORDS)} ${i % companies}`,
      jur: `Tribunal de commerce de ${pick(['Paris', 'Lyon', 'Nanterre'])}`, rg: `RG ${20000 + i}`, risque: String(Math.floor(random() * 200000)),
      honoraires: '', niv: pick(['Faible', 'Modere', 'Eleve', 'Critique']), date: '2024-05-10', stat: pick(['Actif', 'En appel']),
      ctr: i % 2 ? '' : `CTR-${String((i % contracts) + 1).padStart(4, '0')}`, avocat: 'Me Durand', notes: words(25), tags: ['urgent', `client ${i % 7}`],
      events: Array.from({ length: events }, (_, k) => ({ date: `2024-05-0${1 + k}`, type: 'Audience', desc: words(12), docs: [] })), attachments: [] });
  }
}

// Runs in the page: the graph page shown from another page, as its menu entry does, to
// the first frame painted with the graph (the previous showing's drawing removed first),
// and to the frame painted with the nodes at their settled places.
function showGraphPage() {
  document.getElementById('graph-svg')?.replaceChildren();
  const start = performance.now();
  const frameWhen = (ready) => new Promise((resolve) => {
    const watch = () => requestAnimationFrame(() => {
      if (ready()) setTimeout(() => resolve(performance.now() - start), 0);
      else watch();
    });
    watch();
  });
  goPage('graphe');
  // the page's module may still be on its way at its first showing: its parts are looked up when drawn
  const settled = () => document.getElementById('graph-wrap')?.hasAttribute('aria-busy') === false;
  return frameWhen(() => document.querySelector('#graph-svg .graph-node'))
    .then(async (painted) => ({ painted, settled: await frameWhen(settled) }));
}

// Runs in the page: one graph build in place, to the frame painted after it and to the
// frame painted with the nodes at their settled places.
async function graphOnce() {
  const start = performance.now();
  window.buildGraph();
  const built = performance.now() - start;
  const wrap = document.getElementById('graph-wrap');
  const frameWhen = (ready) => new Promise((resolve) => {
    const watch = () => requestAnimationFrame(() => {
      if (ready()) setTimeout(() => resolve(performance.now() - start), 0);
      else watch();
    });
    watch();
  });
  const total = await frameWhen(() => true);
  const settled = await frameWhen(() => !wrap.hasAttribute('aria-busy'));
  return { built, total, settled, nodes: document.querySelectorAll('.graph-node').length };
}

// Runs in the page: one keystroke in the field `id`, to the frame after it.
function keystroke([id, text]) {
  const box = document.getElementById(id);
  const start = performance.now();
  box.value = text;
  box.dispatchEvent(new Event('input', { bubbles: true }));
  const handled = performance.now() - start;
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => resolve({ handled, painted: performance.now() - start }), 0)));
}

const KEYS = ['s', 'so', 'soc', 'soci', 'socié', 'société', 'société ', 'société l', 'tribunal lyon', 'lit-004', 'ctr-0999', 'urgent', 'qzx', '.*([', 'x'.repeat(10000), ''];

// The search logic of one keystroke, in node: ranking for the search page, items for the palette.
async function keystrokesInNode() {
  const { rankRecords, searchQuery } = await import('../ui/search/ranking.js');
  const { warmRecordTexts } = await import('../ui/search/record-text.js');
  const { buildCmdItems } = await import('../ui/search/palette-items.js');
  const db = { soc: [], ctr: [], lit: [], cons: [] };
  globalThis.window = { __bench: { db: () => db } };
  fillRecords({ companies: 2000, contracts: 10000, disputes: 10000, events: 6 });
  let cpu = process.cpuUsage();
  warmRecordTexts([db.ctr, db.lit, db.soc, db.cons]);
  console.log(`Keystrokes in node over 10,000 disputes, 10,000 contracts, 2,000 companies (texts prepared once: CPU ${ms(cpuMs(cpu))}):`);
  for (const [label, run] of [['search page', (key) => rankRecords(db, searchQuery(key), 'all')], ['palette', (key) => buildCmdItems(db, key)]]) {
    const costs = KEYS.map((key) => { cpu = process.cpuUsage(); run(key); return cpuMs(cpu); });
    console.log(`  ${label}: CPU per keystroke median ${ms(median(costs))}, worst ${ms(Math.max(...costs))}`);
  }
  delete globalThis.window;
}

// The palette and search-page keystrokes over 10,000 disputes, 10,000 contracts and 2,000 companies.
async function keystrokesInPage(page) {
  await page.evaluate(() => { const db = window.__bench.db(); db.soc.length = 0; db.ctr.length = 0; db.lit.length = 0; });
  await page.evaluate(fillRecords, { companies: 2000, contracts: 10000, disputes: 10000, events: 6 });
  await page.evaluate(() => goPage('recherche'));
  const openPalette = () => window.openCmd?.() ?? document.dispatchEvent(new KeyboardEvent('keydown', { key: 'k', ctrlKey: true }));
  // Typed at once after the records arrived, before any idle moment prepared their texts.
  await page.evaluate(openPalette);
  const cold = await page.evaluate(keystroke, ['cmd-input', 'ctr-0999']);
  await page.keyboard.press('Escape');
  // As after a profile's activation: the texts are prepared in the idle moments that follow.
  await page.evaluate(() => window.__bench.warm());
  await page.waitForTimeout(3000);
  console.log(`palette keystroke before the idle preparation of the texts: "ctr-0999" painted ${ms(cold.painted)}`);
  for (const [label, id, open] of [['palette', 'cmd-input', openPalette], ['search page', 'search-global', () => document.getElementById('search-global').focus()]]) {
    await page.evaluate(open);
    const first = await page.evaluate(keystroke, [id, 'pa']);
    const results = [];
    for (const key of KEYS) results.push({ key, ...(await page.evaluate(keystroke, [id, key])) });
    console.log(`${label} over 10,000 disputes, 10,000 contracts, 2,000 companies, texts prepared (first keystroke ${ms(first.painted)}):`);
    for (const { key, handled, painted: p } of results) console.log(`  ${JSON.stringify(key.length > 20 ? `${key.slice(0, 8)}… (${key.length} chars)` : key).padEnd(28)} handler ${ms(handled).padStart(9)}  painted ${ms(p).padStart(9)}`);
    console.log(`  median handler ${ms(median(results.map((r) => r.handled)))}, worst ${ms(Math.max(...results.map((r) => r.handled)))}; ` +
      `median painted ${ms(median(results.map((r) => r.painted)))}, worst ${ms(Math.max(...results.map((r) => r.painted)))}`);
    if (id === 'cmd-input') await page.keyboard.press('Escape');
  }
}

console.log(`Machine load average ${loadavg().map((l) => l.toFixed(1)).join(' ')} on ${cpus().length} cores`);
const graphOnly = process.argv[2] === 'graph';
if (!graphOnly) await keystrokesInNode();
console.log('Layout in node:');
layoutInNode({ companies: 40, contracts: 60, disputes: 50 }, 1100, 690);
layoutInNode({ companies: 1000, contracts: 500, disputes: 500 }, 1100, 690);

const { app, page } = await openBenchApp('find', {
  entry: "import { DB } from './records/index.js'; import { warmFindTexts } from './search/text-warming.js'; window.__bench = { db: () => DB, warm: warmFindTexts };",
});
try {

  await page.evaluate(fillRecords, { companies: 1000, contracts: 500, disputes: 500, events: 2 });
  const showings = [];
  for (let n = 0; n < 5; n++) {
    await page.evaluate(() => goPage('dashboard'));
    await page.waitForTimeout(1000); // the dashboard's own drawing over
    showings.push(await page.evaluate(showGraphPage));
  }
  console.log(`Graph of 2000 nodes in Chromium, page shown from the dashboard to the first frame painted with the graph ` +
    `(the menu's own 190 ms wait before any page draws included; load ${loadavg().map((l) => l.toFixed(1)).join(' ')}): ` +
    `first showing ${ms(showings[0].painted)} (settled ${ms(showings[0].settled)}), median of the next 4 ${ms(median(showings.slice(1).map((s) => s.painted)))} ` +
    `(settled ${ms(median(showings.slice(1).map((s) => s.settled)))})`);
  const graphRuns = [];
  for (let n = 0; n < 5; n++) graphRuns.push(await page.evaluate(graphOnce));
  console.log(`Graph of ${graphRuns[0].nodes} nodes in Chromium, rebuilt in place, median of 5 (first ${ms(graphRuns[0].total)}): ` +
    `drawing ${ms(median(graphRuns.map((r) => r.built)))}, to the painted frame ${ms(median(graphRuns.map((r) => r.total)))}, ` +
    `to the frame with the settled places ${ms(median(graphRuns.map((r) => r.settled)))}`);

  if (!graphOnly) await keystrokesInPage(page);
  if (app.errors.length) console.log('page errors:', app.errors.map(String));
} finally {
  await app.close();
}

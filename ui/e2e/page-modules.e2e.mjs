// Pages whose module is fetched when first shown: nothing of theirs comes at start, the
// first showing fetches the module and draws; while it comes the page says so, and a
// module that cannot be fetched is told on the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { profileReady, withProfile } from '../testing/seed.mjs';

const dist = join(dirname(fileURLToPath(import.meta.url)), '..', 'dist');

const NOW = '2026-03-10T10:00:00';
const DB = {
  soc: [{ id: 's1', nom: 'Alpha SAS' }],
  ctr: [{ ref: 'CTR-0001', titre: 'Bail du siège', partie: 'Alpha SAS', fin: '2026-04-09', stat: 'En cours' }],
  lit: [{ ref: 'LIT-0001', obj: 'Rupture brutale', adv: 'Beta', societe: 'Alpha SAS', risque: '250000', niv: 'Eleve', stat: 'Actif', events: [] }],
};

// page key (or the report), the module's file name, what shows it drawn
const LATER = [
  ['stats', 'stats-page', '#st-ctr-statut .st-legend li'],
  ['graphe', 'graph-page', '#graph-svg .graph-node'],
  ['ai', 'chat-page', '#ai-msgs'],
  ['donnees', 'data-page', '#btn-export-html'],
  ['report', 'report-overlay', '#rapport-overlay #rapport-lit-body tr'],
];
const partOf = (url) => url.match(/\/parts\/([a-z-]+)-[A-Z0-9]+\.js$/)?.[1] ?? null;

function watchParts(page) {
  const fetched = [];
  page.on('request', (request) => { const part = partOf(request.url()); if (part) fetched.push(part); });
  return fetched;
}

const show = (page, key) => page.evaluate((k) => (k === 'report' ? openRapport() : goPage(k)), key);

test('each later page is fetched at its first showing only, then drawn', async () => {
  let fetched;
  await withProfile({ name: 'Camille', db: DB, now: NOW, prepare: (page) => { fetched = watchParts(page); } }, async (page) => {
    const modules = LATER.map(([, module]) => module);
    assert.deepEqual(fetched.filter((part) => modules.includes(part)), [], 'none fetched at start');
    for (const [key, module, drawn] of LATER) {
      await show(page, key);
      await page.waitForSelector(drawn);
      assert.deepEqual(fetched.filter((part) => modules.includes(part)), modules.slice(0, modules.indexOf(module) + 1));
    }
    // shown again, nothing is fetched again
    await show(page, 'stats');
    await page.waitForSelector('#page-stats.active #st-ctr-statut');
    assert.equal(fetched.filter((part) => part === 'stats-page').length, 1);
  });
});

test('a page whose module is coming says so, and one that cannot come says so in French', async () => {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  let refuse = false;
  const prepare = (page) => page.route(/\/parts\/stats-page-[A-Z0-9]+\.js$/, async (route) => {
    if (refuse) return route.abort();
    await held;
    return route.continue();
  });
  await withProfile({ name: 'Camille', db: DB, now: NOW, prepare }, async (page) => {
    const notice = () => page.textContent('#page-stats .page-body');
    await show(page, 'stats');
    await page.waitForSelector('#page-stats.active .page-soon');
    assert.equal(await notice(), 'StatistiquesChargement de la page…');
    release();
    await page.waitForSelector('#st-ctr-statut .st-legend li');
  });

  refuse = true;
  await withProfile({ name: 'Camille', db: DB, now: NOW, prepare }, async (page) => {
    await show(page, 'stats');
    await page.waitForFunction(() => document.querySelector('#page-stats .page-body').textContent.includes('pas pu'));
    assert.equal(await page.textContent('#page-stats .page-body'), "StatistiquesLa page « Statistiques » n'a pas pu être chargée. Relancez Lexivo pour la retrouver.");
    // the other pages go on
    await show(page, 'graphe');
    await page.waitForSelector('#graph-svg .graph-node');
  });
});

// A browser refuses modules to a document opened from disk: it runs the single script
// shipped beside it, later pages included, with no network.
test('the document opened from disk starts and draws a later page', async () => {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium', args: ['--no-sandbox'] });
  try {
    const context = await browser.newContext({ offline: true, locale: 'fr-FR', timezoneId: 'Europe/Paris' });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (err) => errors.push(String(err)));
    await page.goto(pathToFileURL(join(dist, 'index.html')).href);
    // a first start: the document makes its first profile
    await profileReady(page, 'Profil 1');
    await show(page, 'stats');
    await page.waitForSelector('#page-stats.active #st-ctr-statut');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

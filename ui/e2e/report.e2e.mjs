// The executive report over the page and what each print shows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withProfile } from '../testing/seed.mjs';
import { printedPdf } from '../testing/printed-pdf.mjs';

const NOW = '2026-03-10T10:00:00';
const DB = {
  ctr: [
    { ref: 'CTR-0001', titre: 'Bail du siège', fin: '2026-04-09', stat: 'En cours' },
    { ref: 'CTR-0002', titre: 'Ancien contrat', fin: '2026-03-09', stat: 'En cours' },
  ],
  lit: [
    { ref: 'LIT-0001', obj: 'Rupture <b>brutale</b>', adv: 'Beta', risque: '250000', niv: 'Eleve', stat: 'Actif', aud: '2026-03-20', events: [] },
    { ref: 'LIT-0002', obj: 'Contrefaçon gagnée', adv: 'Gamma', risque: '900000', niv: 'Critique', stat: 'Clôturé – gagné', aud: '2026-03-12', events: [] },
  ],
};

const texts = (page, css) => page.$$eval(css, (nodes) => nodes.map((n) => n.textContent.trim()));
const printShows = (page, css) => page.$eval(css, (n) => getComputedStyle(n).display !== 'none');

test('the report opens over the page with the figures of the day, prints alone, and closes', () => withProfile({ name: 'Camille', db: DB, now: NOW }, async (page) => {
  await page.evaluate(() => openRapport());
  await page.waitForSelector('#rapport-overlay', { state: 'visible' });
  assert.equal(await page.textContent('#rapport-date'), 'mardi 10 mars 2026');
  assert.equal(await page.textContent('#rapport-footer-date'), 'Edité le 10/03/2026');
  assert.deepEqual(await texts(page, '#rapport-kpis .rp-kpi-value'), ['1', `${(1150000).toLocaleString('fr-FR')} €`, '2', '1']);
  assert.deepEqual(await texts(page, '#rapport-lit-body tr'), [`LIT-0001Rupture <b>brutale</b>Beta${(250000).toLocaleString('fr-FR')} €EleveActif`]);
  assert.deepEqual(await texts(page, '#rapport-ech .rp-item'), ['Bail du siège09/04/2026J-30']);
  assert.deepEqual(await texts(page, '#rapport-aud .rp-item'), ['LIT-0002 — Contrefaçon gagnée12/03/2026J-2', 'LIT-0001 — Rupture <b>brutale</b>20/03/2026J-10']);
  assert.deepEqual(await texts(page, '#rapport-stat-bars .rp-bar-label'), ['Actif', 'Cloture - gagne']);
  assert.equal(await page.evaluate(() => getComputedStyle(document.body).overflow), 'hidden');

  await page.emulateMedia({ media: 'print' });
  assert.equal(await printShows(page, '#sidebar'), false);
  assert.equal(await printShows(page, '#main'), false);
  assert.equal(await printShows(page, '.rp-bar'), false);
  assert.equal(await page.$eval('#rapport-overlay', (n) => getComputedStyle(n).position), 'static');
  assert.equal(await page.$eval('.rp-brand', (n) => getComputedStyle(n).color), 'rgb(138, 106, 31)');
  await page.emulateMedia({ media: 'screen' });

  // the added button reads the same on the report and the dispute sheet, never like the print one
  assert.deepEqual(await texts(page, '.rp-bar button'), ['Imprimer / PDF', 'Enregistrer en PDF', 'Fermer']);
  // in a browser, "Enregistrer en PDF" prints
  await page.evaluate(() => { window.__prints = 0; window.print = () => { window.__prints += 1; }; });
  await page.click('#btn-rapport-pdf');
  await page.click('#btn-rapport-print');
  assert.equal(await page.evaluate(() => window.__prints), 2);

  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#rapport-overlay'), false);
  assert.equal(await page.evaluate(() => getComputedStyle(document.body).overflow), 'visible');
  await page.evaluate(() => openRapport());
  await page.click('#btn-rapport-close');
  assert.equal(await page.isVisible('#rapport-overlay'), false);
}));

test('the dispute sheet prints with its dated header, without buttons or the report', () => withProfile({ name: 'Camille', db: DB, now: NOW }, async (page) => {
  await page.evaluate(() => { window.__prints = 0; window.print = () => { window.__prints += 1; }; openTimeline(0); });
  await page.waitForSelector('#page-timeline.active #btn-tl-save-pdf');
  assert.deepEqual(await texts(page, '#page-timeline .ph-actions button'), ['Modele de procedure', 'Exporter PDF', 'Enregistrer en PDF', 'Retour aux litiges']);
  await page.click('#btn-tl-pdf');
  await page.waitForFunction(() => window.__prints === 1);
  assert.equal(await page.textContent('#print-date'), '10 mars 2026');
  await page.click('#btn-tl-save-pdf');
  assert.equal(await page.evaluate(() => window.__prints), 2);

  await page.emulateMedia({ media: 'print' });
  assert.equal(await printShows(page, '#page-timeline .print-header'), true);
  for (const css of ['#sidebar', '#btn-tl-pdf', '#btn-tl-save-pdf', '#btn-tl-back']) assert.equal(await printShows(page, css), false, css);
  // the page background eases to the paper colour
  await page.waitForFunction(() => getComputedStyle(document.body).backgroundColor === 'rgb(255, 255, 255)');
  // on paper the dated header comes first, above the page's own heading
  const lines = (await printedPdf(page)).text.split('\n').map((l) => l.trim()).filter(Boolean);
  assert.match(lines[0], /^LX — Lexivo\s/);
  assert.match(lines[1], /^Fiche litige — imprimee le 10 mars 2026$/);
  assert.match(lines[2], /^Timeline — LIT-0001/);
}));

// Every list of the report at its longest: six priority disputes, six deadlines, six hearings.
const FULL = {
  ctr: Array.from({ length: 7 }, (_, i) => ({ ref: `CTR-000${i + 1}`, titre: `Contrat de distribution exclusive n° ${i + 1}`, fin: `2026-03-${String(12 + i * 2).padStart(2, '0')}`, stat: 'En cours' })),
  lit: Array.from({ length: 8 }, (_, i) => ({
    ref: `LIT-000${i + 1}`, obj: 'Rupture brutale des relations commerciales établies et pénalités de retard', adv: 'Société Générale d’Équipements Industriels',
    risque: String(100000 + i * 25000), niv: ['Critique', 'Eleve', 'Modere', 'Faible'][i % 4], stat: ['Actif', 'En appel'][i % 2], aud: `2026-03-${String(11 + i * 2).padStart(2, '0')}`, events: [],
  })),
};

test('the report prints on one A4 page, on white, its cards and two-column blocks side by side as on screen', () => withProfile({ name: 'Camille', db: FULL, now: NOW }, async (page) => {
  await page.evaluate(() => openRapport());
  await page.waitForSelector('#rapport-overlay', { state: 'visible' });
  const printed = await printedPdf(page);
  assert.equal(printed.pages, 1);
  assert.deepEqual(printed.corner, [255, 255, 255], 'the margins are paper white');
  const line = (start) => printed.text.split('\n').find((l) => l.trim().startsWith(start)) ?? '';
  assert.match(line('LITIGES OUVERTS'), /LITIGES OUVERTS\s+RISQUE TOTAL\s+CONTRATS ACTIFS\s+ÉCHÉANCES 30J/, 'four cards on one row');
  assert.match(line('Échéances (30j)'), /Échéances \(30j\)\s+Audiences à venir \(30j\)/, 'two columns');
  assert.match(line('Niveau de risque'), /Niveau de risque\s+Statuts/, 'two columns');
}));


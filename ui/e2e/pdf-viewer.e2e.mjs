// The attachment viewer inside the host: pdf.js draws the pages under French controls
// (pages, zoom, search), only the pages in view are drawn, and a damaged file is said so.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { profileReady, profileStorage, withProfile } from '../testing/seed.mjs';
import { installFakeHost } from '../testing/stand-ins/fake-host.mjs';
import { makeTextPdf } from '../search/pdf/pdf-files.fixture.mjs';

const pdfData = (bytes) => `data:application/pdf;base64,${Buffer.from(bytes).toString('base64')}`;
const item = (id, name, bytes) => ({ id, name, size: bytes.length, data: pdfData(bytes), date: '2026-01-05' });

const SHORT = makeTextPdf([
  ['Conclusions du défendeur', 'Sur la Clause résolutoire'],
  ['Le préavis de six mois n\'a pas été respecté.'],
  ['Par ces motifs, la clause pénale s\'applique.'],
]);
const LONG = makeTextPdf(Array.from({ length: 300 }, (_, i) => [`Page de procédure numéro ${i + 1}`]));
const DAMAGED = Buffer.from('%PDF-1.4 pas un vrai fichier');

const SEED = {
  now: '2026-03-10T10:00:00',
  name: 'Claire Martin',
  db: { lit: [{ ref: 'LIT-0001', obj: 'Rupture de contrat', adv: 'Norvane SAS', stat: 'Actif', events: [],
    attachments: [item('pj-1', 'conclusions.pdf', SHORT), item('pj-2', 'dossier-300-pages.pdf', LONG), item('pj-3', 'abime.pdf', DAMAGED)] }] },
  cnt: { s: 0, c: 0, l: 1, k: 0 },
};

const inHost = (body, viewport) => withProfile({ ...SEED, viewport }, async (page) => {
  await installFakeHost(page);
  await page.evaluate((keys) => Object.entries(keys).forEach(([k, v]) => localStorage.setItem(k, v)), profileStorage(SEED));
  await page.reload();
  await profileReady(page, SEED.name);
  await page.evaluate(() => openTimeline(0));
  await page.waitForSelector('#pj-list');
  await body(page);
});

const open = async (page, n) => {
  await page.locator('#pj-list .pj-open').nth(n).click();
  await page.waitForSelector('.pdf-viewer .pdf-viewer-tools:not([hidden]), .pdf-viewer .pdf-viewer-error');
};
const drawnPages = (page) => page.$$eval('.pdf-page[data-drawn]', (els) => els.map((e) => Number(e.dataset.page)));
const text = (page, selector) => page.textContent(`.pdf-viewer ${selector}`);

test('French controls over drawn pages: page number and count, next and previous, zoom steps and fit, keys', () => inHost(async (page) => {
  await open(page, 0);
  assert.equal(await text(page, '.pdf-viewer-name'), 'conclusions.pdf');
  assert.equal(await text(page, '.pdf-viewer-pageof'), 'Pagesur 3');
  assert.equal(await page.inputValue('.pdf-viewer-page'), '1');
  assert.equal(await page.getAttribute('.pdf-viewer-search', 'placeholder'), 'Rechercher dans le document');
  assert.equal(await text(page, '.pdf-viewer-fit'), 'Ajuster à la largeur');
  assert.deepEqual(await page.$$eval('.pdf-viewer-tools button', (bs) => bs.map((b) => b.title)),
    ['Page précédente', 'Page suivante', 'Zoom arrière', 'Zoom avant', 'Ajuster à la largeur', 'Résultat précédent', 'Résultat suivant']);
  assert.equal(await text(page, '.pdf-viewer-close'), '✕ Fermer');
  assert.equal(await text(page, '.pdf-viewer-dl'), 'Télécharger');

  // the first page is drawn: its canvas holds dark (text) pixels on white
  await page.waitForFunction(() => document.querySelector('.pdf-page[data-page="1"][data-drawn]'));
  const inked = await page.$eval('.pdf-page[data-page="1"] canvas', (c) => {
    const { data } = c.getContext('2d').getImageData(0, 0, c.width, c.height);
    let dark = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] < 100 && data[i + 3] > 0) dark++;
    return { width: c.width, dark };
  });
  assert.ok(inked.width > 300 && inked.dark > 100, JSON.stringify(inked));

  // opening fits the width up to 150 %: the window is wider than the page at that scale
  assert.equal(await page.inputValue('.pdf-viewer-zoom'), '150\u202f%');
  await page.click('.pdf-viewer-zoom-in');
  assert.equal(await page.inputValue('.pdf-viewer-zoom'), '175\u202f%');
  await page.click('.pdf-viewer-zoom-out');
  await page.click('.pdf-viewer-zoom-out');
  assert.equal(await page.inputValue('.pdf-viewer-zoom'), '125\u202f%');
  await page.fill('.pdf-viewer-zoom', '80');
  await page.press('.pdf-viewer-zoom', 'Enter');
  assert.equal(await page.inputValue('.pdf-viewer-zoom'), '80\u202f%');
  assert.equal(await page.$eval('.pdf-page[data-page="1"]', (p) => p.style.width), `${Math.floor(595 * 0.8)}px`);
  await page.click('.pdf-viewer-fit');
  const fitted = await page.$eval('.pdf-viewer-body', (b) => (b.clientWidth - 32) / 595);
  assert.equal(await page.inputValue('.pdf-viewer-zoom'), `${Math.round(fitted * 100)}\u202f%`);

  await page.click('.pdf-viewer-next');
  await page.waitForFunction(() => document.querySelector('.pdf-viewer-page').value === '2');
  await page.click('.pdf-viewer-prev');
  await page.waitForFunction(() => document.querySelector('.pdf-viewer-page').value === '1');
  await page.fill('.pdf-viewer-page', '99');
  await page.press('.pdf-viewer-page', 'Enter');
  await page.waitForFunction(() => document.querySelector('.pdf-viewer-page').value === '3');

  await page.focus('.pdf-viewer-close');
  await page.keyboard.press('PageUp');
  await page.waitForFunction(() => document.querySelector('.pdf-viewer-page').value === '2');
  await page.keyboard.press('PageDown');
  await page.waitForFunction(() => document.querySelector('.pdf-viewer-page').value === '3');
  await page.keyboard.press('Control+f');
  assert.equal(await page.evaluate(() => document.activeElement.className), 'inp pdf-viewer-search');
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('.pdf-viewer').count(), 0);
}));

test('search in the document: case and accents aside, next and previous going round, marks on the page, "Aucun résultat"', () => inHost(async (page) => {
  await open(page, 0);
  await page.fill('.pdf-viewer-search', 'CLAUSE');
  await page.waitForFunction(() => document.querySelector('.pdf-viewer-matches').textContent === '1 sur 2');
  await page.waitForFunction(() => document.querySelector('.pdf-page[data-page="1"] .pdf-mark-on'));
  await page.click('.pdf-viewer-match-next');
  await page.waitForFunction(() => document.querySelector('.pdf-viewer-matches').textContent === '2 sur 2');
  await page.waitForFunction(() => document.querySelector('.pdf-page[data-page="3"] .pdf-mark-on')
    && document.querySelector('.pdf-viewer-page').value === '3');
  assert.equal(await page.locator('.pdf-page[data-page="1"] .pdf-mark:not(.pdf-mark-on)').count(), 1);
  await page.press('.pdf-viewer-search', 'Enter');
  await page.waitForFunction(() => document.querySelector('.pdf-viewer-matches').textContent === '1 sur 2');
  await page.press('.pdf-viewer-search', 'Shift+Enter');
  await page.waitForFunction(() => document.querySelector('.pdf-viewer-matches').textContent === '2 sur 2');

  await page.fill('.pdf-viewer-search', 'preavis');
  await page.waitForFunction(() => document.querySelector('.pdf-viewer-matches').textContent === '1 sur 1');
  await page.fill('.pdf-viewer-search', 'arbitrage');
  await page.waitForFunction(() => document.querySelector('.pdf-viewer-matches').textContent === 'Aucun résultat');
  assert.equal(await page.locator('.pdf-mark').count(), 0);
}));

test('a 300-page file opens at once and draws only the pages near the view', () => inHost(async (page) => {
  await open(page, 1);
  assert.equal(await text(page, '.pdf-viewer-count'), 'sur 300');
  assert.equal(await page.locator('.pdf-page').count(), 300);
  await page.waitForFunction(() => document.querySelector('.pdf-page[data-page="1"][data-drawn]'));
  const first = await drawnPages(page);
  assert.ok(first.length <= 4 && first.includes(1), String(first));
  await page.fill('.pdf-viewer-page', '150');
  await page.press('.pdf-viewer-page', 'Enter');
  await page.waitForFunction(() => document.querySelector('.pdf-page[data-page="150"][data-drawn]'));
  const later = await drawnPages(page);
  assert.ok(later.length <= 6 && later.every((n) => n >= 148 && n <= 152), String(later));
}));

test('a damaged file: a French message, "Télécharger" kept and working', () => inHost(async (page) => {
  await open(page, 2);
  assert.equal(await text(page, '.pdf-viewer-error'), 'Ce PDF ne peut pas être affiché : le fichier est endommagé ou n’est pas un PDF.');
  assert.equal(await page.isVisible('.pdf-viewer-tools'), false);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('.pdf-viewer-dl')]);
  assert.equal(download.suggestedFilename(), 'abime.pdf');
  await page.click('.pdf-viewer-close');
  assert.equal(await page.locator('.pdf-viewer').count(), 0);
}));

test('at 900 pixels the controls stay within the window', () => inHost(async (page) => {
  await open(page, 0);
  const overflow = await page.$$eval('.pdf-viewer-bar button, .pdf-viewer-bar input', (els) => els.filter((e) => e.getBoundingClientRect().right > window.innerWidth).length);
  assert.equal(overflow, 0);
}, { width: 900, height: 700 }));

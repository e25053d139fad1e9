import { test } from 'node:test';
import assert from 'node:assert/strict';
import { acceptDialogs, profileReady, profileStorage, refuseSaves, storedBlob, storedRecords, toastAfterSave, withProfile } from '../testing/seed.mjs';
import { installFakeHost } from '../testing/stand-ins/fake-host.mjs';
import { computeRiskAxes } from '../analysis/risk-axes.js';
import { computeAnalyse, copilotPrompt } from '../analysis/case-analysis.js';
import { MAX_PDF_BYTES } from '../attachments/attachment-rules.js';

// the page runs in Paris time; the expected texts are computed in the same zone
process.env.TZ = 'Europe/Paris';

const NOW = '2026-03-10T10:00:00';

const pdfData = (text) => `data:application/pdf;base64,${Buffer.from(`%PDF-1.4 ${text}`).toString('base64')}`;
const item = (id, name, date = '2026-01-05') => ({ id, name, size: 2560, data: pdfData(name), date });

const DISPUTES = [
  {
    ref: 'LIT-0001', obj: 'Rupture brutale du contrat de distribution', adv: 'Norvane SAS', jur: "Cour d'appel de Paris",
    risque: '650000', honoraires: '30000', niv: 'Élevé', stat: 'Actif', date: '2024-11-02', aud: '2026-03-14',
    avocat: 'Me Claire Martin', rg: '24/01234', notes: 'Facture impayée, penalites de retard, tentative de mediation',
    events: [
      { date: '2025-01-10', type: 'Mise en demeure', desc: 'Mise en demeure recommandee', attachments: [] },
      { date: '2026-01-12', type: 'Audience', desc: 'Audience de mise en etat', attachments: [item('pj-2', 'convocation.pdf'), item('pj-3', 'conclusions.pdf')] },
    ],
    attachments: [item('pj-1', 'contrat-cadre-distribution-2023-version-signee-definitive.pdf', '')],
    checklist: [],
  },
  { ref: 'LIT-0002', obj: 'Licenciement contesté', adv: 'M. Petit', niv: 'Faible', stat: 'Transactionnel', date: '2026-02-28', events: [] },
];

const PROFILE_NAME = 'Claire Martin';

const SEED = { now: NOW, name: PROFILE_NAME, db: { lit: DISPUTES }, cnt: { s: 0, c: 0, l: 2, k: 0 } };

const onDispute = (i, body, { host = false } = {}) => withProfile(SEED, async (page) => {
  if (host) {
    // inside the host the profile moves from the old keys into the host's store, not the browser's
    await installFakeHost(page);
    await page.evaluate((keys) => Object.entries(keys).forEach(([k, v]) => localStorage.setItem(k, v)), profileStorage(SEED));
    await page.reload();
    await profileReady(page, PROFILE_NAME);
  }
  await page.evaluate((n) => openTimeline(n), i);
  await page.waitForSelector('#pj-list');
  await body(page);
});

// The saved dispute, as the profile's records store holds it.
const stored = async (page, i = 0) => (await storedRecords(page)).db.lit[i];
const toastText = (page) => toastAfterSave(page);
const pdf = (name, size = 1200, mimeType = 'application/pdf') => ({ name, mimeType, buffer: Buffer.alloc(size, 0x25) });
const rowNames = (page) => page.$$eval('#pj-list .pj-row-name', (els) => els.map((e) => e.textContent));

async function until(probe) {
  for (let i = 0; i < 200 && !probe(); i++) await new Promise((r) => setTimeout(r, 50));
  assert.ok(probe(), String(probe));
}

/** Collects the dialogs' messages, answering each in turn from `answers` (true = OK). */
function answerDialogs(page, answers) {
  const seen = [];
  page.on('dialog', (d) => {
    seen.push(d.message());
    return answers.shift() ? d.accept() : d.dismiss();
  });
  return seen;
}

test('attachments panel: rows in order, intake checks at the 10 Mo limit, three at once, delete with confirmation', () => onDispute(0, async (page) => {
  assert.equal(await page.textContent('#pj-count'), '(3)');
  assert.deepEqual(await rowNames(page), ['contrat-cadre-distribution-2023-version-signee-definitive.pdf', 'convocation.pdf', 'conclusions.pdf']);
  assert.deepEqual(await page.$$eval('#pj-list .pj-row-meta', (els) => els.map((e) => e.textContent)),
    ['2.5 Ko — ajouté le ?', '2.5 Ko — ajouté le 2026-01-05', '2.5 Ko — ajouté le 2026-01-05']);
  assert.deepEqual(await page.$$eval('#pj-list .pj-row-ev', (els) => els.map((e) => e.textContent)),
    ['Événement : Audience (12/01/2026)', 'Événement : Audience (12/01/2026)']);

  const input = page.locator('#pj-panel .pj-input');
  // a PDF by its name only (no media type) is taken; a text file is refused
  const toasts = [];
  await page.exposeFunction('__seeToast', (t) => toasts.push(t));
  await page.evaluate(() => new MutationObserver(() => __seeToast(document.querySelector('#toast .toast-msg')?.textContent))
    .observe(document.getElementById('toast') ?? document.body, { childList: true, subtree: true }));
  await input.setInputFiles([pdf('Rapport.PDF', 900, ''), { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('x') }]);
  await until(() => toasts.length >= 2);
  assert.equal(await page.textContent('#pj-count'), '(4)');
  assert.deepEqual(toasts.slice(0, 2), ['Seuls les fichiers PDF sont acceptés', '1 pièce(s) jointe(s) ajoutée(s)']);

  await input.setInputFiles([pdf('limite.pdf', MAX_PDF_BYTES), pdf('trop-gros.pdf', MAX_PDF_BYTES + 1)]);
  await until(() => toasts.length >= 4);
  assert.equal(await page.textContent('#pj-count'), '(5)');
  assert.deepEqual(toasts.slice(2, 4), ['trop-gros.pdf dépasse 10 Mo', '1 pièce(s) jointe(s) ajoutée(s)']);

  await input.setInputFiles([pdf('a.pdf'), pdf('b.pdf'), pdf('c.pdf')]);
  await until(() => toasts.length >= 5);
  assert.equal(await page.textContent('#pj-count'), '(8)');
  assert.equal(toasts.at(-1), '3 pièce(s) jointe(s) ajoutée(s)');
  const own = (await stored(page)).attachments;
  assert.deepEqual(own.map((a) => a.name).slice(1, 3), ['Rapport.PDF', 'limite.pdf']);
  assert.deepEqual(own.slice(3).map((a) => a.name).sort(), ['a.pdf', 'b.pdf', 'c.pdf']);
  const limit = own[2];
  assert.equal(limit.size, MAX_PDF_BYTES);
  assert.equal(limit.data, undefined, 'the bytes are kept out of the record');
  assert.equal(Buffer.from(await storedBlob(page, limit.id), 'base64').length, MAX_PDF_BYTES);
  assert.match(limit.id, /^pj-\d+-[0-9a-z]{6}$/);
  assert.equal(limit.date, '2026-03-10');

  // delete: cancelling keeps the file; confirming removes it from the dispute or from its event
  const dialogs = answerDialogs(page, [false, true, true]);
  const del = (name) => page.locator('#pj-list .pj-row', { hasText: name }).locator('.pj-del').click();
  await del('limite.pdf');
  assert.equal(await page.textContent('#pj-count'), '(8)');
  await del('limite.pdf');
  await until(() => toasts.at(-1) === 'Pièce jointe supprimée : limite.pdf');
  assert.equal(await page.textContent('#pj-count'), '(7)');
  await del('convocation.pdf');
  await until(() => toasts.at(-1) === 'Pièce jointe supprimée');
  assert.equal(await page.textContent('#pj-count'), '(6)');
  assert.deepEqual(dialogs, ['Supprimer « limite.pdf » ?', 'Supprimer « limite.pdf » ?', 'Supprimer « convocation.pdf » ?']);
  const after = await stored(page);
  assert.deepEqual(after.events[1].attachments.map((a) => a.name), ['conclusions.pdf']);
  assert.equal(after.attachments.some((a) => a.name === 'limite.pdf'), false);
}));

test('attachments the store refuses are taken back: an added file leaves the panel, a deleted one comes back', () => onDispute(0, async (page) => {
  const names = () => page.evaluate(() => DB.lit[0].attachments.map((a) => a.name));
  const shownCount = (text) => page.waitForFunction((t) => document.getElementById('pj-count').textContent === t, text);
  const before = await names();
  acceptDialogs(page);
  await refuseSaves(page, true);
  await page.locator('#pj-panel .pj-input').setInputFiles([pdf('refusee.pdf')]);
  await page.waitForFunction(() => document.querySelector('#toast .toast-msg')?.textContent.startsWith("Échec de l'enregistrement"));
  await toastAfterSave(page);
  await shownCount('(3)');
  assert.deepEqual(await names(), before);

  await page.locator('#pj-list .pj-row', { hasText: 'convocation.pdf' }).locator('.pj-del').click();
  await toastAfterSave(page);
  await shownCount('(3)');
  assert.deepEqual(await page.$$eval('#pj-list .pj-row-name', (els) => els.map((e) => e.textContent)),
    ['contrat-cadre-distribution-2023-version-signee-definitive.pdf', 'convocation.pdf', 'conclusions.pdf']);
  await refuseSaves(page, false);
  assert.deepEqual((await stored(page)).events[1].attachments.map((a) => a.name), ['convocation.pdf', 'conclusions.pdf']);
}));

test('opening and downloading: a new window in a browser, the in-window viewer inside the host; the link download keeps the name and bytes', async () => {
  await onDispute(0, async (page) => {
    const [popup] = await Promise.all([page.context().waitForEvent('page'), page.locator('#pj-list .pj-open').nth(1).click()]);
    assert.match(popup.url(), /^blob:/);
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#pj-list .pj-dl').nth(1).click()]);
    assert.equal(download.suggestedFilename(), 'convocation.pdf');
    const { createReadStream } = await import('node:fs');
    const chunks = [];
    for await (const c of createReadStream(await download.path())) chunks.push(c);
    assert.equal(Buffer.concat(chunks).toString(), '%PDF-1.4 convocation.pdf');
  });
  await onDispute(0, async (page) => {
    await page.locator('#pj-list .pj-open').nth(1).click();
    await page.waitForSelector('.pdf-viewer');
    // a second file while one is shown (the layer covers the panel, so the row is clicked directly);
    // each viewer opens once its file's bytes have come
    await page.locator('#pj-list .pj-open').nth(2).dispatchEvent('click');
    await page.waitForFunction(() => document.querySelectorAll('.pdf-viewer').length === 2);
    assert.deepEqual(await page.$$eval('.pdf-viewer .pdf-viewer-name', (els) => els.map((e) => e.textContent)), ['convocation.pdf', 'conclusions.pdf']);
    // these stand-in files are no real PDFs: the viewer says so (its pages are tested in pdf-viewer.e2e.mjs)
    await page.waitForSelector('.pdf-viewer:last-child .pdf-viewer-error');
    await page.keyboard.press('Escape');
    assert.deepEqual(await page.$$eval('.pdf-viewer .pdf-viewer-name', (els) => els.map((e) => e.textContent)), ['convocation.pdf']);
    await page.click('.pdf-viewer .pdf-viewer-close');
    assert.equal(await page.locator('.pdf-viewer').count(), 0);
  }, { host: true });
});

test('event form attachments: intake into the temporary list, "×" removes a row, saving keeps the rest', () => onDispute(1, async (page) => {
  await page.locator('#te-pj-field .pj-input').setInputFiles([pdf('piece-1.pdf'), pdf('piece-2.pdf'), { name: 'x.doc', mimeType: 'application/msword', buffer: Buffer.from('x') }]);
  await page.waitForFunction(() => document.querySelectorAll('#te-pj-field .pj-mini-row').length === 2);
  await page.locator('#te-pj-field .pj-mini-row', { hasText: 'piece-1.pdf' }).locator('.pj-remove').click();
  assert.deepEqual(await page.$$eval('#te-pj-field .pj-mini-name', (els) => els.map((e) => e.textContent)), ['piece-2.pdf']);
  await page.fill('#te-desc', 'Pièces communiquées');
  await page.click('#btn-te-save');
  await page.waitForFunction(() => document.getElementById('pj-count').textContent === '(1)');
  assert.deepEqual((await stored(page, 1)).events[0].attachments.map((a) => a.name), ['piece-2.pdf']);
  assert.equal(await page.locator('#te-pj-field .pj-mini-row').count(), 0);
}));

test('checklist: add by hand, templates with confirmation, tick, delete, empty; procedure templates add undated events', () => onDispute(1, async (page) => {
  assert.equal(await page.textContent('#chk-sub'), 'Aucune tâche — ajoutez-en ou choisissez un modèle.');
  assert.deepEqual(await page.$$eval('#chk-add-phase option', (os) => os.map((o) => o.textContent)), ['— Phase —']);
  assert.equal(await page.isVisible('#chk-add-form'), false);
  await page.click('#btn-check-add');
  await page.fill('#chk-add-inp', '  Relancer le conseil  ');
  await page.press('#chk-add-inp', 'Enter');
  assert.deepEqual((await stored(page, 1)).checklist, [{ task: 'Relancer le conseil', phase: 'Général', done: false }]);
  await page.fill('#chk-add-inp', '   ');
  await page.click('#btn-chk-add-confirm');
  assert.equal((await stored(page, 1)).checklist.length, 1);

  const dialogs = answerDialogs(page, [false, true, false, true, true]);
  await page.click('#btn-check-tpl');
  assert.deepEqual(await page.$$eval('#chk-tpl-list .tpl-card', (cs) => cs.map((c) => c.textContent)), [
    'Litige commercial3 phases · 12 tâches', 'Procedure d appel3 phases · 11 tâches', 'Expertise judiciaire3 phases · 10 tâches',
    'Recouvrement2 phases · 7 tâches', 'Prudhommes3 phases · 9 tâches']);
  const card = page.locator('#chk-tpl-list .tpl-card', { hasText: 'Recouvrement' });
  await card.click();
  assert.equal((await stored(page, 1)).checklist.length, 1);
  await card.click();
  assert.equal(await toastText(page), 'Modèle appliqué : Recouvrement');
  await page.waitForFunction(() => !document.getElementById('chk-tpl-modal').classList.contains('open'));
  assert.equal(await page.textContent('#chk-sub'), '0 / 8 tâches complétée');
  assert.deepEqual(await page.$$eval('#chk-phases .chk-phase-h', (hs) => hs.map((x) => x.textContent)), ['Général  0/1', 'Amiable  0/3', 'Judiciaire  0/4']);
  assert.deepEqual(await page.$$eval('#chk-add-phase option', (os) => os.map((o) => o.value)), ['', 'Général', 'Amiable', 'Judiciaire']);

  await page.locator('.chk-row', { hasText: 'Relance amiable 1' }).locator('.chk-box').check();
  await page.locator('.chk-row', { hasText: 'Relance amiable 2' }).locator('.chk-box').check();
  await page.evaluate(() => window.__LX_FLUSH__());
  assert.equal(await page.textContent('#chk-sub'), '2 / 8 tâches complétées');
  assert.equal(await page.textContent('#chk-pct'), '25%');
  assert.equal(await page.locator('.chk-row.done').count(), 2);
  await page.locator('.chk-row', { hasText: 'Relancer le conseil' }).hover();
  await page.locator('.chk-row', { hasText: 'Relancer le conseil' }).locator('.chk-del').click();
  await page.evaluate(() => window.__LX_FLUSH__());
  assert.equal(await page.textContent('#chk-sub'), '2 / 7 tâches complétées');

  await page.click('#btn-check-clear');
  assert.equal((await stored(page, 1)).checklist.length, 7);
  await page.click('#btn-check-clear');
  assert.deepEqual((await stored(page, 1)).checklist, []);
  assert.equal(await page.textContent('#chk-pct'), '0%');

  await page.click('#btn-tpl-open');
  assert.equal(await page.locator('#m-tpl .tpl-card').count(), 6);
  await page.locator('#m-tpl .tpl-card', { hasText: 'Negociation' }).click();
  // the dialog closes once the added steps are saved
  await page.waitForFunction(() => !document.getElementById('m-tpl').classList.contains('open'));
  assert.equal(await toastText(page), 'Modele applique : 3 etapes ajoutees');
  assert.deepEqual((await stored(page, 1)).events, [
    { date: '', type: 'Mise en demeure', desc: 'Mise en demeure amiable', doc: '', url: '' },
    { date: '', type: 'Audience', desc: 'Negociation et echanges de propositions', doc: '', url: '' },
    { date: '', type: 'Transaction', desc: 'Signature du protocole transactionnel', doc: '', url: '' },
  ]);
  assert.deepEqual(dialogs, [
    'Appliquer ce modele ? Les taches existantes sont conservees.', 'Appliquer ce modele ? Les taches existantes sont conservees.',
    'Vider toute la checklist de ce litige ?', 'Vider toute la checklist de ce litige ?',
    'Ajouter 3 etapes de procedure a ce litige ? Les etapes existantes seront conservees.']);
}));

test('risk map and case analysis of a fixture dispute; outside services get the question and the prompt', () => onDispute(0, async (page) => {
  const now = new Date(NOW);
  const risk = computeRiskAxes(DISPUTES[0], now);
  const five = risk.axes.slice(0, 5);
  assert.deepEqual(await page.$$eval('#risk-axes-legend .rr-leg-row', (rows) => rows.map((r) => r.textContent)),
    five.map((a) => `${a.label}${a.value}%`));
  assert.deepEqual(await page.$$eval('#risk-radar-svg .rr-value', (ts) => ts.map((t) => t.textContent)), five.map((a) => `${a.value}%`));
  assert.equal(await page.locator('#risk-radar-svg .rr-dot').count(), 5);
  assert.equal(await page.textContent('#risk-global-val'), `${risk.expo}%`);
  assert.deepEqual(await page.$$eval('#risk-global-score .rr-chip', (cs) => cs.map((c) => c.textContent)),
    risk.fondements.slice(0, 4).map((f) => f.code));

  assert.equal(await page.textContent('#analyse-body'), 'Cliquez sur "Analyser le dossier" pour obtenir une analyse automatique de ce litige.');
  const during = await page.evaluate(() => {
    document.getElementById('btn-run-analyse').click();
    return document.getElementById('analyse-body').textContent;
  });
  assert.equal(during, 'Analyse en cours...');
  await page.waitForSelector('#analyse-body .score-ring-wrap');
  const expected = computeAnalyse(DISPUTES[0], now);
  assert.equal(await page.textContent('.score-ring-wrap svg text'), String(expected.score));
  assert.equal(await toastText(page), `Analyse terminee — score : ${expected.score}/100`);
  assert.deepEqual((await stored(page)).lastAnalyse, expected.summary);
  assert.equal(await page.textContent('.analyse-ts'), `Analyse generee le ${expected.ts}`);

  const context = page.context();
  const opened = [];
  await context.route(/perplexity\.ai|copilot\.microsoft\.com/, (route) => { opened.push(route.request().url()); return route.fulfill({ body: 'ok' }); });
  await Promise.all([context.waitForEvent('page'), page.click('#btn-pplx')]);
  assert.match(opened[0], /^https:\/\/www\.perplexity\.ai\/search\?q=Je%20suis%20juriste/);
  await Promise.all([context.waitForEvent('page'), page.click('#btn-copilot')]);
  assert.equal(opened[1], 'https://copilot.microsoft.com/');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), copilotPrompt(DISPUTES[0], now));
}));

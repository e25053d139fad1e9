import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from '../testing/harness.mjs';
import { installFakeHost } from '../testing/stand-ins/fake-host.mjs';
import { profileReady, profileStorage, showRegister, storedRecords, withDataPage, withProfile } from '../testing/seed.mjs';

const NAME = 'Camille Martin';
const NOW = '2026-03-10T09:00:00Z';

const toasts = (page) => page.evaluate(() => window.__toasts);
const waitToast = (page, text) => page.waitForFunction((t) => window.__toasts.some(([m]) => m === t), text);
const bannerShown = (page) => page.isVisible('#import-json-confirm');
const file = (name, value, encoding = 'utf8') => ({ name, mimeType: 'application/json', buffer: Buffer.from(typeof value === 'string' ? value : JSON.stringify(value), encoding) });
const recordToasts = (page) => page.evaluate(() => {
  window.__toasts = [];
  onToast((message, kind) => window.__toasts.push([message, kind]));
});
// A large file is made in the page (head, `unit` repeated `count` times, tail) and chosen
// there: sent from the test it would cross the wire slowly.
const chooseMadeFile = (page, name, [head, unit, count, tail]) => page.evaluate(({ name, head, unit, count, tail }) => {
  const input = document.getElementById('input-import-json');
  const chosen = new DataTransfer();
  chosen.items.add(new File([head, unit.repeat(count), tail], name));
  input.files = chosen.files;
  input.dispatchEvent(new Event('change', { bubbles: true }));
}, { name, head, unit, count, tail });
const ALPHA = { soc: [{ ref: 'SOC-1', nom: 'Alpha SAS' }] };
const PDF = `data:application/pdf;base64,${Buffer.from('%PDF-1.4\n%%EOF\n').toString('base64')}`;
const PROFILE_LEFT = 'Fichier en attente abandonné : il avait été choisi dans un autre profil. Choisissez-le à nouveau dans celui-ci.';

test('a JSON backup chosen in one profile is not applied in another one opened before it is confirmed', async () => {
  const db = (nom) => JSON.stringify({ soc: [{ ref: 'SOC-1', nom }], ctr: [], lit: [], cons: [] });
  const app = await openApp({
    now: NOW,
    storage: {
      'lx-profiles': JSON.stringify([
        { id: 'pa', name: 'Anne', role: 'Juriste', color: '#2E7D52', pin: '' },
        { id: 'pb', name: 'Bruno', role: 'Juriste', color: '#2E5D8C', pin: '' }]),
      'lx-last-pf': 'pa',
      'lxp-pa-data': db('Société de Anne'),
      'lxp-pb-data': db('Société de Bruno'),
    },
    prepare: (page) => installFakeHost(page),
  });
  try {
    const { page } = app;
    await page.waitForSelector('#pf-screen.open');
    await page.click('.pf-card[data-id="pa"]');
    await profileReady(page, 'Anne');
    await recordToasts(page);
    await page.evaluate(() => goPage('donnees'));
    const backup = { db: { soc: [{ ref: 'SOC-9', nom: 'Importée' }], ctr: [], cons: [],
      lit: [{ ref: 'LIT-1', obj: 'Avec pièce', attachments: [{ id: 'pj-1', name: 'Assignation.pdf', size: 16, data: PDF }] }] } };
    await page.setInputFiles('#input-import-json', file('sauvegarde.json', backup));
    await page.waitForSelector('#import-json-confirm:not([hidden])');
    // the attachment's bytes went to the store of the profile the file was chosen in
    assert.ok(await page.evaluate(() => [...window.__hostRecords.blobs.keys()].some((k) => k.startsWith('pa/'))));

    await page.click('#sb-pf-btn');
    await page.waitForSelector('#pf-screen.open');
    await page.click('.pf-card[data-id="pb"]');
    await profileReady(page, 'Bruno');
    await waitToast(page, PROFILE_LEFT);
    await page.evaluate(() => goPage('donnees'));
    assert.equal(await bannerShown(page), false);
    await page.evaluate(() => document.getElementById('btn-import-json-ok').click());
    const storedNames = await page.evaluate(async () => {
      await window.__LX_FLUSH__();
      return [...window.__hostRecords.profiles.get('pb').entries.values()].map((text) => JSON.parse(text)).filter((v) => v?.nom).map((v) => v.nom);
    });
    assert.deepEqual(storedNames, ['Société de Bruno']);
    assert.equal((await toasts(page)).some(([m]) => m.startsWith('✓ Import réussi')), false);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
});

test('JSON files: Latin-1 read with its accents, syntax faults in French with line and column, limits refused before anything changes', () => withDataPage(
  { storage: profileStorage({ name: NAME, db: ALPHA }), name: NAME, now: NOW },
  async (page) => {
    const broken = '{\n  "soc": [\n    {"nom": "Alpha}\n  ]\n}';
    await page.setInputFiles('#input-import-json', file('cassé.json', broken));
    await waitToast(page, 'JSON invalide : texte entre guillemets non terminé à la ligne 3, colonne 13.');

    // arrays nested far too deep, and a flat file of 1 880 001 disputes: refused, with the progress shown on the way
    await page.evaluate(() => {
      window.__progress = [];
      const area = document.getElementById('import-json-progress');
      new MutationObserver(() => { if (!area.hidden) window.__progress.push(area.textContent); })
        .observe(area, { childList: true, subtree: true, attributes: true });
    });
    await chooseMadeFile(page, 'profond.json', ['', '[', 25_000_000, ']'.repeat(10)]);
    await waitToast(page, "Imbrication trop profonde (plus de 64 niveaux) à la ligne 1, colonne 65 : fichier refusé, vos données sont inchangées.");
    await chooseMadeFile(page, 'litiges.json', ['{"lit":[', '{"ref":"L"},', 1_880_000, '{"ref":"L"}]}']);
    await page.waitForFunction(() => window.__toasts.some(([m]) => m.startsWith('Liste trop longue (plus de 1 000 000 éléments)')));
    assert.ok((await page.evaluate(() => window.__progress)).some((text) => /^Vérification du fichier… \d+ %$/.test(text)));
    assert.equal(await page.isVisible('#import-json-progress'), false);
    assert.equal(await bannerShown(page), false);
    assert.deepEqual((await storedRecords(page)).db.soc, ALPHA.soc);

    await page.setInputFiles('#input-import-json', file('latin1.json', { db: { soc: [{ ref: 'SOC-2', nom: 'Société Générale' }] } }, 'latin1'));
    await page.waitForSelector('#import-json-confirm:not([hidden])');
    await page.click('#btn-import-json-ok');
    await waitToast(page, '✓ Import réussi — 1 soc · 0 ctr · 0 lit');
    assert.deepEqual((await storedRecords(page)).db.soc, [{ ref: 'SOC-2', nom: 'Société Générale' }]);
  },
));
const rowsOf = (page, listId) => page.$$eval(`#${listId} tr.reg-row, #${listId} tr[data-i]`, (rows) => rows.map((r) => r.textContent));

test('a record that is not an object is left out of its register and reported once; the others are drawn', () => withProfile({
  name: NAME,
  now: NOW,
  db: {
    soc: [null, { ref: 'SOC-1', nom: 'Alpha SAS', forme: 'SAS', stat: 'Active' }, 'texte'],
    ctr: [{ ref: 'CTR-1', titre: 'Bail commercial', stat: 'En cours' }, null],
    lit: [7, { ref: 'LIT-1', obj: 'Rupture brutale', stat: 'Actif' }],
    cons: [null, { ref: 'CONS-1', obj: 'Clause de non-concurrence', stat: 'En attente' }],
  },
}, async (page) => {
  await page.evaluate(() => {
    window.__toasts = [];
    onToast((message, kind) => window.__toasts.push([message, kind]));
  });
  const registers = [
    ['societes', 'list-soc', 'Alpha SAS', '2 fiches illisibles ignorées dans la liste des sociétés'],
    ['contrats', 'list-ctr', 'Bail commercial', '1 fiche illisible ignorée dans la liste des contrats'],
    ['litiges', 'list-lit', 'Rupture brutale', '1 fiche illisible ignorée dans la liste des litiges'],
    ['consultations', 'list-cons', 'Clause de non-concurrence', '1 fiche illisible ignorée dans la liste des consultations'],
  ];
  for (const [pageKey, listId, shown, reported] of registers) {
    await showRegister(page, pageKey, listId);
    const rows = await rowsOf(page, listId);
    assert.equal(rows.length, 1, pageKey);
    assert.ok(rows[0].includes(shown), `${pageKey}: ${rows[0]}`);
    assert.ok((await toasts(page)).some(([m, kind]) => m.startsWith(reported) && kind === 'err'), `${pageKey}: ${JSON.stringify(await toasts(page))}`);
  }
  // drawn again (back on a register), nothing is reported twice
  const told = (await toasts(page)).length;
  await showRegister(page, 'societes', 'list-soc');
  await page.fill('#search-soc', 'alp');
  await page.waitForFunction(() => document.querySelectorAll('#list-soc tr.reg-row').length === 1);
  assert.equal((await toasts(page)).length, told);
}));

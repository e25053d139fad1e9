// The data page's CSV cards, conversion prompts and standalone export, as a user meets them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, writeFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import Papa from 'papaparse';
import { profileReady, profileStorage, refuseSaves, storedRecords, withDataPage } from '../testing/seed.mjs';

const NOW = '2026-03-10T23:30:00+01:00'; // still the 10th in Paris, already the 10th in UTC
const NAME = 'Camille Martin';
const DB = {
  soc: [{ ref: 'SOC-1', nom: 'Alpha SAS', forme: 'SAS', stat: 'Active', tags: [] }],
  ctr: [
    { ref: 'CTR-0001', titre: 'Bail "Lyon"; avenant', type: 'Bail commercial', partie: '=HYPERLINK("http://x.example")', soc: 'SOC-1', debut: '2024-01-01', fin: '2026-12-31', val: '150000', stat: 'En cours', tags: ['bail', 'lyon'], notes: 'ligne 1\nligne 2 — 1 500 €' },
    { ref: 'CTR-0002', titre: 'NDA Société Générale', stat: 'En cours' },
  ],
  lit: [
    { ref: 'LIT-0001', obj: 'Rupture brutale', adv: '@Beta', jur: 'TC Lyon', rg: '24/001', risque: '-1500', niv: 'Eleve', date: '2025-01-10', stat: 'Actif', ctr: 'CTR-0001', tags: ['a', 'b'], events: [{ date: '2025-02-01', desc: 'x' }, { date: '2025-03-01', desc: 'y' }],
      notes: 'fin </script><script>window.__pwned = 1</script>' },
  ],
  cons: [],
};
const CNT = { s: 2, c: 3, l: 2, k: 1 };

const onDataPage = (body) => withDataPage({ storage: profileStorage({ name: NAME, db: DB, cnt: CNT }), name: NAME, now: NOW }, body);

const toasts = (page) => page.evaluate(() => window.__toasts);
const csvFile = (name, content) => ({ name, mimeType: 'text/csv', buffer: Buffer.isBuffer(content) ? content : Buffer.from(content) });
const result = (page) => page.evaluate(() => {
  const area = document.getElementById('csv-result');
  return { kind: area.className.replace('dx-result dx-result-', ''), text: area.textContent };
});

// Imports through the chooser and waits for the final result.
async function importCsv(page, name, content) {
  await page.evaluate(() => { document.getElementById('csv-result').className = 'dx-result'; });
  await page.setInputFiles('#inp-csv', csvFile(name, content));
  await page.waitForFunction(() => /dx-result-(ok|warn|err)/.test(document.getElementById('csv-result').className), null, { timeout: 60000 });
  return result(page);
}

async function download(page, selector) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  return { name: file.suggestedFilename(), bytes: await readFile(await file.path()) };
}

test('both CSV exports: file names, byte-order mark, and every tricky cell read back by a real parser', () => onDataPage(async (page) => {
  const contracts = await download(page, '#btn-export-csv-ctr');
  assert.equal(contracts.name, 'contrats-2026-03-10.csv');
  assert.deepEqual([...contracts.bytes.subarray(0, 3)], [0xEF, 0xBB, 0xBF]);
  const ctrRows = Papa.parse(contracts.bytes.toString('utf8').slice(1), { delimiter: ';' });
  assert.deepEqual(ctrRows.errors, []);
  assert.deepEqual(ctrRows.data, [
    ['Reference', 'Titre', 'Type', 'Partie', 'Societe', 'Debut', 'Fin', 'Valeur', 'Statut', 'Tags', 'Notes', 'Reconduction tacite', 'Preavis', 'Date limite de denonciation'],
    ['CTR-0001', 'Bail "Lyon"; avenant', 'Bail commercial', '\'=HYPERLINK("http://x.example")', 'SOC-1', '2024-01-01', '2026-12-31', '150000', 'En cours', 'bail, lyon', 'ligne 1\nligne 2 — 1 500 €', '', '', ''],
    ['CTR-0002', 'NDA Société Générale', '', '', '', '', '', '', 'En cours', '', '', '', '', ''],
  ]);
  assert.ok(contracts.bytes.toString('utf8').endsWith('"En cours";"";"";"";"";""'));

  const disputes = await download(page, '#btn-export-csv-lit');
  assert.equal(disputes.name, 'litiges-2026-03-10.csv');
  const litRows = Papa.parse(disputes.bytes.toString('utf8').replace(/^\uFEFF/, ''), { delimiter: ';' }).data;
  assert.deepEqual(litRows[1], ['LIT-0001', 'Rupture brutale', "'@Beta", 'TC Lyon', '24/001', '-1500', 'Eleve', '2025-01-10', 'Actif', 'CTR-0001', 'a, b', '2']);
  assert.deepEqual(await toasts(page), [['CSV exporte avec succes', 'ok'], ['CSV exporte avec succes', 'ok']]);
}));

test('CSV import: companies with generated references, then disputes with quoted values, journaled', () => onDataPage(async (page) => {
  let out = await importCsv(page, 'societes.csv', 'nom;forme;siren\r\nGamma Industrie;;552100554\r\n"Delta; Fils";SARL;\r\n');
  assert.deepEqual(out, { kind: 'ok', text: '2 sociétés importées' });
  let stored = await storedRecords(page);
  assert.deepEqual(stored.db.soc.slice(1), [
    { ref: 'SOC-IMP-3', nom: 'Gamma Industrie', siren: '552100554', forme: 'SAS', pays: 'France', stat: 'Active', tags: [], notes: '' },
    { ref: 'SOC-IMP-4', nom: 'Delta; Fils', siren: '', forme: 'SARL', pays: 'France', stat: 'Active', tags: [], notes: '' },
  ]);
  assert.deepEqual(stored.cnt, { ...CNT, s: 4 });

  out = await importCsv(page, 'litiges.tsv', 'ref\tobj\ttitre\ttags\nLTG-9\t"Retard\nde livraison"\tx\tsuivi;cabinet\n');
  assert.deepEqual(out, { kind: 'ok', text: '1 litiges importés' });
  stored = await storedRecords(page);
  assert.deepEqual(stored.db.lit.at(-1), { ref: 'LTG-9', obj: 'Retard\nde livraison', adv: '', jur: '', ctr: '', risque: '', date: '', honoraires: '', notes: '', tags: ['suivi', 'cabinet'], niv: 'Modere', stat: 'Actif', aud: '', rg: '', analyse: '', events: [], checks: [] });
  assert.deepEqual(stored.db._journal.map((e) => [e.type, e.desc]), [['import', '2 sociétés importées'], ['import', '1 litiges importés']]);
}));

const cp1252 = (text) => Buffer.from([...text].map((c) => ({ '€': 0x80, 'Œ': 0x8C }[c] ?? c.charCodeAt(0))));
const utf16le = (text) => Buffer.concat([Buffer.from([0xFF, 0xFE]), Buffer.from(text, 'utf16le')]);

test('bad files: a clear message and nothing stored changes; other encodings import correctly', () => onDataPage(async (page) => {
  const before = await storedRecords(page);
  const refused = [
    ['vide.csv', '', 'CSV vide.'],
    ['entete.csv', 'nom;forme;siren\n', 'CSV vide.'],
    ['autre.csv', 'Nom;Raison\nA;B', 'Structure non reconnue. Colonnes attendues : obj/adv, titre/type, ou nom/forme.'],
    ['guillemet.csv', 'obj;adv\nA;B\n"C;D\nE;F', 'Guillemet non fermé à partir de la ligne 3 : le fichier n\'a pas été importé. Vérifiez les guillemets de cette ligne.'],
    ['classeur.csv', Buffer.from([0x50, 0x4B, 3, 4, 20, 0, 0, 0, 8, 0]), "Ce fichier n'est pas un texte CSV (fichier binaire, par exemple un classeur .xlsx). Enregistrez-le au format CSV puis importez-le."],
  ];
  for (const [name, content, message] of refused) {
    assert.deepEqual(await importCsv(page, name, content), { kind: 'err', text: message }, name);
  }
  assert.deepEqual(await storedRecords(page), before);

  // A save that fails takes the rows out again: memory and storage as before.
  await refuseSaves(page);
  assert.deepEqual(await importCsv(page, 'soc.csv', 'nom\nA\nB'), { kind: 'err', text: "Erreur : l'enregistrement a échoué, aucune ligne n'a été importée. Vos données sont inchangées." });
  assert.deepEqual(await storedRecords(page), before);
  await page.reload();
  await profileReady(page, NAME);
  await page.evaluate(() => { window.__toasts = []; onToast((m, k) => window.__toasts.push([m, k])); goPage('donnees'); });
  await page.waitForSelector('#csv-dropzone');

  const text = 'nom,pays\nŒuvres Sociétés,€ Zone\n';
  assert.deepEqual(await importCsv(page, 'win.csv', cp1252(text)), { kind: 'ok', text: '1 sociétés importées' });
  assert.deepEqual(await importCsv(page, 'u16.csv', utf16le(text)), { kind: 'ok', text: '1 sociétés importées' });
  const names = (await storedRecords(page)).db.soc.map((s) => [s.nom, s.pays]);
  assert.deepEqual(names.slice(1), [['Œuvres Sociétés', '€ Zone'], ['Œuvres Sociétés', '€ Zone']]);
  // the failed import gave back its counter: numbering goes on from where it was
  assert.deepEqual((await storedRecords(page)).db.soc.map((s) => s.ref), ['SOC-1', 'SOC-IMP-3', 'SOC-IMP-4']);

  const ragged = await importCsv(page, 'ragged.csv', 'titre;type;partie\nA;B\nC;D;E\nF;G;H;I\n');
  assert.equal(ragged.kind, 'warn');
  assert.equal(ragged.text, "3 contrats importés" + "Attention : 2 lignes (2, 4) n'ont pas le même nombre de valeurs que l'en-tête ; valeurs manquantes laissées vides, valeurs en trop ignorées. Vérifiez ces lignes.");
}));

test('50 000 lines: the card shows its progress, the page stays responsive, every row is imported', () => onDataPage(async (page) => {
  const lines = ['nom;forme;siren'];
  for (let i = 0; i < 50000; i++) lines.push(`Société n°${i};SAS;${String(100000000 + i)}`);
  await page.evaluate(() => {
    window.__seen = new Set();
    new MutationObserver(() => window.__seen.add(document.getElementById('csv-result').className))
      .observe(document.getElementById('csv-result'), { attributes: true, childList: true, subtree: true });
    window.__ticks = 0;
    window.__ticker = setInterval(() => { window.__ticks += 1; }, 50);
  });
  const out = await importCsv(page, 'gros.csv', lines.join('\n'));
  assert.deepEqual(out, { kind: 'ok', text: '50000 sociétés importées' });
  const { seen, ticks } = await page.evaluate(() => ({ seen: [...window.__seen], ticks: window.__ticks }));
  assert.ok(seen.includes('dx-result dx-result-busy'), seen.join());
  assert.ok(ticks > 1, `timers ran ${ticks} times during the import`);
}));

test('prompt tiles: tabs per tile, copy with confirmation, and a refused clipboard still lets the user copy', () => onDataPage(async (page) => {
  await page.click('.ai-prompt-tab[data-prompt="all"]');
  await page.click('.ai-csv-tab[data-prompt="lit"]');
  assert.deepEqual(await page.evaluate(() => ['.ai-prompt-tab', '.ai-csv-tab', '.ai-xls-tab'].map((s) => document.querySelector(`${s}.active`).dataset.prompt)), ['all', 'lit', 'soc']);
  await page.click('#ai-prompt-copy');
  await page.waitForSelector('#ai-prompt-copied.show');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(copied, /^Tu es un expert en structuration de données juridiques/);
  assert.ok(copied.endsWith('Voici mon/mes fichier(s) :'));
  assert.equal(copied, await page.textContent('#ai-prompt-box'));
  assert.deepEqual((await toasts(page)).at(-1), ['Prompt copié dans le presse-papiers', 'ok']);
  await page.waitForFunction(() => !document.getElementById('ai-prompt-copied').classList.contains('show'), null, { timeout: 3000 });

  // clipboard interface refused, copy command refused too: the text is selected for Ctrl+C
  await page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new DOMException('refusé', 'NotAllowedError'));
    document.execCommand = () => false;
  });
  await page.click('#ai-xls-prompt-copy');
  await page.waitForFunction(() => window.__toasts.at(-1)?.[1] === 'err');
  assert.equal(await page.isVisible('#ai-xls-prompt-copied.show'), false);
  assert.equal(await page.evaluate(() => String(window.getSelection())), await page.textContent('#ai-xls-prompt-box'));
}));

test('the standalone HTML export opens from disk without network and shows the records', () => onDataPage(async (page) => {
  const file = await download(page, '#btn-export-html');
  assert.equal(file.name, 'lx-2026-03-10-autonome.html');
  assert.deepEqual((await toasts(page)).at(-1), ['HTML autonome généré !', 'ok']);
  const html = file.bytes.toString('utf8');
  assert.ok(html.includes('var _PRELOAD_DB  = {'));
  assert.ok(!html.includes('fin </script>'));
  // the PDF reader, a file beside the shipped document, is carried inside the single file
  assert.equal(html.split('id="lx-pdf-reader"').length, 2);

  const dir = await mkdtemp(join(tmpdir(), 'lexivo-standalone-'));
  const path = join(dir, file.name);
  await writeFile(path, file.bytes);
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium', args: ['--no-sandbox'] });
  try {
    const context = await browser.newContext({ offline: true });
    const copy = await context.newPage();
    const errors = [];
    copy.on('pageerror', (err) => errors.push(String(err)));
    const fetched = [];
    await context.route(/^(?!file:)/, (route) => { fetched.push(route.request().url()); route.abort(); });
    await copy.goto(pathToFileURL(path).href);
    await copy.waitForFunction(() => document.getElementById('sbp-name')?.textContent === 'Profil 1');
    await copy.evaluate(() => goPage('litiges'));
    await copy.waitForFunction(() => document.querySelector('#list-lit')?.textContent.includes('Rupture brutale'));
    await copy.evaluate(() => goPage('contrats'));
    await copy.waitForFunction(() => document.querySelector('#list-ctr')?.textContent.includes('NDA Société Générale'));
    // a page the shipped document fetches at its first showing is carried inside
    await copy.evaluate(() => goPage('stats'));
    await copy.waitForSelector('#page-stats.active #st-ctr-statut');
    assert.equal(await copy.evaluate(() => window.__pwned), undefined);
    assert.deepEqual(await copy.evaluate(() => Object.keys(JSON.parse(document.getElementById('lx-pdf-reader').textContent))), ['worker', 'display']);
    // its own export button works too, with its handlers in place
    await copy.evaluate(() => goPage('donnees'));
    await copy.waitForSelector('#btn-export-html');
    assert.deepEqual(errors, []);
    assert.deepEqual(fetched, []);
  } finally {
    await browser.close();
    await rm(dir, { recursive: true, force: true });
  }
}));

test('CSV import: a bad notice period is reported on its line and the contract imported without it', () => onDataPage(async (page) => {
  const out = await importCsv(page, 'contrats.csv', 'titre;fin;tacitRenewal;noticePeriod\nBail;2026-12-31;oui;3 mois\nNDA;2026-06-30;;-2 mois\n');
  assert.equal(out.kind, 'warn');
  assert.equal(out.text, '2 contrats importésValeurs non importées, enregistrements importés sans elles — ligne 3 : Préavis : le nombre ne peut pas être négatif.');
  const added = (await storedRecords(page)).db.ctr.filter((c) => c.ref.startsWith('CTR-IMP-'));
  assert.deepEqual(added.map((c) => [c.titre, c.tacitRenewal, c.noticePeriod]), [['Bail', true, { value: 3, unit: 'mois' }], ['NDA', undefined, undefined]]);
}));

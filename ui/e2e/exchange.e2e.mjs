import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { profileStorage, storedRecords, withDataPage } from '../testing/seed.mjs';
import { settled } from '../testing/harness.mjs';

const NOW = '2026-03-10T09:00:00Z';
const NAME = 'Camille Martin';
const PDF = `data:application/pdf;base64,${Buffer.from('%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n').toString('base64')}`;
const DB = {
  soc: [{ ref: 'SOC-1', nom: 'Alpha SAS', forme: 'SAS', stat: 'Active', tags: ['groupe'] }, { ref: 'SOC-2', nom: 'Beta SARL', stat: 'Dissoute' }],
  ctr: [{ ref: 'CTR-0004', titre: 'Contrat de distribution', soc: 'SOC-1', fin: '2026-06-30', stat: 'En cours', champLibre: 'gardé' }],
  lit: [
    { ref: 'LIT-0010', obj: 'Rupture brutale', niv: 'Eleve', stat: 'Actif', attachments: [{ id: 'pj-1', name: 'Assignation.pdf', size: 58, date: '2026-01-05', data: PDF }],
      events: [{ date: '2026-02-01', type: 'Audience', desc: 'Plaidoiries', attachments: [{ id: 'pj-2', name: 'Conclusions.pdf', size: 58, date: '2026-01-20', data: PDF }] }],
      hist: [{ date: '05/01/2026 10:00', txt: 'Fiche consultee', type: 'info' }] },
    { ref: 'LIT-0011', obj: 'Contrefaçon', stat: 'En appel', events: [] },
  ],
  cons: [{ ref: 'CONS-0001', obj: 'Clause de non-concurrence', pri: 'Urgente', stat: 'En attente' }],
  _notes: [{ text: 'Relancer le cabinet', link: '', linkRef: '', time: '09/03/2026 09:00:00', type: 'note' }],
  _journal: [{ type: 'create', icon: '', title: 'Création', desc: 'Contrat cree', time: '2026-03-09T08:00:00.000Z' }],
};
const CNT = { s: 3, c: 5, l: 12, k: 2 };
// What the records store holds: the attachment bytes are kept beside the records, by item id.
const SAVED = JSON.parse(JSON.stringify(DB, (key, value) => (key === 'data' ? undefined : value)));
const EMPTY = { soc: [], ctr: [], lit: [], cons: [] };

// prepare runs before the first load: a reload would come after the profile moved into storage
const onDataPage = (storage, body, { prepare } = {}) => withDataPage({ storage, name: NAME, now: NOW, prepare }, body);

const toasts = (page) => page.evaluate(() => window.__toasts);
const waitToast = (page, text) => page.waitForFunction((t) => window.__toasts.some(([m]) => m === t), text);
const bannerShown = (page) => page.isVisible('#import-json-confirm');
const summary = (page) => page.textContent('#import-json-summary');
const activePage = (page) => page.evaluate(() => currentPageKey());
const file = (name, value) => ({ name, mimeType: 'application/json', buffer: Buffer.from(typeof value === 'string' ? value : JSON.stringify(value)) });

async function exportBackup(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btn-export-json')]);
  return { name: download.suggestedFilename(), backup: JSON.parse(await readFile(await download.path(), 'utf8')) };
}

// Drops a file on the drop area as the browser would, with the drag highlight on the way.
function dropFile(page, name, text) {
  return page.evaluate(({ name, text }) => {
    const zone = document.getElementById('json-dropzone');
    const dataTransfer = new DataTransfer();
    dataTransfer.items.add(new File([text], name));
    const fire = (type, target = zone) => target.dispatchEvent(new DragEvent(type, { dataTransfer, bubbles: true, cancelable: true }));
    const seen = [];
    fire('dragenter');
    fire('dragenter', zone.querySelector('.dx-drop-text'));
    fire('dragleave', zone.querySelector('.dx-drop-text'));
    seen.push(zone.classList.contains('drag-active'));
    fire('drop');
    seen.push(zone.classList.contains('drag-active'));
    return seen;
  }, { name, text });
}

test('a backup exported, then imported after a reset, brings back records, counters, notes, journal and attachments', () => onDataPage(
  profileStorage({ name: NAME, db: DB, cnt: CNT }),
  async (page) => {
    const { name, backup } = await exportBackup(page);
    assert.equal(name, 'lx-backup-2026-03-10.json');
    assert.deepEqual(backup, { db: DB, cnt: CNT, exported: '2026-03-10T09:00:00.000Z' });
    assert.deepEqual(await toasts(page), [['Sauvegarde JSON exportee avec succes', 'ok']]);

    // Refusing either question of the reset changes nothing.
    const asked = [];
    const answers = [false, true, false, true, true];
    page.on('dialog', (d) => { asked.push(d.message()); answers.shift() ? d.accept() : d.dismiss(); });
    await page.click('#btn-reset-all');
    await page.click('#btn-reset-all');
    assert.deepEqual(await storedRecords(page), { db: SAVED, cnt: CNT });
    await page.click('#btn-reset-all');
    await waitToast(page, 'Donnees reinitialisees');
    const ask = 'Reinitialiser TOUTES les donnees ? Cette action est irreversible.';
    const again = 'Confirmez-vous la reinitialisation complete ?';
    assert.deepEqual(asked, [ask, ask, again, ask, again]);
    const afterReset = await storedRecords(page);
    assert.deepEqual({ ...afterReset.db, _journal: undefined }, { ...EMPTY, _journal: undefined });
    assert.deepEqual(afterReset.cnt, { s: 1, c: 1, l: 1, k: 1 });
    assert.equal(await activePage(page), 'dashboard');
    assert.deepEqual((await toasts(page)).at(-1), ['Donnees reinitialisees', 'err']);

    await page.evaluate(() => goPage('donnees'));
    await page.setInputFiles('#input-import-json', file(name, backup));
    await page.waitForSelector('#import-json-confirm:not([hidden])');
    assert.equal(await summary(page), `📂 ${name} — 2 société(s), 1 contrat(s), 2 litige(s). Les données actuelles seront remplacées.`);
    await page.click('#btn-import-json-ok');
    await waitToast(page, '✓ Import réussi — 2 soc · 1 ctr · 2 lit');
    assert.equal(await activePage(page), 'dashboard');
    assert.equal(await bannerShown(page), false);

    const restored = await storedRecords(page);
    assert.deepEqual(restored.cnt, CNT);
    // the import's own toast is journaled after the restored entries
    assert.deepEqual(restored.db, { ...SAVED, _journal: [...DB._journal, restored.db._journal.at(-1)] });
    assert.equal(restored.db._journal.at(-1).title, 'Import');
    await page.evaluate(() => goPage('donnees'));
    assert.deepEqual((await exportBackup(page)).backup.db.lit, DB.lit, 'the attachments came back whole');

    // the record pages show the imported records
    await page.evaluate(() => goPage('litiges'));
    await page.waitForFunction(() => document.querySelectorAll('#list-lit tr:not(.sk-row)').length === 2);
    await page.evaluate(() => goPage('societes'));
    await page.waitForFunction(() => document.querySelector('#list-soc')?.textContent.includes('Beta SARL'));
  },
));

test('choosing and dropping files: kinds refused, invalid JSON explained, a newer file replaces the pending one, cancel forgets it', () => onDataPage(
  profileStorage({ name: NAME, db: DB, cnt: CNT }),
  async (page) => {
    // a dropped file must be named .json; nothing else is read
    assert.deepEqual(await dropFile(page, 'export.txt', JSON.stringify({ lit: [] })), [true, false]);
    await waitToast(page, 'Fichier .json requis');
    assert.equal(await bannerShown(page), false);

    const flat = { lit: [{ ref: 'LTG-001', obj: 'A' }, { ref: 'LTG-014', obj: 'B' }] };
    await dropFile(page, 'export.JSON', JSON.stringify(flat));
    await page.waitForSelector('#import-json-confirm:not([hidden])');
    assert.equal(await summary(page), '📂 export.JSON — 0 société(s), 0 contrat(s), 2 litige(s). Les données actuelles seront remplacées.');

    // not JSON, chosen: where it goes wrong, in French, and the banner of the earlier file stays
    await page.setInputFiles('#input-import-json', file('notes.json', '{"soc": ['));
    await waitToast(page, 'JSON invalide : « ] » attendu à la ligne 1, colonne 10.');
    await page.setInputFiles('#input-import-json', file('sans-db.json', { cnt: CNT }));
    await waitToast(page, 'JSON invalide : Clé "db" manquante');
    assert.deepEqual((await toasts(page)).map(([, kind]) => kind), ['err', 'err', 'err']);
    assert.equal(await bannerShown(page), true);
    // ...but no file is pending any more: confirming does nothing
    await page.click('#btn-import-json-ok');
    assert.deepEqual(await storedRecords(page), { db: SAVED, cnt: CNT });

    await page.setInputFiles('#input-import-json', file('a.json', flat));
    await page.setInputFiles('#input-import-json', file('b.json', { soc: [{ ref: 'S-7', nom: 'Gamma' }], ctr: [] }));
    await page.waitForFunction(() => document.getElementById('import-json-summary').textContent.startsWith('📂 b.json — 1 société(s)'));
    await page.click('#btn-import-json-cancel');
    assert.equal(await bannerShown(page), false);
    assert.deepEqual(await storedRecords(page), { db: SAVED, cnt: CNT });

    await page.setInputFiles('#input-import-json', file('a.json', flat));
    await page.setInputFiles('#input-import-json', file('b.json', { soc: [{ ref: 'S-7', nom: 'Gamma' }], ctr: [] }));
    await page.waitForFunction(() => document.getElementById('import-json-summary').textContent.startsWith('📂 b.json'));
    await page.click('#btn-import-json-ok');
    await waitToast(page, '✓ Import réussi — 1 soc · 0 ctr · 0 lit');
    const stored = await storedRecords(page);
    assert.deepEqual(stored.cnt, { s: 8, c: 1, l: 100, k: 1 });
    assert.deepEqual(stored.db.soc, [{ ref: 'S-7', nom: 'Gamma' }]);
  },
));

test('an import that cannot be stored leaves the previous records in place and in memory, and is not announced', () => onDataPage(
  profileStorage({ name: NAME, db: DB, cnt: CNT }),
  async (page) => {
    const huge = { db: { soc: [{ ref: 'SOC-1', nom: 'Sans stockage', notes: 'é€' }], ctr: [], lit: [], cons: [] }, cnt: { s: 2, c: 1, l: 1, k: 1 } };
    await page.setInputFiles('#input-import-json', file('grande.json', huge));
    await page.waitForSelector('#import-json-confirm:not([hidden])');
    await page.click('#btn-import-json-ok');
    await page.waitForFunction(() => window.__toasts.length > 0);
    // the file stays pending, so the user can try again or cancel
    await page.waitForSelector('#import-json-confirm:not([hidden])');
    await settled(page);
    assert.deepEqual(await toasts(page), [[
      "Enregistrement impossible : ce navigateur n'offre aucun stockage durable pour les données du profil.", 'err']]);
    assert.equal(await activePage(page), 'donnees');
    assert.deepEqual((await exportBackup(page)).backup.db, DB);
  },
  { prepare: (page) => page.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined })) },
));

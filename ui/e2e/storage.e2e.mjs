import test from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from '../testing/harness.mjs';
import { installFakeHost } from '../testing/stand-ins/fake-host.mjs';
import { PARTS_ASKED_AHEAD } from '../bridge/facades.js';
import { PID, profileReady, profileStorage, storedBlob, storedRecords } from '../testing/seed.mjs';

const NAME = 'Claire Martin';
const PDF = `data:application/pdf;base64,${Buffer.from('%PDF-1.4 acte').toString('base64')}`;
const OLD_DB = {
  soc: [{ ref: 'SOC-1', nom: 'Société Générale d’Études' }],
  lit: [{ ref: 'LIT-0001', obj: 'Rupture – préjudice', attachments: [{ id: 'pj-1-aaaaaa', name: 'acte.pdf', size: 13, data: PDF, date: '2026-01-05' }], events: [] }],
};

// What the page holds in memory, attachments read back through the records layer.
const inMemory = (page) => page.evaluate(async () => {
  await window.__LX_FLUSH__();
  const [soc] = document.querySelectorAll('#list-soc tr');
  return { soc: soc?.textContent ?? '' };
});

/** The app on a profile seeded in the old layout; checks no page error was raised. */
async function withOldProfile(body, seed = {}) {
  const app = await openApp({ storage: profileStorage({ name: NAME, db: OLD_DB, ...seed }) });
  try {
    await profileReady(app.page, NAME);
    await body(app.page);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
}

test('browser: an old-layout profile moves into IndexedDB once, its keys go, and it comes back after a restart', () => withOldProfile(async (page) => {
  const stored = await storedRecords(page);
  assert.deepEqual(stored.cnt, { s: 2, c: 1, l: 2, k: 1 });
  assert.deepEqual(stored.db.lit[0].attachments, [{ id: 'pj-1-aaaaaa', name: 'acte.pdf', size: 13, date: '2026-01-05' }]);
  assert.equal(await storedBlob(page, 'pj-1-aaaaaa'), PDF.split(',')[1]);
  // the old layout's keys (the day's digest keeps a key of its own there)
  const oldLayout = ['data', 'cnt', 'act', 'pins'].map((name) => `lxp-${PID}-${name}`);
  assert.deepEqual(await page.evaluate((keys) => Object.keys(localStorage).filter((k) => keys.includes(k)), oldLayout), []);

  // an edit through the interface, then a restart of the page
  await page.evaluate(() => goPage('societes'));
  await page.waitForSelector('#list-soc tr:not(.sk-row)');
  await page.click('#list-soc tr:first-child [data-act="edit-soc"]');
  await page.fill('#s-nom', 'Société Nouvelle – Études');
  await page.click('#btn-soc-save');
  await page.waitForFunction(() => document.querySelector('#list-soc')?.textContent.includes('Nouvelle'));
  assert.equal((await storedRecords(page)).db.soc[0].nom, 'Société Nouvelle – Études');

  await page.reload();
  await profileReady(page, NAME);
  await page.evaluate(() => goPage('societes'));
  await page.waitForFunction(() => document.querySelector('#list-soc')?.textContent.includes('Nouvelle – Études'));
  assert.match((await inMemory(page)).soc, /Société Nouvelle – Études/);

  // the attachment survives the restart and opens from its stored bytes
  await page.evaluate(() => openTimeline(0));
  await page.waitForSelector('#pj-list .pj-row');
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#pj-list .pj-dl').first().click()]);
  const { readFile } = await import('node:fs/promises');
  assert.equal((await readFile(await download.path())).toString(), '%PDF-1.4 acte');
}, { cnt: { s: 2, c: 1, l: 2, k: 1 } }));

test('an attachment whose bytes are missing says "Pièce jointe corrompue" and nothing else breaks', () => withOldProfile(async (page) => {
  await storedRecords(page);
  await page.evaluate((pid) => new Promise((resolve) => {
    const req = indexedDB.open('lexivo-records');
    req.onsuccess = () => {
      const tx = req.result.transaction('blobs', 'readwrite');
      tx.objectStore('blobs').delete([pid, 'pj-1-aaaaaa']);
      tx.oncomplete = () => { req.result.close(); resolve(); };
    };
  }), PID);
  await page.evaluate(() => openTimeline(0));
  await page.waitForSelector('#pj-list .pj-row');
  await page.locator('#pj-list .pj-open').first().click();
  await page.waitForFunction(() => document.querySelector('#toast .toast-msg')?.textContent === 'Pièce jointe corrompue');
  assert.equal(await page.textContent('#pj-count'), '(1)');
}));

test('host: records and bytes go to the host commands, one batch per save; snapshots are listed and restored after a confirmation', async () => {
  // The page runs inside the host from its first load: a browser load before would move the records first.
  const app = await openApp({
    storage: profileStorage({ name: NAME, db: OLD_DB }),
    prepare: async (page) => {
      await installFakeHost(page);
      await page.addInitScript(() => {
        window.__hostSnapshots.p1 = [
          { id: '2026-03-10', date: '2026-03-10T07:00:00Z', kind: 'daily', size_bytes: 52428 },
          { id: '2026-03-02', date: '2026-03-02T07:00:00Z', kind: 'weekly', size_bytes: 1258291 },
        ];
      });
    },
  });
  try {
    const { page } = app;
    await profileReady(page, NAME);
    // the move into the records store ends with the orphan check
    await page.waitForFunction(() => window.__hostCalls.some((c) => c.command === 'blob_list'));
    // what is written, and when; reads are left aside (the PDF text index may read the file at any moment)
    const calls = await page.evaluate(async () => {
      await window.__LX_FLUSH__();
      return window.__hostCalls.map((c) => c.command).filter((c) => /^(records_|blob_|load_database)/.test(c) && c !== 'blob_get');
    });
    // the first parts are asked for with the opening, before it tells there is no store
    const ahead = Array(PARTS_ASKED_AHEAD).fill('records_part');
    assert.deepEqual(calls, ['records_open', ...ahead, 'load_database', 'blob_put', 'records_commit', 'blob_list']);
    const store = await page.evaluate(() => {
      const { seq, entries } = window.__hostRecords.profiles.get('p1');
      return { seq, texts: [...entries.values()] };
    });
    assert.equal(store.seq, 1);
    assert.equal(store.texts.some((text) => text.includes('base64')), false);
    assert.deepEqual(await page.evaluate(() => [...window.__hostRecords.blobs.keys()]), ['p1/pj-1-aaaaaa']);
    assert.deepEqual(await page.evaluate(() => Object.keys(localStorage).filter((k) => k.endsWith('-data'))), []);

    await page.evaluate(() => goPage('donnees'));
    await page.waitForSelector('#dx-snapshots .dx-snap');
    assert.deepEqual(await page.$$eval('#dx-snapshots .dx-snap', (rows) => rows.map((r) => r.innerText.replace(/\s+/g, ' ').trim())), [
      '10/03/2026 08:00 Quotidienne 51.2 Ko Restaurer', '02/03/2026 08:00 Hebdomadaire 1.2 Mo Restaurer',
    ]);
    const asked = [];
    page.on('dialog', (d) => { asked.push(d.message()); d.accept(); });
    await page.click('#dx-snapshots .dx-snap:first-child .dx-snap-restore');
    await page.waitForFunction(() => document.querySelector('#toast .toast-msg')?.textContent === 'Sauvegarde du 10/03/2026 08:00 restaurée');
    assert.match(asked[0], /^Restaurer la sauvegarde du 10\/03\/2026 08:00 \?/);
    const restoreCalls = await page.evaluate(() => window.__hostCalls.filter((c) => c.command === 'snapshot_restore' || c.command === 'records_open')
      .map(({ command, profileId, id }) => ({ command, profileId, id })));
    assert.deepEqual(restoreCalls.slice(-2), [
      { command: 'snapshot_restore', profileId: 'p1', id: '2026-03-10' }, { command: 'records_open', profileId: 'p1', id: undefined }]);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
});

test('browser: the snapshots card says they are kept by the desktop application', async () => {
  const app = await openApp({ storage: profileStorage({ name: NAME }) });
  try {
    await profileReady(app.page, NAME);
    await app.page.evaluate(() => goPage('donnees'));
    await app.page.waitForSelector('#donnees-snapshots .dx-card');
    assert.match(await app.page.textContent('#donnees-snapshots .dx-card'), /conservées par l'application de bureau/);
  } finally {
    await app.close();
  }
});

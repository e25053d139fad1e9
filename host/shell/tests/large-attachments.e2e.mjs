// Three 10 Mo PDF files attached to a dispute through its attachments panel in the real
// window are saved, come back byte for byte after the program restarts, and their bytes are
// in the host's blob store, out of the records; a save that fails is never announced as done. The JSON
// backup and the standalone HTML copy saved from the "Données & Export" page carry them
// intact, and importing the backup after a reset brings them back byte for byte.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdir, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { downloadsHome } from './downloads-home.mjs';
import { startDriver, waitFor } from './webdriver.mjs';
import { acceptConfirms, importBackup, openDispute, recordToasts, showDispute, sinceEvent, toastDelay, toasts, waitForToast } from './dispute-page.mjs';
import { makePdf } from './pdf-fixture.mjs';
import { withRecords } from './records-in-page.mjs';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID || 'fr.lexivo.app';
if (!binary) throw new Error('set LEXIVO_BINARY');

const MAX_PDF_BYTES = 10 * 1024 * 1024;
const FILES = [
  ['Assignation.pdf', MAX_PDF_BYTES],
  ['Conclusions en réponse.pdf', MAX_PDF_BYTES - 85760],
  ['Pièces adverses.pdf', 10_000_000],
];
const DISPUTE = { soc: [], ctr: [], cons: [], lit: [{ ref: 'LIT-0001', obj: 'Contrefaçon de marque', events: [], attachments: [] }] };
const ADDED = '3 pièce(s) jointe(s) ajoutée(s)';

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const fromDataUrl = (data) => Buffer.from(data.slice(data.indexOf(',') + 1), 'base64');

// The dispute's attachments as the document holds them: name, size, and the digest of the
// bytes, read from the item while it still carries them, else from the host's blob store.
const ITEMS = withRecords(`
  await LXR.pfActivate(args[0]);
  const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
  const out = [];
  for (const { id, name, size, data } of LXR.DB.lit[0]?.attachments ?? []) {
    let digest = null;
    if (typeof data === 'string') {
      const binary = atob(data.slice(data.indexOf(',') + 1));
      const bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
      digest = hex(await crypto.subtle.digest('SHA-256', bytes));
    }
    out.push({ id, name, size, digest });
  }
  return out;`);

const BACKUP_FILE = /^lx-backup-\d{4}-\d{2}-\d{2}\.json$/;
const STANDALONE_FILE = /^lx-\d{4}-\d{2}-\d{2}-autonome\.html$/;
// The records a standalone copy opens with: its first preload statement's value.
const preloadedDb = (html) => {
  const start = html.indexOf('var _PRELOAD_DB  = ') + 'var _PRELOAD_DB  = '.length;
  return JSON.parse(html.slice(start, html.indexOf(';\nvar _PRELOAD_CNT = ', start)));
};
const attachmentsOf = (lit) => (lit?.attachments ?? []).map(({ name, size, data }) => ({ name, size, digest: sha256(fromDataUrl(data)) }));

const panelNames = (page) => page.run("return [...document.querySelectorAll('#pj-list .pj-row-name')].map((e) => e.textContent);");

async function choosePdfFiles(page, paths) {
  await page.sendKeys(await page.find('#pj-panel .pj-input'), paths.join('\n'));
}

test('three 10 Mo PDFs attached in the window survive a restart byte for byte', async () => {
  const { home: folder, folder: downloads, env } = await downloadsHome();
  const sources = [];
  for (const [i, [name, size]] of FILES.entries()) {
    const bytes = makePdf(size, `Piece ${i + 1}`);
    await writeFile(join(folder, name), bytes);
    sources.push({ name, size, digest: sha256(bytes), path: join(folder, name) });
  }
  const expected = sources.map(({ name, size, digest }) => ({ name, size, digest })).sort((a, b) => a.name.localeCompare(b.name));
  const byName = (list) => [...list].sort((a, b) => a.name.localeCompare(b.name));
  // Scripts handling 40 MB of records take a while on a busy machine.
  const driver = await startDriver({ binary, scriptTimeout: 300000, env });
  let page;
  const stored = async (pid) => {
    const items = await page.runAsync(ITEMS, pid);
    for (const item of items) {
      item.digest ??= sha256(await readFile(join(driver.dataHome, appId, 'attachments', pid, 'blobs', item.id)));
      delete item.id;
    }
    return items;
  };
  try {
    page = await driver.open();
    const pid = await openDispute(page, DISPUTE);
    await recordToasts(page);

    // A store that refuses the save (its blob folder cannot be made): the user is told, and never that it worked.
    const blobs = join(driver.dataHome, appId, 'attachments', pid, 'blobs');
    await mkdir(join(driver.dataHome, appId, 'attachments', pid), { recursive: true });
    await writeFile(blobs, 'pas un dossier');
    await choosePdfFiles(page, sources.map((s) => s.path));
    await waitFor(async () => (await toasts(page)).length, 'a toast after the refused save', { tries: 1800 });
    assert.deepEqual((await toasts(page)).map((t) => t.kind), ['err']);

    await rm(blobs);
    await openDispute(page, DISPUTE);
    await recordToasts(page);
    await page.run("document.addEventListener('change', () => { window.__chosenAt = performance.now(); }, true);");
    await choosePdfFiles(page, sources.map((s) => s.path));
    await waitForToast(page, new RegExp(`^${ADDED.replace(/[()]/g, '\\$&')}$`), ADDED);
    assert.deepEqual(await toasts(page), [{ text: ADDED, kind: 'ok' }]);
    const ms = await page.run('return window.__lastToastAt - window.__chosenAt;');
    console.log(`three 10 Mo PDFs chosen, read and saved in ${Math.round(ms)} ms`);
    assert.equal(await page.run("return document.getElementById('pj-count').textContent;"), '(3)');
    assert.deepEqual(byName(await stored(pid)), expected);
    // The bytes are in the host's blob store; the records keep the items without them.
    const onDisk = await page.invoke('records_load', { profileId: pid });
    const items = Object.values(JSON.parse(onDisk.value).entries).find((v) => v?.ref === 'LIT-0001')?.attachments ?? [];
    assert.deepEqual(items.map((item) => item.data), [undefined, undefined, undefined]);

    page = await driver.restart(page);
    await waitFor(() => page.run('return window._pfActive === arguments[0];', pid), 'the profile after restart');
    await showDispute(page);
    assert.deepEqual((await panelNames(page)).sort(), FILES.map(([name]) => name).sort());
    assert.deepEqual(byName(await stored(pid)), expected);

    // The backup file the host saved in the downloads folder carries the three files.
    await page.run("goPage('donnees');");
    await waitFor(() => page.run("return Boolean(document.querySelector('#page-donnees.active #btn-export-json'));"), 'the data page');
    await recordToasts(page);
    await sinceEvent(page, 'click', '#btn-export-json');
    await page.click(await page.find('#btn-export-json'));
    const exported = await waitForToast(page, /^Sauvegarde JSON exportee avec succes/);
    console.log(`JSON backup of three 10 Mo PDFs exported and saved by the host in ${await toastDelay(page)} ms`);
    const [backupName] = (await readdir(downloads)).filter((name) => BACKUP_FILE.test(name));
    assert.ok(backupName, 'a backup file in the downloads folder');
    const backupPath = join(downloads, backupName);
    assert.deepEqual(exported, { text: `Sauvegarde JSON exportee avec succes : ${backupPath}`, kind: 'ok' });
    const backup = JSON.parse(await readFile(backupPath, 'utf8'));
    assert.deepEqual(byName(attachmentsOf(backup.db.lit[0])), expected);

    // The standalone copy is written by the host the same way: its preloaded records carry the three files.
    await sinceEvent(page, 'click', '#btn-export-html');
    await page.click(await page.find('#btn-export-html'));
    const standalone = await waitForToast(page, /^HTML autonome généré !/);
    console.log(`standalone HTML with three 10 Mo PDFs exported and saved by the host in ${await toastDelay(page)} ms`);
    const [htmlName] = (await readdir(downloads)).filter((name) => STANDALONE_FILE.test(name));
    assert.deepEqual(standalone, { text: `HTML autonome généré ! ${join(downloads, htmlName)}`, kind: 'ok' });
    assert.deepEqual(byName(attachmentsOf(preloadedDb(await readFile(join(downloads, htmlName), 'utf8')).lit[0])), expected);

    // Reset, then import the backup in the window: the three files come back byte for byte.
    await page.click(await page.find('#btn-reset-all'));
    assert.equal((await acceptConfirms(page, 2)).length, 2);
    await waitForToast(page, /^Donnees reinitialisees$/);
    assert.deepEqual(await stored(pid), []);
    await importBackup(page, backupPath, /^✓ Import réussi — 0 soc · 0 ctr · 1 lit$/);
    console.log(`JSON backup read, confirmed and saved in ${await toastDelay(page)} ms (the toast comes 250 ms after the save)`);
    assert.deepEqual(byName(await stored(pid)), expected);
  } finally {
    await driver.stop();
    await rm(folder, { recursive: true, force: true });
  }
});

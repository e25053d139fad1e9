// A JSON backup read in the real window: its attachments' bytes go to the store of the
// profile it was chosen in while the file is read, so opening another profile before
// confirming drops the pending import instead of applying it there.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { access, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { downloadsHome } from './downloads-home.mjs';
import { startDriver, waitFor } from './webdriver.mjs';
import { recordToasts, toasts, waitForToast } from './dispute-page.mjs';
import { makePdf } from './pdf-fixture.mjs';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID || 'fr.lexivo.app';
if (!binary) throw new Error('set LEXIVO_BINARY');

const SECOND = { id: 'pb', name: 'Bruno', role: 'Juriste', color: '#2E5D8C', pin: '' };
const PROFILE_LEFT = /^Fichier en attente abandonné : il avait été choisi dans un autre profil\./;

// Opens profile `id` from the profile screen and waits until its records are loaded.
async function openProfile(page, id) {
  await waitFor(() => page.run(`
    const screen = document.getElementById('pf-screen');
    if (!screen.classList.contains('open')) document.getElementById('sb-pf-btn').click();
    const card = document.querySelector('#pf-screen.open .pf-card[data-id="' + arguments[0] + '"]');
    card?.click();
    return Boolean(card);`, id), `the card of profile ${id}`);
  await waitFor(() => page.run("return window._pfActive === arguments[0] && document.getElementById('sbp-name').textContent !== '';", id),
    `profile ${id} opened`);
}

test('a JSON backup chosen in one profile is dropped, not applied, when another profile is opened before confirming', async () => {
  const { home, folder, env } = await downloadsHome();
  const driver = await startDriver({ binary, env });
  try {
    let page = await driver.open();
    const first = await waitFor(() => page.run('return window._pfActive || null;'), 'the first profile');
    // A second profile: the profile screen then asks which one to open.
    await page.run(`const list = JSON.parse(localStorage.getItem('lx-profiles'));
      localStorage.setItem('lx-profiles', JSON.stringify([...list, arguments[0]]));`, SECOND);
    page = await driver.restart(page);
    await openProfile(page, first);

    const pdf = makePdf(4096, 'Assignation');
    const backup = { db: { soc: [{ ref: 'SOC-9', nom: 'Importée' }], ctr: [], cons: [], lit: [{ ref: 'LIT-0001', obj: 'Avec pièce',
      attachments: [{ id: 'pj-1', name: 'Assignation.pdf', size: pdf.length, date: '2026-01-05', data: `data:application/pdf;base64,${pdf.toString('base64')}` }] }] } };
    const path = join(folder, 'sauvegarde.json');
    await writeFile(path, JSON.stringify(backup, null, 2));

    await page.run("goPage('donnees');");
    await waitFor(() => page.run("return Boolean(document.querySelector('#page-donnees.active #input-import-json'));"), 'the data page');
    await recordToasts(page);
    await page.sendKeys(await page.find('#input-import-json'), path);
    await waitFor(() => page.run("return !document.getElementById('import-json-confirm').hidden;"), 'the import banner', { tries: 600 });

    await openProfile(page, SECOND.id);
    await waitForToast(page, PROFILE_LEFT);
    await page.run("goPage('donnees');");
    assert.equal(await page.run("return document.getElementById('import-json-confirm').hidden;"), true);
    await page.run("document.getElementById('btn-import-json-ok').click();");
    await page.runAsync('await window.__LX_FLUSH__(); return true;');
    const stored = await page.invoke('records_load', { profileId: SECOND.id });
    const names = stored?.value ? Object.values(JSON.parse(stored.value).entries).filter((v) => v?.nom).map((v) => v.nom) : [];
    assert.deepEqual(names, []);
    assert.equal((await toasts(page)).some((t) => t.text.startsWith('✓ Import réussi')), false);
    // nothing of the file went to the second profile's store
    await assert.rejects(access(join(driver.dataHome, appId, 'attachments', SECOND.id, 'blobs')));
  } finally {
    await driver.stop();
    await rm(home, { recursive: true, force: true });
  }
});

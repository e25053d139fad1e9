// A data folder that cannot be written (here a read-only bind mount of itself, made and
// removed by this test, which runs as root): the window still opens on the stored records,
// says in French that they are read-only, and refuses every edit without announcing it done.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startDriver, waitFor } from './webdriver.mjs';
import { ADD_COMPANY } from './records-in-page.mjs';
import { recordToasts, toasts, waitForToast } from './dispute-page.mjs';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID || 'fr.lexivo.app';
if (!binary) throw new Error('set LEXIVO_BINARY');

const REFUSED = /^Modification refusée : Lexivo est ouvert en lecture seule, car son dossier de données ne peut pas être écrit \(Read-only file system\)\./;

async function storedCompanyNames(page, profileId) {
  const stored = await page.invoke('records_load', { profileId });
  assert.equal(stored.ok, true, stored.error);
  return Object.entries(JSON.parse(stored.value).entries).filter(([key]) => key.startsWith('r:')).map(([, r]) => r.nom);
}

function mountReadOnly(folder) {
  execFileSync('mount', ['--bind', folder, folder]);
  try {
    execFileSync('mount', ['-o', 'remount,bind,ro', folder]);
  } catch (err) {
    execFileSync('umount', [folder]);
    throw err;
  }
}

test('on a read-only data folder the records open read-only, with a French notice, and every edit is refused', { skip: process.getuid?.() !== 0 && 'mounting needs root' }, async (t) => {
  const dataHome = await mkdtemp(join(tmpdir(), 'lexivo-e2e-ro-'));
  const folder = join(dataHome, appId);
  let mounted = false;
  let driver = null;
  try {
    driver = await startDriver({ binary, dataHome });
    let page = await driver.open();
    const pid = await waitFor(() => page.run('return window._pfActive || null;'), 'the first profile');
    assert.equal(await page.runAsync(ADD_COMPANY, pid, 'Société Alpha'), true);
    assert.deepEqual(await storedCompanyNames(page, pid), ['Société Alpha']);
    await driver.stop();

    try {
      mountReadOnly(folder);
    } catch (err) {
      // root without the right to mount (a confined container)
      t.skip(`cannot mount the data folder read-only here: ${err.message}`);
      return;
    }
    mounted = true;
    driver = await startDriver({ binary, dataHome });
    page = await driver.open();

    const notice = await waitFor(() => page.run("return document.getElementById('read-only-notice')?.textContent || null;"), 'the read-only notice');
    assert.match(notice, /^Lecture seule — le dossier de données de Lexivo ne peut pas être écrit \(Read-only file system\)\./);
    assert.equal(await page.run("return document.getElementById('read-only-notice').getAttribute('role');"), 'alert');
    // The stored company is there to read, in its dialog.
    // (a loaded machine takes its time to open the profile)
    await waitFor(() => page.run("editSoc(0); return document.getElementById('s-nom')?.value === 'Société Alpha';"), 'the stored company in its dialog', { tries: 600 });

    await recordToasts(page);
    await page.run("document.getElementById('s-nom').value = 'Société Beta'; document.getElementById('btn-soc-save').click();");
    await waitForToast(page, REFUSED, 'refusing the edit');
    assert.deepEqual((await toasts(page)).filter((t) => t.kind === 'ok'), [], 'nothing announced as done');
    // The dialog stays open on what was typed; the records in memory and on disk keep the stored name.
    assert.equal(await page.run("return document.getElementById('m-soc').classList.contains('open') && document.getElementById('s-nom').value;"), 'Société Beta');
    assert.deepEqual(await storedCompanyNames(page, pid), ['Société Alpha']);
    // The host refuses a write itself too, whoever asks.
    const commit = await page.invoke('records_commit', { profileId: pid, batchJson: '{"seq":99,"base":98,"put":{},"del":[]}' });
    assert.equal(commit.ok, false);
    assert.match(commit.error, REFUSED);
  } finally {
    await driver?.stop();
    if (mounted) execFileSync('umount', [folder]);
    await rm(dataHome, { recursive: true, force: true, maxRetries: 5 });
  }
});

// The web view writes its local storage lazily: a program killed just after a profile was
// made, or a damaged web view folder, loses the profile list kept there. The host's copy on
// disk brings the profile back, and with it the way to its records.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startDriver, waitFor } from './webdriver.mjs';
import { ADD_COMPANY } from './records-in-page.mjs';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID || 'fr.lexivo.app';
if (!binary) throw new Error('set LEXIVO_BINARY');

test('a profile whose list the web view lost comes back with its records', async () => {
  const dataHome = await mkdtemp(join(tmpdir(), 'lexivo-e2e-profile-list-'));
  let driver = null;
  try {
    driver = await startDriver({ binary, dataHome });
    let page = await driver.open();
    const pid = await waitFor(() => page.run('return window._pfActive || null;'), 'the first profile');
    assert.equal(await page.runAsync(ADD_COMPANY, pid, 'Société Alpha'), true);
    await waitFor(async () => {
      const copy = await page.invoke('profile_list_read', {});
      return copy.ok && Array.isArray(copy.value) && copy.value[0]?.id === pid;
    }, "the host's copy of the list");
    await driver.stop();

    const webview = join(dataHome, appId, 'webview');
    assert.ok((await readdir(webview)).length > 0, 'the web view kept its storage there');
    await rm(webview, { recursive: true, force: true });

    driver = await startDriver({ binary, dataHome });
    page = await driver.open();
    assert.equal(await waitFor(() => page.run('return window._pfActive || null;'), 'the profile', { tries: 600 }), pid);
    await waitFor(() => page.run("editSoc(0); return document.getElementById('s-nom')?.value === 'Société Alpha';"),
      'the stored company in its dialog', { tries: 600 });
    assert.deepEqual(JSON.parse(await page.run("return localStorage.getItem('lx-profiles');")).map((p) => p.id), [pid]);
  } finally {
    await driver?.stop();
    await rm(dataHome, { recursive: true, force: true, maxRetries: 5 });
  }
});

// A profile database far larger than the web view's 5 MiB local storage, saved in the
// real Lexivo window, must come back whole after the program restarts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { startDriver, waitFor } from './webdriver.mjs';
import { withRecords } from './records-in-page.mjs';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID || 'fr.lexivo.app';
if (!binary) throw new Error('set LEXIVO_BINARY');

const DIGEST = withRecords(`
  const bytes = new TextEncoder().encode(JSON.stringify(LXR.DB));
  const hash = await crypto.subtle.digest('SHA-256', bytes);
  return { digest: [...new Uint8Array(hash)].map((b) => b.toString(16).padStart(2, '0')).join(''),
           length: bytes.length, lit: LXR.DB.lit.length, l: LXR.CNT.l, notes: window.__notes };`);

const SAVE_30_MB = withRecords(`
  const pid = args[0];
  await LXR.pfActivate(pid);
  const chunk = 'JVBERi0xLjQKJcOkw7zDtsOfCjIgMCBvYmoKPDwvTGVuZ3RoIDMgMCBSL0ZpbHRlci9GbGF0ZURlY29kZT4+Cg==';
  for (let i = 0; i < 10; i += 1) {
    const data = 'data:application/pdf;base64,' + chunk.repeat(Math.ceil(3e6 / chunk.length)) + i;
    LXR.DB.lit.push({ ref: LXR.nextRef('lit'), obj: 'Dossier n° ' + i + ' – 3 M€',
      attachments: [{ id: 'pj-' + i, name: 'piece-' + i + '.pdf', size: data.length, data }] });
  }
  return { saved: await LXR.persist(), marker: localStorage.getItem('lxp-' + pid + '-store'),
           local: localStorage.getItem('lxp-' + pid + '-data'), notes: window.__notes };`);

test('a 30 MB database saved in the window is whole after a restart of the program', async () => {
  const driver = await startDriver({ binary });
  try {
    let page = await driver.open();
    const pid = await waitFor(() => page.run('return window._pfActive || null;'), 'the first profile');
    const saved = await page.runAsync(SAVE_30_MB, pid);
    assert.deepEqual(saved, { saved: true, marker: 'idb', local: null, notes: [] });
    const before = await page.runAsync(DIGEST);
    assert.ok(before.length > 30e6, String(before.length));

    const diskFile = join(driver.dataHome, appId, 'profiles', pid, 'database.json');
    const onDisk = await waitFor(async () => {
      const text = await readFile(diskFile, 'utf8').catch(() => '');
      return Buffer.byteLength(text) === before.length ? text : null;
    }, 'the host copy of the large database');

    page = await driver.restart(page);
    await waitFor(() => page.run('return window._pfActive === arguments[0];', pid), 'the profile after restart');
    await page.runAsync(withRecords('await LXR.pfActivate(args[0]);'), pid);
    assert.deepEqual(await page.runAsync(DIGEST), { ...before, lit: 10, l: 11 });
    assert.equal(await readFile(diskFile, 'utf8'), onDisk);
  } finally {
    await driver.stop();
  }
});

// A profile database far larger than the web view's 5 MiB local storage, saved in the
// real Lexivo window, must come back whole after the program restarts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { startDriver, waitFor } from './webdriver.mjs';
import { withRecords } from './records-in-page.mjs';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID || 'fr.lexivo.app';
if (!binary) throw new Error('set LEXIVO_BINARY');

const DIGEST = withRecords(`
  // Attachment bytes live beside the records: the records are compared without them, members in name order.
  const canonical = (v) => (Array.isArray(v) ? v.map(canonical) : v && typeof v === 'object'
    ? Object.fromEntries(Object.keys(v).filter((k) => k !== 'data').sort().map((k) => [k, canonical(v[k])])) : v);
  const bytes = new TextEncoder().encode(JSON.stringify(canonical(LXR.DB)));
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
  return { saved: await LXR.persist(), local: localStorage.getItem('lxp-' + pid + '-data'), notes: window.__notes };`);

test('a 30 MB database saved in the window is whole after a restart of the program', async () => {
  const driver = await startDriver({ binary });
  try {
    let page = await driver.open();
    const pid = await waitFor(() => page.run('return window._pfActive || null;'), 'the first profile');
    const saved = await page.runAsync(SAVE_30_MB, pid);
    assert.deepEqual(saved, { saved: true, local: null, notes: [] });
    const before = await page.runAsync(DIGEST);

    // In the host's records store, with the attachment bytes beside it, not in the web view's storage.
    const blobs = await readdir(join(driver.dataHome, appId, 'attachments', pid, 'blobs'));
    assert.equal(blobs.length, 10);

    page = await driver.restart(page);
    await waitFor(() => page.run('return window._pfActive === arguments[0];', pid), 'the profile after restart');
    await page.runAsync(withRecords('await LXR.pfActivate(args[0]);'), pid);
    assert.deepEqual(await page.runAsync(DIGEST), { ...before, lit: 10, l: 11 });
  } finally {
    await driver.stop();
  }
});

// The records store in the real window: records and attachment bytes survive a restart,
// a daily snapshot can be restored from the "Données & Export" page, and a program killed at random moments during a
// burst of edits and attachments always restarts on whole records with every
// attachment's bytes, missing at most the edits of its last second.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, stat } from 'node:fs/promises';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { startDriver, waitFor } from './webdriver.mjs';
import { withRecords } from './records-in-page.mjs';
import { recordToasts, showDispute, waitForToast } from './dispute-page.mjs';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID || 'fr.lexivo.app';
if (!binary) throw new Error('set LEXIVO_BINARY');
const KILLS = Number(process.env.LEXIVO_KILLS || 30);

const activeProfile = (page) => waitFor(() => page.run('return window._pfActive || null;'), 'the active profile');
const profileDir = (driver, pid) => join(driver.dataHome, appId, 'profiles', pid);
const blobFile = (driver, pid, id) => join(driver.dataHome, appId, 'attachments', pid, 'blobs', id);

// A PDF-like data URL of `size` bytes whose content names `label`.
const PDF_DATA = `const pdfData = (label, size) => {
    const text = ('%PDF-1.4 ' + encodeURIComponent(label) + ' ').padEnd(size, '.');
    return { data: 'data:application/pdf;base64,' + btoa(text), size: text.length };
  };`;

// Adds disputes, each with a line of history (and one attachment when asked), through the
// document's records layer and saves; resolves with what persist() answered.
const ADD_DISPUTES = withRecords(`
  ${PDF_DATA}
  await LXR.pfActivate(args[0]);
  for (const obj of args[1]) {
    const lit = { ref: LXR.nextRef('lit'), obj, hist: [{ date: '15/12/2026 10:00', txt: 'Créé : « ' + obj + ' » [' + obj.length + ']', type: 'add' }] };
    if (args[2]) {
      const { data, size } = pdfData(obj, args[2]);
      lit.attachments = [{ name: obj + '.pdf', size, date: '2026-12-15', data }];
    }
    LXR.DB.lit.push(lit);
  }
  return LXR.persist();`);

// The active records as the store holds them, through the command the document loads with.
async function storedRecords(page, pid) {
  const loaded = await page.invoke('records_load', { profileId: pid });
  assert.equal(loaded.ok, true, `records_load: ${loaded.error}`);
  if (loaded.value === null) return [];  // nothing committed yet
  assert.equal(typeof loaded.value, 'string', 'the store crosses to the page as one string');
  return Object.entries(JSON.parse(loaded.value).entries ?? {}).filter(([key]) => key.startsWith('r:')).map(([, value]) => value);
}

const attachmentItems = (records) => records.flatMap((r) => [
  ...(r.attachments ?? []), ...(r.events ?? []).flatMap((e) => e.attachments ?? [])]);

async function assertEveryAttachmentHasItsBytes(driver, pid, records) {
  for (const item of attachmentItems(records)) {
    assert.equal(item.data, undefined, 'bytes are kept out of the records');
    const file = await stat(blobFile(driver, pid, item.id)).catch(() => null);
    assert.ok(file, `the bytes of ${item.name} (${item.id})`);
    assert.equal(file.size, item.size, item.name);
  }
}

test('records and attachments survive a restart; a daily snapshot restored from the data page brings an older state back', async () => {
  const driver = await startDriver({ binary });
  try {
    let page = await driver.open();
    const pid = await activeProfile(page);
    assert.equal(await page.runAsync(ADD_DISPUTES, pid, ['Bail commercial – Société Générale', 'Rupture brutale'], 4096), true);

    page = await driver.restart(page);
    assert.equal(await activeProfile(page), pid);
    const kept = await storedRecords(page, pid);
    assert.deepEqual(kept.map((r) => r.obj).sort(), ['Bail commercial – Société Générale', 'Rupture brutale']);
    await assertEveryAttachmentHasItsBytes(driver, pid, kept);
    // The document reads a dispute's history, sent apart from it, when the dispute is shown.
    await showDispute(page, 0);
    const shownHistory = await page.run("return document.getElementById('tl-hist-list').textContent;");
    assert.ok(shownHistory.endsWith('15/12/2026 10:00AjoutCréé : « Bail commercial – Société Générale » [34]'), shownHistory);
    // The close folded the log: the next start reads one compacted file.
    assert.equal((await stat(join(profileDir(driver, pid), 'records.log'))).size, 0);
    assert.equal(JSON.parse(await readFile(join(profileDir(driver, pid), 'records.json'), 'utf8')).format, 'lexivo-records-1');
    // The start took the day's snapshot of the two disputes.
    const listed = await page.invoke('snapshots_list', { profileId: pid });
    assert.equal(listed.value.length, 1);
    const [snapshot] = listed.value;
    assert.deepEqual(Object.keys(snapshot).sort(), ['date', 'id', 'kind', 'size_bytes']);
    assert.ok(snapshot.size_bytes > 8192, String(snapshot.size_bytes));

    assert.equal(await page.runAsync(ADD_DISPUTES, pid, ['Contrefaçon'], 0), true);
    assert.equal((await storedRecords(page, pid)).length, 3);

    // Restored from the "Données & Export" page, after its confirmation.
    await page.run("goPage('donnees');");
    const restoreButton = () => page.run('return document.querySelectorAll("#dx-snapshots .dx-snap-restore").length;');
    await waitFor(async () => (await restoreButton()) === 1, 'the snapshot listed on the data page');
    assert.match(await page.run('return document.querySelector("#dx-snapshots .dx-snap-meta").textContent;'), /^(Quotidienne|Hebdomadaire)\d/);
    await recordToasts(page);
    await page.click(await page.find('#dx-snapshots .dx-snap-restore'));
    const question = await waitFor(() => page.alertText().catch(() => null), 'the restore confirmation');
    assert.match(question, /^Restaurer la sauvegarde du \d{2}\/\d{2}\/\d{4} \d{2}:\d{2} \? Les données actuelles du profil seront remplacées/);
    await page.acceptAlert();
    assert.equal((await waitForToast(page, /restaurée$/)).kind, 'ok');
    const restored = await storedRecords(page, pid);
    assert.deepEqual(restored.map((r) => r.obj).sort(), ['Bail commercial – Société Générale', 'Rupture brutale']);
    await assertEveryAttachmentHasItsBytes(driver, pid, restored);
    const after = (await page.invoke('snapshots_list', { profileId: pid })).value;
    assert.deepEqual(after.map((s) => s.kind), ['avant-restauration', snapshot.kind]);
    // The page lists the state it replaced, and the disputes register shows the restored records.
    await waitFor(async () => (await restoreButton()) === 2, 'the snapshot kept before the restore');
    await page.run("goPage('litiges');");
    const register = await waitFor(() => page.run(`const text = document.getElementById('page-litiges')?.textContent ?? '';
      return text.includes('Rupture brutale') ? text : null;`), 'the restored disputes in their register');
    assert.ok(register.includes('Rupture brutale') && register.includes('Bail commercial – Société Générale'), register.slice(0, 400));
    assert.ok(!register.includes('Contrefaçon'), 'the dispute added after the snapshot is gone');
  } finally {
    await driver.stop();
  }
});

// Starts a burst in the page: a dispute added every 15 ms, numbered from the highest stored
// number, one in five with a 20 kB attachment, the first dispute changed each time; every
// edit saved at once. window.__edits lists [number, time] of the edits made.
const BURST = withRecords(`
  ${PDF_DATA}
  await LXR.pfActivate(args[0]);
  let n = LXR.DB.lit.reduce((max, lit) => Math.max(max, lit.n ?? 0), 0);
  const first = n;
  window.__edits = [];
  const step = () => {
    n += 1;
    const lit = { ref: LXR.nextRef('lit'), obj: 'Edition ' + n, n, at: Date.now() };
    if (n % 5 === 0) {
      const { data, size } = pdfData('piece ' + n, 20000);
      lit.attachments = [{ name: 'piece-' + n + '.pdf', size, date: '2026-12-15', data }];
    }
    LXR.DB.lit.push(lit);
    LXR.DB.lit[0].obj = 'Edition ' + n + ' (première modifiée)';
    LXR.persist();
    window.__edits.push([n, lit.at]);
    setTimeout(step, 15);
  };
  step();
  return first;`);

test(`killed ${KILLS} times during a burst of edits, the program restarts on whole records`, async () => {
  const driver = await startDriver({ binary });
  try {
    let pid = null;
    let required = 0;  // the highest edit number that must be stored
    for (let kill = 1; kill <= KILLS; kill += 1) {
      const page = await driver.open();
      pid ??= await activeProfile(page);
      assert.equal(await activeProfile(page), pid);

      // After each restart: complete records, every attachment's bytes, nothing lost but the last second.
      const records = await storedRecords(page, pid);
      const numbers = records.map((r) => r.n).filter(Number.isInteger).sort((a, b) => a - b);
      const highest = numbers.at(-1) ?? 0;
      assert.ok(highest >= required, `kill ${kill - 1}: edits up to ${required} were a second old, ${highest} stored`);
      assert.deepEqual(numbers, numbers.map((_, i) => i + 1), `kill ${kill - 1}: no edit missing in between`);
      await assertEveryAttachmentHasItsBytes(driver, pid, records);

      assert.equal(await page.runAsync(BURST, pid), highest);
      await sleep(600 + Math.random() * 1400);
      const edits = await page.run('return window.__edits;');
      const killedAt = Date.now();
      await driver.kill(page);
      required = Math.max(0, ...edits.filter(([, at]) => at <= killedAt - 1000).map(([n]) => n));
    }
    const page = await driver.open();
    const records = await storedRecords(page, pid);
    assert.ok(Math.max(...records.map((r) => r.n ?? 0)) >= required);
    await assertEveryAttachmentHasItsBytes(driver, pid, records);
  } finally {
    await driver.stop();
  }
});

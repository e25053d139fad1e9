// The records store in the real window when the disk fails or its files are damaged: a save
// answers what the disk holds and saving resumes once writing works again, without a
// restart; a damaged log line loses only its own change, a cut records file is rebuilt from
// the day's snapshot and the log, and the next start says so in French.
// Write failures are made by the program's test hook (LEXIVO_TEST_WRITE_FAULTS, see
// host/store/write_faults.hpp), a file whose lines name the disk writes to refuse.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readdir, readFile, rm, stat, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startDriver, waitFor } from './webdriver.mjs';
import { withRecords } from './records-in-page.mjs';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID || 'fr.lexivo.app';
if (!binary) throw new Error('set LEXIVO_BINARY');

const activeProfile = (page) => waitFor(() => page.run('return window._pfActive || null;'), 'the active profile');
const profileDir = (driver, pid) => join(driver.dataHome, appId, 'profiles', pid);

// Adds one dispute (with `padding` characters of notes) and saves; resolves with what persist() answered.
// The profile is loaded once, so a dispute whose save was refused stays in memory as the page shows it.
const ADD_DISPUTE = withRecords(`
  if (LXR._pfActive !== args[0]) await LXR.pfActivate(args[0]);
  LXR.DB.lit.push({ ref: LXR.nextRef('lit'), obj: args[1], notes: 'n'.repeat(args[2] ?? 0) });
  return LXR.persist();`);
const NOTES = withRecords('return window.__notes.map((n) => n.message);');

async function storedObjects(page, pid) {
  const loaded = await page.invoke('records_load', { profileId: pid });
  assert.equal(loaded.ok, true, `records_load: ${loaded.error}`);
  const entries = JSON.parse(loaded.value ?? '{"entries":{}}').entries;
  return Object.entries(entries).filter(([key]) => key.startsWith('r:')).map(([, value]) => value.obj).sort();
}

test('a save answers what the disk holds when writing fails, and saving resumes once it works again', async () => {
  const faultsDir = await mkdtemp(join(tmpdir(), 'lexivo-faults-'));
  const faults = join(faultsDir, 'faults');
  await writeFile(faults, '');
  const driver = await startDriver({ binary, env: { LEXIVO_TEST_WRITE_FAULTS: faults } });
  try {
    let page = await driver.open();
    const pid = await activeProfile(page);
    assert.equal(await page.runAsync(ADD_DISPUTE, pid, 'Alpha'), true);

    // The log grows past the size at which it is folded into records.json, which the disk refuses.
    await writeFile(faults, 'replace-rename:records.json\n');
    assert.equal(await page.runAsync(ADD_DISPUTE, pid, 'Beta', 4.2 * 1024 * 1024), true, 'the batch is logged: saved');
    assert.equal(await page.runAsync(ADD_DISPUTE, pid, 'Gamma'), true, 'the next save follows it');
    assert.deepEqual(await storedObjects(page, pid), ['Alpha', 'Beta', 'Gamma']);

    // An append refused: the save says so, and the disk does not hold it.
    await writeFile(faults, 'append\n');
    assert.equal(await page.runAsync(ADD_DISPUTE, pid, 'Delta'), false);
    assert.ok((await page.run(NOTES)).some((m) => m.startsWith("Échec de l'enregistrement")));
    assert.deepEqual(await storedObjects(page, pid), ['Alpha', 'Beta', 'Gamma']);

    // Space freed: the next save stores what the page still shows, without a restart or a conflict.
    await writeFile(faults, '');
    assert.equal(await page.runAsync(ADD_DISPUTE, pid, 'Epsilon'), true);
    assert.ok(!(await page.run(NOTES)).some((m) => m.startsWith('Enregistrement refusé')));
    assert.deepEqual(await storedObjects(page, pid), ['Alpha', 'Beta', 'Delta', 'Epsilon', 'Gamma']);

    page = await driver.restart(page);
    assert.deepEqual(await storedObjects(page, pid), ['Alpha', 'Beta', 'Delta', 'Epsilon', 'Gamma']);
    assert.equal((await stat(join(profileDir(driver, pid), 'records.log'))).size, 0, 'folded at the clean exit');
  } finally {
    await driver.stop();
    await rm(faultsDir, { recursive: true, force: true });
  }
});

test('a damaged log line loses only its own change, and the next start tells it in French', async () => {
  const driver = await startDriver({ binary });
  try {
    let page = await driver.open();
    const pid = await activeProfile(page);
    for (const obj of ['Alpha', 'BetaDamaged', 'Gamma']) assert.equal(await page.runAsync(ADD_DISPUTE, pid, obj), true);
    await driver.kill(page);  // no clean exit: the batches stay in the log

    const log = join(profileDir(driver, pid), 'records.log');
    const text = await readFile(log, 'utf8');
    assert.ok(text.includes('"BetaDamaged"'), 'one line per save');
    await writeFile(log, text.replace('"BetaDamaged"', '"BetaDamaged'));

    page = await driver.open();
    const told = await waitFor(() => page.run(`const text = document.querySelector('#store-notice .store-notice-text')?.textContent ?? '';
      return text.includes('journal') ? text : null;`), 'the notice of the damaged line');
    assert.match(told, /^Une partie illisible du journal d'enregistrement de ce profil a été écartée : les changements qu'elle contenait \(fiches « LIT-\d{4} »\)/);
    assert.match(told, /« Données & Export »/);
    // The notice stays, and leads to the automatic backups.
    await page.run("document.querySelector('#store-notice .btn-g').click();");
    await waitFor(() => page.run("return document.querySelector('.page.active')?.id === 'page-donnees' || null;"), 'the data page');
    assert.deepEqual(await storedObjects(page, pid), ['Alpha', 'Gamma']);
    const kept = (await readdir(profileDir(driver, pid))).filter((name) => name.startsWith('records.log.illisible-'));
    assert.equal(kept.length, 1);
    assert.equal(await readFile(join(profileDir(driver, pid), kept[0]), 'utf8'), text.replace('"BetaDamaged"', '"BetaDamaged'));
    // Saving goes on over the recovered state.
    assert.equal(await page.runAsync(ADD_DISPUTE, pid, 'Delta'), true);
    page = await driver.restart(page);
    assert.deepEqual(await storedObjects(page, pid), ['Alpha', 'Delta', 'Gamma']);
  } finally {
    await driver.stop();
  }
});

test('a records file cut in half is rebuilt from the day\'s snapshot and the log, and the next start tells it in French', async () => {
  const driver = await startDriver({ binary });
  try {
    let page = await driver.open();
    const pid = await activeProfile(page);
    for (const obj of ['Alpha', 'Beta']) assert.equal(await page.runAsync(ADD_DISPUTE, pid, obj), true);
    page = await driver.restart(page);  // folded into records.json, of which the start keeps a snapshot
    assert.equal(await page.runAsync(ADD_DISPUTE, pid, 'Gamma'), true);
    await driver.kill(page);

    const records = join(profileDir(driver, pid), 'records.json');
    const whole = await readFile(records);
    await writeFile(records, whole.subarray(0, whole.length / 2));
    page = await driver.open();
    const told = await waitFor(() => page.run(`const text = document.querySelector('#store-notice .store-notice-text')?.textContent ?? '';
      return text.includes('reconstruit') ? text : null;`), 'the notice of the rebuilt file');
    assert.match(told, /^Le fichier des données de ce profil était illisible : il a été reconstruit à partir de la sauvegarde automatique du \d{2}\/\d{2}\/\d{4} \d{2}:\d{2} et des changements enregistrés depuis\. Aucun changement enregistré n'a été perdu\./);
    assert.deepEqual(await storedObjects(page, pid), ['Alpha', 'Beta', 'Gamma']);
    const kept = (await readdir(profileDir(driver, pid))).filter((name) => name.startsWith('records.json.illisible-'));
    assert.deepEqual((await readFile(join(profileDir(driver, pid), kept[0]))).length, Math.floor(whole.length / 2));
  } finally {
    await driver.stop();
  }
});

// The Assistant IA page in the real window, with a real Secret Service (run through
// keyring/tests/with-secret-service.sh): keys survive a restart in the keyring and
// nowhere else, and one chat exchange reaches the stand-in services from lexivo://app.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { startDriver, waitFor } from './webdriver.mjs';
import { startStandIn } from '../../../ui/e2e/ai-stand-in.mjs';

const binary = process.env.LEXIVO_BINARY;
if (!binary) throw new Error('set LEXIVO_BINARY');
if (!process.env.DBUS_SESSION_BUS_ADDRESS) throw new Error('run under with-secret-service.sh');

const FAKE = { anthropic: 'sk-ant-FAKEKEY-ZZ9-plural-z-alpha', google: 'AIzaFAKEKEY-ZZ9-plural-z-alpha' };
const ENTER = '\uE007';

async function filesHolding(folder, needle) {
  const found = [];
  for (const entry of await readdir(folder, { withFileTypes: true, recursive: true })) {
    if (!entry.isFile()) continue;
    const path = join(entry.parentPath ?? entry.path, entry.name);
    const bytes = await readFile(path).catch(() => Buffer.alloc(0));
    if (bytes.includes(needle) || bytes.includes(Buffer.from(needle, 'utf16le'))) found.push(path);
  }
  return found;
}

async function openAi(page) {
  await page.run('goPage("ai");');
  await waitFor(() => page.run('return !!document.getElementById("ai-msgs");'), 'the assistant page');
}

const fieldValue = (page, service) => page.run(`return document.getElementById("ai-apikey-${service}").value;`);

test('a saved key survives a restart in the keyring only, carries a chat exchange, and goes when cleared', async () => {
  const standIn = await startStandIn({ key: (service) => FAKE[service] ?? '' });
  const driver = await startDriver({ binary });
  try {
    let page = await driver.open();
    assert.deepEqual(await page.invoke('read_service_key', { service: 'anthropic' }), { ok: true, value: null });
    // A key left in the web storage by an earlier version moves to the keyring at the next start.
    await page.run(`localStorage.setItem("lx_ai_keys", ${JSON.stringify(JSON.stringify({ google: FAKE.google }))});`);
    page = await driver.restart(page);
    await openAi(page);
    assert.equal(await page.run('return document.querySelector(".ai-key-note").textContent;'), 'Stockée localement uniquement.');
    await waitFor(async () => (await fieldValue(page, 'google')) === FAKE.google, 'the moved key in its field');
    assert.equal(await page.run('return localStorage.getItem("lx_ai_keys");'), null);
    assert.deepEqual(await page.invoke('read_service_key', { service: 'google' }), { ok: true, value: FAKE.google });

    await page.sendKeys(await page.find('#ai-apikey-anthropic'), FAKE.anthropic);
    await page.click(await page.find('#ai-save-key'));
    await waitFor(() => page.run('return document.getElementById("ai-save-key").textContent === "Sauvegardée !";'), 'the saved mark');

    page = await driver.restart(page);
    await openAi(page);
    await waitFor(async () => (await fieldValue(page, 'anthropic')) === FAKE.anthropic, 'the key back after a restart');
    assert.equal(await page.run('return document.getElementById("ai-apikey-status-anthropic").textContent;'), 'Format valide');

    // One exchange from the lexivo:// document to the stand-in service.
    await page.run(`localStorage.setItem("lx_ai_endpoints", ${JSON.stringify(JSON.stringify(standIn.endpoints))});`);
    await page.sendKeys(await page.find('#ai-input-2'), `Délai pour agir en garantie ?${ENTER}`);
    await waitFor(() => page.run('return document.querySelector("#ai-msgs .ai-row:last-child")?.textContent.includes("Réponse anthropic");'), 'the answer');
    assert.deepEqual(standIn.requests.map((r) => [r.service, r.problem, r.headers.origin]), [['anthropic', null, 'lexivo://app']]);
    assert.deepEqual(standIn.requests[0].turns, [{ role: 'user', content: 'Délai pour agir en garantie ?' }]);

    // The key is in no file of the data directory (web storage, databases, caches).
    assert.deepEqual(await filesHolding(driver.dataHome, 'FAKEKEY'), []);

    // Clearing the field and saving removes the keyring entry.
    await page.run('document.getElementById("ai-apikey-anthropic").value = "";');
    await page.click(await page.find('#ai-save-key'));
    await waitFor(async () => (await page.invoke('read_service_key', { service: 'anthropic' })).value === null, 'the key removed');
    page = await driver.restart(page);
    await openAi(page);
    await waitFor(async () => (await fieldValue(page, 'google')) === FAKE.google, 'the keys loaded');
    assert.equal(await fieldValue(page, 'anthropic'), '');
    await page.invoke('delete_service_key', { service: 'google' });
  } finally {
    await driver.stop();
    await standIn.close();
  }
});

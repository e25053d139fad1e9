// The Assistant IA page in the real window, with a real Secret Service (run through
// keyring/tests/with-secret-service.sh): keys survive a restart in the keyring and
// nowhere else, the service addresses move to the host's setting, and the host carries
// a chat exchange to a stand-in service that refuses pages of other origins.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir, readFile, stat } from 'node:fs/promises';
import { join } from 'node:path';
import { startDriver, waitFor } from './webdriver.mjs';
import { startStandIn } from '../../../ui/testing/stand-ins/ai-stand-in.mjs';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID;
if (!binary || !appId) throw new Error('set LEXIVO_BINARY and LEXIVO_APP_ID');
if (!process.env.DBUS_SESSION_BUS_ADDRESS) throw new Error('run under with-secret-service.sh');

const FAKE = {
  anthropic: 'sk-ant-FAKEKEY-ZZ9-plural-z-alpha',
  openai: 'sk-proj-FAKEKEY-ZZ9-plural-z-alpha',
  google: 'AIzaFAKEKEY-ZZ9-plural-z-alpha',
  mistral: 'FAKEKEY-ZZ9-plural-z-alpha-mistral',
};
const MODEL_OF = { openai: 'GPT-4o', google: 'Gemini Flash', mistral: 'Mistral Large' };
const pickModel = (page, label) => page.run(
  `[...document.querySelectorAll('.ai-model-option')].find((o) => o.querySelector('.ai-model-label')?.textContent === arguments[0]).click();`, label);
const ENTER = '\uE007';
const lastRow = (page) => page.run('return document.querySelector("#ai-msgs .ai-row:last-child")?.textContent ?? "";');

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
  const standIn = await startStandIn({ key: (service) => FAKE[service] ?? '', cors: false });
  const driver = await startDriver({ binary });
  try {
    let page = await driver.open();
    assert.deepEqual(await page.invoke('read_service_key', { service: 'anthropic' }), { ok: true, value: null });
    // A key and addresses left in the web storage by an earlier version move to the keyring
    // and to the host's setting at the next start.
    await page.run(`localStorage.setItem("lx_ai_keys", ${JSON.stringify(JSON.stringify({ google: FAKE.google }))});`);
    await page.run(`localStorage.setItem("lx_ai_endpoints", ${JSON.stringify(JSON.stringify({ anthropic: standIn.endpoints.anthropic }))});`);
    page = await driver.restart(page);
    await openAi(page);
    assert.equal(await page.run('return document.querySelector(".ai-key-note").textContent;'), 'Stockée localement uniquement.');
    await waitFor(async () => (await fieldValue(page, 'google')) === FAKE.google, 'the moved key in its field');
    assert.equal(await page.run('return localStorage.getItem("lx_ai_keys");'), null);
    assert.deepEqual(await page.invoke('read_service_key', { service: 'google' }), { ok: true, value: FAKE.google });
    await waitFor(() => page.run('return localStorage.getItem("lx_ai_endpoints") === null;'), 'the addresses moved');
    assert.equal((await page.invoke('ai_endpoints_read', {})).value.anthropic, standIn.endpoints.anthropic);
    assert.ok((await stat(join(driver.dataHome, appId, 'ai-endpoints.json'))).isFile());
    // The host sends to its configured addresses only, whatever the page asks.
    assert.equal((await page.invoke('ai_endpoints_save', { endpointsJson: '{"google":"http://evil.example"}' })).error,
      "Refused address for service 'google': https, or http on this machine, without user, query or fragment");

    await page.sendKeys(await page.find('#ai-apikey-anthropic'), FAKE.anthropic);
    await page.click(await page.find('#ai-save-key'));
    await waitFor(() => page.run('return document.getElementById("ai-save-key").textContent === "Sauvegardée !";'), 'the saved mark');

    page = await driver.restart(page);
    await openAi(page);
    await waitFor(async () => (await fieldValue(page, 'anthropic')) === FAKE.anthropic, 'the key back after a restart');
    assert.equal(await page.run('return document.getElementById("ai-apikey-status-anthropic").textContent;'), 'Format valide');

    // One exchange carried by the host: no page origin reaches the service, which sends no
    // cross-origin headers and would refuse the page's own fetch.
    await page.sendKeys(await page.find('#ai-input-2'), `Délai pour agir en garantie ?${ENTER}`);
    await waitFor(async () => (await lastRow(page)).includes('Réponse anthropic'), 'the answer');
    assert.deepEqual(standIn.requests.map((r) => [r.service, r.problem, r.headers.origin]), [['anthropic', null, undefined]]);
    assert.deepEqual(standIn.requests[0].turns, [{ role: 'user', content: 'Délai pour agir en garantie ?' }]);
    // The three other wire formats, each carried by the host to its own address.
    await page.invoke('ai_endpoints_save', { endpointsJson: JSON.stringify(standIn.endpoints) });
    for (const [service, label] of Object.entries(MODEL_OF)) {
      await pickModel(page, label);
      await page.run(`document.getElementById('ai-apikey-' + arguments[0]).value = '';`, service);
      await page.sendKeys(await page.find(`#ai-apikey-${service}`), FAKE[service]);
      await page.click(await page.find('#ai-save-key'));
      await waitFor(async () => (await page.invoke('read_service_key', { service })).value === FAKE[service], `the ${service} key saved`);
      await page.sendKeys(await page.find('#ai-input-2'), `Et pour ${service} ?${ENTER}`);
      await waitFor(async () => (await lastRow(page)).includes(`Réponse ${service}`), `the ${service} answer`);
    }
    assert.deepEqual(standIn.requests.map((r) => [r.service, r.problem, r.headers.origin]),
      ['anthropic', 'openai', 'google', 'mistral'].map((service) => [service, null, undefined]));
    await pickModel(page, 'Claude Sonnet 4');
    // A service that cannot be reached: the French message, nothing else.
    await page.invoke('ai_endpoints_save', { endpointsJson: JSON.stringify({ anthropic: 'http://127.0.0.1:9/anthropic' }) });
    await page.sendKeys(await page.find('#ai-input-2'), `Toujours là ?${ENTER}`);
    await waitFor(async () => (await lastRow(page)).startsWith('Erreur'), 'the failure');
    assert.equal(await lastRow(page), "Erreur : Impossible de contacter l'API.");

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

    // A request the service never answers does not hold up closing the window.
    await page.invoke('ai_endpoints_save', { endpointsJson: JSON.stringify(standIn.endpoints) });
    await page.sendKeys(await page.find('#ai-apikey-anthropic'), FAKE.anthropic);
    await page.click(await page.find('#ai-save-key'));
    await waitFor(async () => (await page.invoke('read_service_key', { service: 'anthropic' })).value === FAKE.anthropic, 'the key saved');
    await page.sendKeys(await page.find('#ai-input-2'), `Vous êtes là ? [hang]${ENTER}`);
    await waitFor(() => standIn.requests.some((r) => r.turns?.at(-1)?.content.includes('[hang]')), 'the request under way');
    page = await driver.restart(page);
    await page.invoke('delete_service_key', { service: 'anthropic' });
  } finally {
    await driver.stop();
    await standIn.close();
  }
});

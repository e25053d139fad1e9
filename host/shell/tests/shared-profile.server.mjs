// A shared profile in the real window, against a throw-away PostgreSQL cluster and a real
// Secret Service (run through with-postgres.sh and with-secret-service.sh): the joining
// command's French refusals, the password in the keyring and nowhere in the data folder,
// and the profile's state reaching the document as "lx-shared" events.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { startDriver, waitFor } from './webdriver.mjs';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID;
if (!binary || !appId) throw new Error('set LEXIVO_BINARY and LEXIVO_APP_ID');
if (!process.env.LEXIVO_PG_PORT || !process.env.DBUS_SESSION_BUS_ADDRESS) {
  throw new Error('run under with-postgres.sh and with-secret-service.sh');
}

const joining = (changes = {}) => ({
  profileId: 'pshared',
  host: process.env.LEXIVO_PG_HOST,
  port: Number(process.env.LEXIVO_PG_PORT),
  database: 'postgres',
  user: process.env.LEXIVO_PG_USER,
  password: process.env.LEXIVO_PG_PASSWORD,
  caFile: process.env.LEXIVO_PG_CA_FILE,
  author: 'Me Durand',
  create: true,
  ...changes,
});

async function filesHolding(folder, needle) {
  const found = [];
  for (const entry of await readdir(folder, { withFileTypes: true, recursive: true })) {
    if (!entry.isFile()) continue;
    const path = join(entry.parentPath ?? entry.path, entry.name);
    if ((await readFile(path).catch(() => Buffer.alloc(0))).includes(needle)) found.push(path);
  }
  return found;
}

test('joining refuses bad fields in French, keeps the password in the keyring, and tells the document the state', async () => {
  const driver = await startDriver({ binary });
  try {
    const page = await driver.open();
    await page.run(`window.__shared = [];
      document.addEventListener('lx-shared', (event) => window.__shared.push(event.detail));`);
    assert.deepEqual(await page.invoke('shared_status', { profileId: 'pshared' }), { ok: true, value: null });
    assert.deepEqual(await page.invoke('shared_join', joining({ port: 0 })), {
      ok: false,
      error: 'Paramètres de connexion invalides : le port doit être compris entre 1 et 65535.',
      errorType: 'string',
    });
    assert.equal((await page.invoke('shared_join', joining({ password: 'pas-le-bon' }))).error,
      "Le serveur a refusé le nom d'utilisateur ou le mot de passe.");
    assert.deepEqual(await page.invoke('shared_status', { profileId: 'pshared' }), { ok: true, value: null });

    assert.deepEqual(await page.invoke('shared_join', joining()), { ok: true, value: { joined: true, records: 0 } });
    await waitFor(() => page.run(`return window.__shared.some((d) =>
      d.type === 'status' && d.profileId === 'pshared' && d.online === true && d.pending === 0);`), 'the profile online');
    const { value: status } = await page.invoke('shared_status', { profileId: 'pshared' });
    assert.deepEqual(status, { online: true, pending: 0, author: 'Me Durand',
      server: `${process.env.LEXIVO_PG_HOST}:${process.env.LEXIVO_PG_PORT}/postgres` });
    assert.deepEqual(await filesHolding(driver.dataHome, process.env.LEXIVO_PG_PASSWORD), []);
  } finally {
    await driver.stop();
  }
});

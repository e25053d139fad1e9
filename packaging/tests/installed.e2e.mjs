// The installed package: /usr/bin/lexivo opens on the dashboard of its first profile, and the
// user's data folder outlives removing the package and installing it again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { readdir, stat } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { startDriver, waitFor } from '../../host/shell/tests/webdriver.mjs';
import { ADD_COMPANY } from '../../host/shell/tests/records-in-page.mjs';

const binary = process.env.LEXIVO_BINARY;
const packageTool = process.env.LEXIVO_PACKAGE_TOOL;
const deb = process.env.LEXIVO_DEB;
const appId = process.env.LEXIVO_APP_ID || 'fr.lexivo.app';
if (!binary || !packageTool || !deb) throw new Error('set LEXIVO_BINARY, LEXIVO_PACKAGE_TOOL and LEXIVO_DEB');
const run = promisify(execFile);

// The name of the active profile once the dashboard shows it.
const dashboardOfProfile = (page) => waitFor(() => page.run(`
  const shown = document.getElementById('page-dashboard')?.classList.contains('active');
  return shown && window._pfActive ? document.getElementById('sbp-name').textContent : null;`),
'the dashboard of a profile', { tries: 300 });

async function storedCompanies(page, pid) {
  const loaded = await page.invoke('records_load', { profileId: pid });
  assert.equal(loaded.ok, true, `records_load: ${loaded.error}`);
  return Object.entries(JSON.parse(loaded.value).entries).filter(([key]) => key.startsWith('r:'))
    .map(([, record]) => record.nom).filter(Boolean);
}

// Every file under `dir` with its size and time of change.
async function filesUnder(dir) {
  const files = {};
  for (const entry of await readdir(dir, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const path = join(entry.parentPath ?? entry.path, entry.name);
    const { size, mtimeMs } = await stat(path);
    files[path.slice(dir.length)] = [size, mtimeMs];
  }
  return files;
}

test('the installed program shows the dashboard of a profile whose records survive removing and reinstalling the package', async () => {
  const driver = await startDriver({ binary });
  try {
    const page = await driver.open();
    assert.equal(await dashboardOfProfile(page), 'Profil 1');
    const pid = await page.run('return window._pfActive;');
    assert.equal(await page.runAsync(ADD_COMPANY, pid, 'Holding Dupont SA'), true);

    const dataDir = join(driver.dataHome, appId);
    const again = await driver.restart(page, async () => {
      const before = await filesUnder(dataDir);
      assert.ok(Object.keys(before).some((path) => path.startsWith(`/profiles/${pid}/records.`)), `the records are in the data folder: ${Object.keys(before)}`);
      await run(packageTool, ['remove']);
      assert.equal(existsSync(binary), false, 'the package is removed');
      assert.deepEqual(await filesUnder(dataDir), before, 'removing the package leaves the data folder as it was');
      await run(packageTool, ['install', deb]);
    });
    assert.equal(await dashboardOfProfile(again), 'Profil 1');
    assert.deepEqual(await storedCompanies(again, pid), ['Holding Dupont SA']);
  } finally {
    await driver.stop();
  }
});

// "Lancer Lexivo à l'ouverture de session" in the real window: the setting writes the
// user's XDG autostart entry (starting the program with --digest) and removes it; a
// program started with --digest opens on the day's digest at every start.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { clockAt, startDriver, waitFor } from './webdriver.mjs';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID;
if (!binary || !appId) throw new Error('set LEXIVO_BINARY and LEXIVO_APP_ID');

const exists = (path) => stat(path).then(() => true, () => false);
const digestOpen = (page) => page.run(`return document.querySelector('#page-dashboard.active #digest-panel:not([hidden])') !== null;`);

test('the setting writes the autostart entry and removes it', async () => {
  const config = await mkdtemp(join(tmpdir(), 'lexivo-config-'));
  const entry = join(config, 'autostart', `${appId}.desktop`);
  const driver = await startDriver({ binary, env: { XDG_CONFIG_HOME: config } });
  try {
    const page = await driver.open();
    await page.run("goPage('settings');");
    await waitFor(() => page.run(`const box = document.getElementById('set-autostart'); return Boolean(box && !box.disabled);`), 'the autostart choice');
    assert.equal(await page.run(`return document.getElementById('set-autostart').checked;`), false);
    await page.click(await page.find('#set-autostart'));
    await waitFor(() => exists(entry), 'the autostart entry');
    const text = await readFile(entry, 'utf8');
    assert.match(text, /^\[Desktop Entry\]$/m);
    assert.match(text, /^Type=Application$/m);
    assert.ok(text.split('\n').includes(`Exec="${binary}" --digest`), text);
    await waitFor(() => page.run(`return !document.getElementById('set-autostart').disabled;`), 'the choice again');
    await page.click(await page.find('#set-autostart'));
    await waitFor(async () => !(await exists(entry)), 'the entry removed');
    assert.equal(await page.run(`return document.getElementById('set-autostart').checked;`), false);
  } finally {
    await driver.stop();
    await rm(config, { recursive: true, force: true });
  }
});

test('started with --digest, the program opens on the digest even at a second start of the day', async () => {
  // both starts on the same day, whatever the hour of the run
  const driver = await startDriver({ binary, args: ['--digest'], env: clockAt('2026-03-10T09:00:00+01:00') });
  try {
    let page = await driver.open();
    await waitFor(() => digestOpen(page), 'the digest at the first start');
    await page.run(`document.querySelector('#digest-panel .digest-close').click();`);
    page = await driver.restart(page);
    await waitFor(() => digestOpen(page), 'the digest at the second start');
  } finally {
    await driver.stop();
  }
});

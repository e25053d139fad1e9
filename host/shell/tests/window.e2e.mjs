// The real Lexivo window under X, driven through WebKitWebDriver.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, readdir } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { createHash } from 'node:crypto';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { startDriver, waitFor } from './webdriver.mjs';

const binary = process.env.LEXIVO_BINARY;
const uiDist = process.env.LEXIVO_UI_DIST;
const appId = process.env.LEXIVO_APP_ID || 'fr.lexivo.app';
if (!binary || !uiDist) throw new Error('set LEXIVO_BINARY and LEXIVO_UI_DIST');

const run = promisify(execFile);
const dataDir = (driver) => join(driver.dataHome, appId);
const databaseFile = (driver, profileId) => join(dataDir(driver), 'profiles', profileId, 'database.json');
const readText = (path) => readFile(path, 'utf8').catch(() => null);

async function withWindow(body) {
  const driver = await startDriver({ binary });
  try {
    await body(driver, await driver.open());
  } finally {
    await driver.stop();
  }
}

test('the window opens on the embedded document, served byte for byte', () => withWindow(async (driver, page) => {
  assert.equal(await page.url(), 'lexivo://app/index.html');
  // The native title stays the product name whatever the document calls itself; the window
  // class is the application id, which the menu entry names as its StartupWMClass.
  const { stdout } = await run('xwininfo', ['-root', '-tree']);
  const id = appId.replaceAll('.', '\\.');
  const window = stdout.match(new RegExp(`(0x[0-9a-f]+) "Lexivo": \\("${id}" "${id}"\\)\\s+1400x900\\+`));
  assert.ok(window, stdout);
  // The icon comes from inside the program: this one runs from the build tree, not installed.
  const { stdout: icon } = await run('xprop', ['-id', window[1], '-len', '8', '_NET_WM_ICON']);
  assert.match(icon, /Icon \((\d+) x \1\)/);
  assert.equal(await page.run('return typeof window.__LX_HOST__.invoke;'), 'function');
  // Every asset the document uses comes back from the executable exactly as the bundler wrote
  // it, the parts its modules fetch and the single script of the standalone export included.
  const parts = (await readdir(join(uiDist, 'parts'))).map((name) => `parts/${name}`);
  const served = await page.runAsync(`
    const fonts = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
      .map((rule) => rule.cssText.match(/url\\("?([^")]+)"?\\)/)?.[1]).filter(Boolean);
    const digests = {};
    for (const path of ['index.html', 'bridge.js', 'single-file-app.js', ...args[0], ...fonts.slice(0, 1)]) {
      const bytes = await (await fetch(path)).arrayBuffer();
      digests[path] = [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))]
        .map((b) => b.toString(16).padStart(2, '0')).join('');
    }
    return digests;`, parts);
  assert.ok(Object.keys(served).length >= 4);
  for (const [path, digest] of Object.entries(served)) {
    assert.equal(digest, createHash('sha256').update(await readFile(join(uiDist, path))).digest('hex'), path);
  }
}));

test('a page whose module is fetched at its first showing opens and draws', () => withWindow(async (driver, page) => {
  await page.run("goPage('stats');");
  await waitFor(() => page.run("return Boolean(document.querySelector('#page-stats.active #st-ctr-statut'));"), 'the statistics page');
  await page.run('openRapport();');
  await waitFor(() => page.run("return document.getElementById('rapport-overlay')?.style.display === 'block';"), 'the report');
}));

test('invoke reaches the commands: results resolve, a missing argument rejects with text and writes nothing', () =>
  withWindow(async (driver, page) => {
    const data = JSON.stringify({ soc: [{ nom: 'Société Générale de Test' }], ctr: [], lit: [], cons: [] });
    assert.deepEqual(await page.invoke('save_database', { profileId: 'p1', dataJson: data }), { ok: true, value: true });
    assert.equal(await readText(databaseFile(driver, 'p1')), data);
    assert.deepEqual(await page.invoke('load_database', { profileId: 'p1' }), { ok: true, value: data });

    const missing = await page.invoke('save_database', { profileId: 'p2' });
    assert.equal(missing.ok, false);
    assert.equal(missing.errorType, 'string');
    assert.match(missing.error, /dataJson/);
    assert.equal(existsSync(join(dataDir(driver), 'profiles', 'p2')), false);

    const unknown = await page.invoke('format_disk', {});
    assert.equal(unknown.ok, false);
    assert.match(unknown.error, /format_disk/);
  }));

test('local storage and the database file survive a restart, even a write made just before closing', () =>
  withWindow(async (driver, page) => {
    const data = '{"soc":[],"ctr":[],"lit":[],"cons":[]}';
    await page.invoke('save_database', { profileId: 'p1', dataJson: data });
    await page.run("localStorage.setItem('lx-probe', 'kept before closing');");
    const again = await driver.restart(page);
    assert.equal(await again.run("return localStorage.getItem('lx-probe');"), 'kept before closing');
    assert.deepEqual(await again.invoke('load_database', { profileId: 'p1' }), { ok: true, value: data });
  }));

test('a confirm answered Cancel returns false, OK returns true', () => withWindow(async (driver, page) => {
  for (const [answer, expected] of [['dismiss', false], ['accept', true]]) {
    await page.run("window.__answer = undefined; setTimeout(() => { window.__answer = confirm('Supprimer « Contrat » ?'); }, 0);");
    assert.equal(await waitFor(() => page.alertText().catch(() => null), 'the confirm'), 'Supprimer « Contrat » ?');
    await (answer === 'dismiss' ? page.dismissAlert() : page.acceptAlert());
    assert.equal(await waitFor(() => page.run('return window.__answer !== undefined;'), 'the answer') && await page.run('return window.__answer;'), expected);
  }
}));

test('the window refuses to shrink below 900 × 600', () => withWindow(async (driver, page) => {
  const before = await page.rect();
  assert.deepEqual([before.width, before.height], [1400, 900]);
  await page.setRect({ width: 600, height: 400 });
  const after = await page.rect();
  assert.ok(after.width >= 900 && after.height >= 600, `got ${after.width} × ${after.height}`);
}));

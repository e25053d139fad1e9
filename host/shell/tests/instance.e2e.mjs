// One program per data directory, and a window that only ever shows the application:
// a second start brings the running window forward and ends; frames and other
// documents cannot reach the host's commands; the main frame stays on lexivo://.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { startDriver, waitFor } from './webdriver.mjs';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID || 'fr.lexivo.app';
if (!binary) throw new Error('set LEXIVO_BINARY');

function runSecondStart(dataHome) {
  return new Promise((resolve) => {
    const child = spawn(binary, [], { env: { ...process.env, XDG_DATA_HOME: dataHome }, stdio: ['ignore', 'ignore', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', (chunk) => { stderr += chunk; });
    const timer = setTimeout(() => child.kill('SIGKILL'), 20000);
    child.on('exit', (code, signal) => { clearTimeout(timer); resolve({ code, signal, stderr }); });
  });
}

test('a second start on the same data folder presents the running window and ends with 0', async () => {
  const driver = await startDriver({ binary });
  try {
    const page = await driver.open();
    const pid = await waitFor(() => page.run('return window._pfActive || null;'), 'the first profile');
    const folder = join(driver.dataHome, appId);
    const before = (await readdir(folder)).sort();
    await page.run("window.__presented = 0; window.addEventListener('focus', () => { window.__presented += 1; });");

    const second = await runSecondStart(driver.dataHome);
    assert.deepEqual({ code: second.code, signal: second.signal }, { code: 0, signal: null }, second.stderr);
    assert.match(second.stderr, /already running on .*; its window was brought to the front/);
    // The second program opened nothing of its own: no second web view store, same files.
    assert.deepEqual((await readdir(folder)).sort(), before);
    // The first window still serves its document.
    assert.equal(await page.run('return window._pfActive;'), pid);
    assert.deepEqual(await page.invoke('blob_list', { profileId: pid }), { ok: true, value: [] });
  } finally {
    await driver.stop();
  }
});

test('only the top document reaches the commands; the main frame never leaves the app', async () => {
  const driver = await startDriver({ binary });
  try {
    const page = await driver.open();
    // A frame (here same-origin, the way the in-window PDF viewer is) posting to the channel itself.
    const fromFrame = await page.runAsync(`
      const frame = document.createElement('iframe');
      frame.srcdoc = '<p>cadre</p>';
      document.body.append(frame);
      await new Promise((resolve) => frame.addEventListener('load', resolve, { once: true }));
      const channel = frame.contentWindow.webkit?.messageHandlers?.lexivoInvoke;
      if (!channel) return 'no channel';
      try {
        return await channel.postMessage({ command: 'open_in_explorer', args: { path: '/' } });
      } catch (err) { return String(err.message ?? err); } finally { frame.remove(); }`);
    assert.ok(fromFrame === 'no channel' || /Invoke refused/.test(fromFrame), String(fromFrame));
    // The same from the top document without the key the entry adds.
    const unkeyed = await page.runAsync(`
      try { return await window.webkit.messageHandlers.lexivoInvoke.postMessage({ command: 'blob_list', args: { profileId: 'p' } }); }
      catch (err) { return String(err.message ?? err); }`);
    assert.match(unkeyed, /^Invoke refused: only the application's own document may call the host$/);

    for (const address of ['data:text/html,<p>ailleurs</p>', 'about:blank']) {
      await page.run('window.__stayed = true; location.href = arguments[0];', address);
      await new Promise((resolve) => setTimeout(resolve, 1500));
      assert.equal(await page.url(), 'lexivo://app/index.html', address);
    }
  } finally {
    await driver.stop();
  }
});

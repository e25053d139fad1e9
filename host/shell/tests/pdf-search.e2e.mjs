// In the real window: a PDF attached through the dispute's panel is read by the
// document's PDF worker, found by its text from the command palette, and opened.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startDriver, waitFor } from './webdriver.mjs';
import { attachTextPdf } from './dispute-page.mjs';

const binary = process.env.LEXIVO_BINARY;
if (!binary) throw new Error('set LEXIVO_BINARY');

const FILE = 'Conclusions récapitulatives.pdf';

test('a PDF attached in the window is found by its text from the palette and opened', async () => {
  const folder = await mkdtemp(join(tmpdir(), 'lexivo-pdf-search-'));
  const driver = await startDriver({ binary, scriptTimeout: 120000 });
  try {
    const page = await driver.open();
    await attachTextPdf(page, folder, FILE, [['Conclusions du défendeur'], ['Sur la clause résolutoire : le préavis de six mois n\'a pas été respecté.']]);

    // The palette, opened by its key, lists the file once its text is indexed in the background.
    await page.run("document.activeElement?.blur(); document.dispatchEvent(new KeyboardEvent('keydown', { key: 'k', ctrlKey: true, bubbles: true }));");
    assert.equal(await page.run("return document.getElementById('cmd-overlay').classList.contains('open');"), true);
    const input = await page.find('#cmd-input');
    await page.sendKeys(input, 'clause résolutoire');
    const found = await waitFor(() => page.run(`
      const input = document.getElementById('cmd-input');
      input.dispatchEvent(new Event('input'));
      const item = document.querySelector('.cmd-pdf');
      return item && { title: item.querySelector('.cmd-title').textContent, sub: item.querySelector('.cmd-sub').textContent };`),
    'the PDF among the palette items', { tries: 600, pause: 200 });
    assert.equal(found.title, FILE);
    assert.match(found.sub, /^LIT-0001 · p\. 2 · Sur la clause résolutoire : le préavis de six mois/);

    await page.click(await page.find('.cmd-pdf'));
    const viewer = await waitFor(() => page.run(`
      const layer = document.querySelector('.pdf-viewer');
      return layer?.querySelector('.pdf-page[data-drawn]') && { name: layer.querySelector('.pdf-viewer-name').textContent, count: layer.querySelector('.pdf-viewer-count').textContent };`),
    'the PDF viewer with a drawn page', { tries: 600, pause: 200 });
    assert.deepEqual(viewer, { name: FILE, count: 'sur 2' });
    assert.equal(await page.run("return document.getElementById('cmd-overlay').classList.contains('open');"), false);
  } finally {
    await driver.stop();
    await rm(folder, { recursive: true, force: true });
  }
});

// In the real window: an attached PDF opens in the document's own viewer (French
// controls, pages drawn by pdf.js into canvases), not in the web view's built-in one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startDriver, waitFor } from './webdriver.mjs';
import { attachTextPdf } from './dispute-page.mjs';

const binary = process.env.LEXIVO_BINARY;
if (!binary) throw new Error('set LEXIVO_BINARY');

const FILE = 'Assignation.pdf';

test('an attachment opens in the French viewer with its pages drawn, and searches its text', async () => {
  const folder = await mkdtemp(join(tmpdir(), 'lexivo-pdf-viewer-'));
  const driver = await startDriver({ binary, scriptTimeout: 120000 });
  try {
    const page = await driver.open();
    await attachTextPdf(page, folder, FILE, [['Assignation devant le tribunal de commerce'], ['Sur la clause résolutoire'], ['Par ces motifs']]);

    await page.click(await page.find('#pj-list .pj-open'));
    const viewer = await waitFor(() => page.run(`
      const layer = document.querySelector('.pdf-viewer');
      const canvas = layer?.querySelector('.pdf-page[data-page="1"][data-drawn] canvas');
      if (!canvas) return null;
      const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      let dark = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] < 100 && data[i + 3] > 0) dark++;
      return {
        name: layer.querySelector('.pdf-viewer-name').textContent,
        page: layer.querySelector('.pdf-viewer-pageof').textContent + ' ' + layer.querySelector('.pdf-viewer-page').value,
        controls: [...layer.querySelectorAll('.pdf-viewer-tools button')].map((b) => b.title),
        search: layer.querySelector('.pdf-viewer-search').placeholder,
        acts: [...layer.querySelectorAll('.pdf-viewer-acts button')].map((b) => b.textContent),
        builtIn: layer.querySelectorAll('iframe, embed, object').length,
        canvasWidth: canvas.width,
        dark,
      };`), 'the viewer with its first page drawn', { tries: 600, pause: 200 });
    assert.equal(viewer.name, FILE);
    assert.equal(viewer.page, 'Pagesur 3 1');
    assert.deepEqual(viewer.controls, ['Page précédente', 'Page suivante', 'Zoom arrière', 'Zoom avant', 'Ajuster à la largeur', 'Résultat précédent', 'Résultat suivant']);
    assert.equal(viewer.search, 'Rechercher dans le document');
    assert.deepEqual(viewer.acts, ['Télécharger', '✕ Fermer']);
    assert.equal(viewer.builtIn, 0);
    assert.ok(viewer.canvasWidth > 300 && viewer.dark > 100, JSON.stringify(viewer));

    await page.sendKeys(await page.find('.pdf-viewer-search'), 'CLAUSE resolutoire');
    const found = await waitFor(() => page.run(`
      const text = document.querySelector('.pdf-viewer-matches').textContent;
      return text === '1 sur 1' && document.querySelector('.pdf-page[data-page="2"] .pdf-mark-on') ? text : null;`),
    'the match marked on page 2', { tries: 300, pause: 200 });
    assert.equal(found, '1 sur 1');

    await page.run("document.querySelector('.pdf-viewer-close').click();");
    assert.equal(await page.run("return document.querySelectorAll('.pdf-viewer').length;"), 0);
  } finally {
    await driver.stop();
    await rm(folder, { recursive: true, force: true });
  }
});

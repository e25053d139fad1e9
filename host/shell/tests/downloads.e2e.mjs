// A PDF downloaded from a dispute's attachments panel in the real window lands in the
// user's downloads folder, beside (never over) a file of the same name, and the toast says where.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, readdir, rename, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { downloadsHome } from './downloads-home.mjs';
import { startDriver } from './webdriver.mjs';
import { openDispute, recordToasts, toasts, waitForToast } from './dispute-page.mjs';
import { makePdf } from './pdf-fixture.mjs';

const binary = process.env.LEXIVO_BINARY;
if (!binary) throw new Error('set LEXIVO_BINARY');

const NAME = "Conclusions d'appel – « Ève ».pdf";
const SAVED = "Conclusions d'appel – « Ève » (2).pdf";

test('a downloaded PDF is saved in the downloads folder under a free name; a failure is told', async () => {
  const { home, folder, env } = await downloadsHome();
  await writeFile(join(folder, NAME), 'déjà là');
  const pdf = makePdf(4000, 'Conclusions');
  const database = { soc: [], ctr: [], cons: [], lit: [{ ref: 'LIT-0001', obj: 'Rupture brutale', events: [],
    attachments: [{ id: 'pj-1', name: NAME, size: pdf.length, date: '2026-01-05',
      data: `data:application/pdf;base64,${pdf.toString('base64')}` }] }] };

  const driver = await startDriver({ binary, env });
  try {
    const page = await driver.open();
    await openDispute(page, database);
    await recordToasts(page);

    await page.click(await page.find('#pj-list .pj-dl'));
    const saved = await waitForToast(page, /^PDF enregistré/);
    assert.deepEqual(saved, { text: `PDF enregistré : ${join(folder, SAVED)}`, kind: 'ok' });
    assert.deepEqual((await readdir(folder)).sort(), [NAME, SAVED].sort());
    assert.deepEqual(await readFile(join(folder, SAVED)), pdf);
    assert.equal(await readFile(join(folder, NAME), 'utf8'), 'déjà là');

    // A downloads folder that cannot be made: an error, nothing announced as saved.
    await rename(folder, `${folder}.vu`);
    await writeFile(folder, 'pas un dossier');
    await page.click(await page.find('#pj-list .pj-dl'));
    const failed = await waitForToast(page, /^Erreur téléchargement/);
    assert.deepEqual(failed, { text: `Erreur téléchargement : ${NAME}`, kind: 'err' });
    assert.deepEqual((await toasts(page)).map((t) => t.kind), ['ok', 'err']);
  } finally {
    await driver.stop();
    await rm(home, { recursive: true, force: true });
  }
});

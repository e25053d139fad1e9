// Taking records out of the real window: a CSV report lands in the downloads folder, the
// executive report and the dispute sheet are saved as PDF files without a dialog, and
// window.print() never leaves an automated session waiting on a dialog.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { copyFile, readFile, readdir, rm } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { downloadsHome } from './downloads-home.mjs';
import { startDriver, waitFor } from './webdriver.mjs';
import { openDispute, recordToasts, waitForToast } from './dispute-page.mjs';

const run = promisify(execFile);
const binary = process.env.LEXIVO_BINARY;
if (!binary) throw new Error('set LEXIVO_BINARY');

const DATABASE = {
  soc: [], cons: [],
  ctr: [{ ref: 'CTR-0001', titre: 'Bail « Lyon »; avenant', fin: '2099-01-01', stat: 'En cours', tags: [] }],
  lit: [
    { ref: 'LIT-0001', obj: 'Rupture brutale des relations commerciales', adv: 'Société Générale d’Équipements', jur: 'Tribunal de Commerce',
      risque: '250000', niv: 'Eleve', stat: 'Actif', date: '2025-01-10', tags: ['prioritaire'], events: [{ date: '2025-02-01', type: 'Assignation', desc: 'Assignation délivrée' }] },
    { ref: 'LIT-0002', obj: '=HYPERLINK("http://x.example")', adv: 'Beta', risque: '1200', niv: 'Faible', stat: 'Actif', events: [] },
  ],
};

const pdfText = async (path) => (await run('pdftotext', ['-layout', path, '-'])).stdout;

test('the disputes CSV and the PDF exports are saved in the downloads folder, and the toasts say where', async () => {
  const { home, folder, env } = await downloadsHome();
  const driver = await startDriver({ binary, env, scriptTimeout: 120000 });
  try {
    const page = await driver.open();
    await openDispute(page, DATABASE);
    await recordToasts(page);

    // CSV: through the host's downloads, announced once written
    await page.run("goPage('donnees');");
    await page.click(await waitFor(() => page.find('#btn-export-csv-lit').catch(() => null), 'the CSV button'));
    const csvToast = await waitForToast(page, /^CSV exporte avec succes/);
    const csvName = (await readdir(folder)).find((n) => /^litiges-\d{4}-\d{2}-\d{2}\.csv$/.test(n));
    assert.equal(csvToast.text, `CSV exporte avec succes : ${join(folder, csvName)}`);
    const csv = await readFile(join(folder, csvName));
    assert.deepEqual([...csv.subarray(0, 3)], [0xEF, 0xBB, 0xBF]);
    assert.match(csv.toString('utf8'), /\n"LIT-0002";"'=HYPERLINK\(""http:\/\/x\.example""\)";"Beta"/);

    // The executive report as PDF, straight to the folder
    // the report's module comes at its first opening
    await page.run('openRapport();');
    await page.click(await waitFor(() => page.find('#btn-rapport-pdf').catch(() => null), 'the report'));
    const reportToast = await waitForToast(page, /^PDF enregistré/);
    const reportName = (await readdir(folder)).find((n) => /^rapport-executif-.*\.pdf$/.test(n));
    assert.equal(reportToast.text, `PDF enregistré : ${join(folder, reportName)}`);
    const report = await pdfText(join(folder, reportName));
    if (process.env.LEXIVO_KEEP_PRINTS) await copyFile(join(folder, reportName), join(process.env.LEXIVO_KEEP_PRINTS, 'rapport.pdf'));
    for (const expected of ['Rapport exécutif', 'LIT-0001', 'Rupture brutale', 'Litiges prioritaires']) assert.ok(report.includes(expected), `${expected} in\n${report}`);
    assert.match(report, /251[\s\u202f\u00a0]200 €/);
    assert.ok(!report.includes('Fermer'), 'the button bar is not printed');
    // the first page draws as a picture (kept when LEXIVO_KEEP_PRINTS names a folder, to look at)
    const picture = join(process.env.LEXIVO_KEEP_PRINTS || home, 'rapport');
    await run('pdftoppm', ['-png', '-r', '80', '-singlefile', '-f', '1', '-l', '1', join(folder, reportName), picture]);
    assert.ok((await readFile(`${picture}.png`)).length > 20000);
    await page.run('closeRapport();');

    // The dispute sheet as PDF, with its dated header
    await page.run('openTimeline(0);');
    await page.click(await waitFor(() => page.find('#btn-tl-save-pdf').catch(() => null), 'the sheet PDF button'));
    await waitFor(async () => (await readdir(folder)).some((n) => /^fiche-LIT-0001-.*\.pdf$/.test(n)), 'the sheet PDF', { tries: 600 });
    await waitForToast(page, /^PDF enregistré : .*fiche-LIT-0001/);
    const sheet = await pdfText(join(folder, (await readdir(folder)).find((n) => /^fiche-LIT-0001-.*\.pdf$/.test(n))));
    for (const expected of ['Fiche litige — imprimee le', 'LIT-0001', 'Rupture brutale']) assert.ok(sheet.includes(expected), expected);
    const at = (text) => sheet.indexOf(text);
    assert.ok(at('LX — Lexivo') >= 0 && at('Fiche litige — imprimee le') < at('Timeline — LIT-0001'), 'the dated header comes above the page heading');
    assert.ok(!sheet.includes('Retour aux litiges'), 'buttons are not printed');

    // A name that would leave the folder is refused by the host
    const refused = await page.invoke('print_to_pdf', { fileName: '../../evil.pdf' });
    assert.deepEqual(refused, { ok: false, error: 'Invalid file name: a plain name ending in .pdf is expected', errorType: 'string' });

    // window.print() under automation leaves no dialog waiting: the page answers right after
    await page.run('openRapport();');
    await page.click(await page.find('#btn-rapport-print'));
    assert.equal(await page.run("return document.getElementById('rapport-date').textContent.length > 0;"), true);
  } finally {
    await driver.stop();
    await rm(home, { recursive: true, force: true });
  }
});

// CSV exchange in the real page (headless Chromium) with a profile of 10,000 disputes:
// the disputes export from the click to the download, and the import of a 10,000-line
// disputes file from the choice to the result shown once everything is saved, with the
// longest stretch the page did not answer during the import.
// Prints figures; asserts nothing. Run: node bench/csv-exchange-page.mjs (after npm ci in ui/)
import { performance } from 'node:perf_hooks';
import { openApp } from '../ui/testing/harness.mjs';
import { profileReady, profileStorage } from '../ui/testing/seed.mjs';
import { realisticDb } from '../ui/testing/record-sets/realistic-records.mjs';

const COUNT = 10000;
const NAME = 'Bench';
const { db, cnt } = realisticDb({ lit: COUNT, ctr: 200, soc: 20 });
const app = await openApp({ storage: profileStorage({ name: NAME, db, cnt }) });
const { page } = app;
try {
  await profileReady(page, NAME);
  await page.evaluate(() => goPage('donnees'));
  await page.waitForSelector('#btn-export-csv-lit');

  let start = performance.now();
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btn-export-csv-lit')]);
  await download.path();
  console.log(`export ${COUNT} disputes, click to downloaded file: ${(performance.now() - start).toFixed(0)} ms`);

  const header = 'ref;obj;adv;jur;risque;niv;stat;date;notes';
  const lines = db.lit.map((l, i) => [`LTG-${i + 1}`, l.obj, l.adv, l.jur, l.risque, l.niv, l.stat, l.date, 'Clause "pénale"; voir courrier']
    .map((v) => `"${String(v).replace(/"/g, '""')}"`).join(';'));
  const file = { name: 'litiges.csv', mimeType: 'text/csv', buffer: Buffer.from([header, ...lines].join('\r\n')) };
  await page.evaluate(() => {
    window.__gap = 0;
    let last = performance.now();
    const beat = () => {
      const now = performance.now();
      window.__gap = Math.max(window.__gap, now - last);
      last = now;
      window.__beat = requestAnimationFrame(beat);
    };
    window.__beat = requestAnimationFrame(beat);
  });
  start = performance.now();
  await page.setInputFiles('#inp-csv', file);
  await page.waitForFunction(() => /dx-result-(ok|warn|err)/.test(document.getElementById('csv-result').className), null, { timeout: 300000 });
  const elapsed = performance.now() - start;
  const { text, gap } = await page.evaluate(() => {
    cancelAnimationFrame(window.__beat);
    return { text: document.getElementById('csv-result').textContent, gap: window.__gap };
  });
  console.log(`import ${COUNT} disputes (${(file.buffer.length / 1024).toFixed(0)} KiB) into ${COUNT}, choice to "${text}": ${elapsed.toFixed(0)} ms`);
  console.log(`longest time without a frame during the import: ${gap.toFixed(0)} ms`);
} finally {
  await app.close();
}

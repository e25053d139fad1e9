#!/usr/bin/env node
// A profile holding 1 GB of attachments, in the real window under X through WebKitWebDriver:
// 200 disputes with one 5 MB PDF each. For each step it prints the time and the peak memory
// (resident set) of the window program and of WebKit's web process during that step:
//   - a restart with that profile (activation),
//   - one more 5 MB PDF attached through the dispute's panel,
//   - opening a dispute page and downloading one of its PDFs,
//   - exporting the JSON backup (every PDF inside as a data URL) from the "Données & Export" page,
//     then the standalone HTML copy (the same),
//   - importing that backup back after a reset.
// Figures only, no thresholds. LEXIVO_BINARY picks the window (default build/host/shell/lexivo).
// Usage: bench/large-profile.mjs [pdfs] (default 200).
import { readFile, readdir, rm, stat, writeFile } from 'node:fs/promises';
import { loadavg } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { downloadsHome } from '../host/shell/tests/downloads-home.mjs';
import { startDriver, waitFor } from '../host/shell/tests/webdriver.mjs';
import { acceptConfirms, importBackup, recordToasts, showDispute, sinceEvent, toastDelay, waitForToast } from '../host/shell/tests/dispute-page.mjs';
import { makePdf } from '../host/shell/tests/pdf-fixture.mjs';
import { startXvfb } from './xvfb.mjs';

const root = dirname(dirname(fileURLToPath(import.meta.url)));
const binary = process.env.LEXIVO_BINARY || join(root, 'build', 'host', 'shell', 'lexivo');
const PDFS = Number(process.argv[2] || 200);
const PDF_BYTES = 5 * 1024 * 1024;


// The window program and WebKit's web process, by the names the kernel gives them.
async function windowProcesses() {
  const found = {};
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const line = await readFile(`/proc/${entry}/stat`, 'utf8').catch(() => '');
    const name = line.slice(line.indexOf('(') + 1, line.lastIndexOf(')'));
    if (name === 'lexivo') found.window = Number(entry);
    if (name.startsWith('WebKitWebProces')) found.web = Number(entry);
  }
  return found;
}

// Peak resident memory since the last reset, per process, in MB; the reset starts a new step.
const peakOf = async (pid) => Number((await readFile(`/proc/${pid}/status`, 'utf8')).match(/VmHWM:\s+(\d+)/)[1]) / 1024;
async function resetPeaks() {
  const processes = await windowProcesses();
  for (const pid of Object.values(processes)) await writeFile(`/proc/${pid}/clear_refs`, '5').catch(() => {});
  return processes;
}
async function peaks(processes) {
  const out = [];
  for (const [name, pid] of Object.entries(processes)) out.push(`${name} ${Math.round(await peakOf(pid).catch(() => NaN))} MB`);
  return out.join(', ');
}

// Stores the PDF `PDFS` times as blobs and commits the disputes that list them, in one batch.
const SEED = `
  const [pid, count, base64, size] = args;
  const put = { meta: ['soc', 'ctr', 'lit', 'cons'], cnt: { s: 2, c: 1, l: count + 1, k: 1 },
    'o:soc': ['s0'], 'o:ctr': [], 'o:cons': [], 'o:lit': [],
    'r:s0': { ref: 'SOC-1', nom: 'Société Générale de Construction et d’Équipement' } };
  for (let i = 0; i < count; i++) {
    const id = 'pj-1765800000000-gb' + String(i).padStart(4, '0');
    await window.__LX_HOST__.invoke('blob_put', { profileId: pid, id, dataBase64: base64 });
    put['o:lit'].push('l' + i);
    put['r:l' + i] = { ref: 'LIT-' + String(i + 1).padStart(4, '0'), obj: 'Contentieux prud’homal n° ' + i, soc: 'SOC-1',
      stat: 'En cours', events: [], attachments: [{ id, name: 'Pièce ' + (i + 1) + ' – conclusions.pdf', size, date: '2026-12-15' }] };
  }
  await window.__LX_HOST__.invoke('records_commit', { profileId: pid, batchJson: JSON.stringify({ seq: 1, base: 0, put, del: [] }) });
  return true;`;

const elapsed = async (page) => `${await toastDelay(page)} ms`;

async function measure() {
  const { home: folder, folder: downloads, env } = await downloadsHome();
  const pdf = makePdf(PDF_BYTES, 'Piece');
  const extra = join(folder, 'Mémoire en défense.pdf');
  await writeFile(extra, makePdf(PDF_BYTES, 'Memoire'));
  const driver = await startDriver({ binary, scriptTimeout: 1800000, env });
  let page;
  const step = async (what, body) => {
    const before = await resetPeaks();
    let said;
    try {
      said = await body();
    } catch (err) {
      said = `failed (${String(err.message ?? err).split('\n')[0]})`;
    }
    // after a restart the processes are new ones, whose peak counts from their start
    const after = await windowProcesses();
    const same = Object.keys(before).every((name) => before[name] === after[name]);
    console.log(`  ${what}: ${said}; peak memory ${await peaks(same ? before : after)}`);
  };
  try {
    page = await driver.open();
    const pid = await waitFor(() => page.run('return window._pfActive || null;'), 'the first profile');
    const started = Date.now();
    await page.runAsync(SEED, pid, PDFS, pdf.toString('base64'), PDF_BYTES);
    console.log(`${PDFS} PDFs of 5 MB stored (${(PDFS * PDF_BYTES / 1e9).toFixed(2)} GB) in ${Date.now() - started} ms`);

    await step('restart and activation', async () => {
      const begun = Date.now();
      page = await driver.restart(page);
      await waitFor(() => page.run('return window._pfActive === arguments[0];', pid).catch(() => false), 'the profile', { tries: 1200 });
      return `window up and profile active ${Date.now() - begun} ms after the restart began`;
    });

    await step('one more 5 MB PDF attached through the panel', async () => {
      await showDispute(page, 0);
      await recordToasts(page);
      await sinceEvent(page, 'change', '#pj-panel .pj-input');
      await page.sendKeys(await page.find('#pj-panel .pj-input'), extra);
      await waitForToast(page, /^1 pièce\(s\) jointe\(s\) ajoutée\(s\)$/);
      return `saved ${await elapsed(page)} after the file was chosen`;
    });

    await step('dispute page opened, one PDF downloaded', async () => {
      const open = await page.runAsync(`const start = performance.now(); openTimeline(7);
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))); return performance.now() - start;`);
      await page.run("document.getElementById('pj-panel').scrollIntoView({ block: 'start' });");
      await recordToasts(page);
      await sinceEvent(page, 'click', '.pj-dl');
      await page.click(await page.find('#pj-list .pj-dl'));
      await waitForToast(page, /^PDF enregistré : /);
      return `page ${Math.round(open)} ms, download saved ${await elapsed(page)} after the click`;
    });

    // An export from the "Données & Export" page, written by the host: resolves with the file's path.
    const exported = async (button, said, file) => {
      await page.run("goPage('donnees');");
      await waitFor(() => page.run(`return Boolean(document.querySelector('#page-donnees.active ${button}'));`), 'the data page');
      await recordToasts(page);
      await sinceEvent(page, 'click', button);
      await page.click(await page.find(button));
      await waitForToast(page, new RegExp(`^${said}|Echec|Erreur`, 'i'));
      const toast = (await page.run('return window.__toasts;')).at(-1);
      if (toast.kind === 'err') throw new Error(toast.text);
      const [name] = (await readdir(downloads)).filter((n) => file.test(n));
      return join(downloads, name);
    };
    const written = async (path) => `${((await stat(path)).size / 1e9).toFixed(2)} GB written ${await elapsed(page)} after the click`;

    let backupPath = null;
    await step('JSON backup exported', async () => {
      backupPath = await exported('#btn-export-json', 'Sauvegarde JSON exportee avec succes', /^lx-backup-.*\.json$/);
      return written(backupPath);
    });
    await step('standalone HTML exported', async () => written(await exported('#btn-export-html', 'HTML autonome généré !', /^lx-.*-autonome\.html$/)));

    await step('JSON backup imported after a reset', async () => {
      if (!backupPath) throw new Error('no backup');
      await page.click(await page.find('#btn-reset-all'));
      await acceptConfirms(page, 2);
      await waitForToast(page, /^Donnees reinitialisees$/);
      await importBackup(page, backupPath, /^✓ Import réussi/, { tries: 6000 });
      const blobs = (await readdir(join(driver.dataHome, process.env.LEXIVO_APP_ID || 'fr.lexivo.app', 'attachments', pid, 'blobs'))).length;
      return `read, confirmed and saved ${await elapsed(page)} after the file was chosen; ${blobs} attachment files in the store`;
    });
  } finally {
    await driver.stop();
    await rm(folder, { recursive: true, force: true });
  }
}

const xvfb = await startXvfb();
try {
  console.log(`window: ${binary}; load average ${loadavg().map((x) => x.toFixed(1)).join(' ')}`);
  await measure();
} finally {
  xvfb?.kill();
}

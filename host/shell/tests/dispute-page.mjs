// Bringing the real window to a dispute's page, reading the toasts it shows, timing them from
// an event, accepting the page's confirms, and importing a backup through the data page.
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { waitFor } from './webdriver.mjs';
import { makeTextPdf } from '../../../ui/search/pdf/pdf-files.fixture.mjs';

// Opens dispute `index` once the profile's records are loaded (until then there is no
// such dispute and opening it does nothing), with its attachments panel in view.
export async function showDispute(page, index = 0) {
  await waitFor(() => page.run(`
    const shown = () => document.getElementById('page-timeline')?.classList.contains('active')
      && document.getElementById('tl-title')?.textContent === 'Timeline — LIT-' + String(arguments[0] + 1).padStart(4, '0');
    if (!shown()) openTimeline(arguments[0]);
    return shown() && Boolean(document.getElementById('pj-list'));`, index), `dispute ${index} on its page`, { tries: 600 });
  // At the top of the view, where no toast (bottom right) covers its buttons.
  await page.run("document.getElementById('pj-panel').scrollIntoView({ block: 'start' });");
}

// Stores `database` as the active profile's records and reloads so the document
// reads them. Resolves with the profile id.
export async function loadDatabase(page, database) {
  const pid = await waitFor(() => page.run('return window._pfActive || null;'), 'the first profile');
  await page.run(`localStorage.setItem(arguments[0], arguments[1]);
    window.__beforeReload = true;
    setTimeout(() => location.reload(), 0);`, `lxp-${pid}-data`, JSON.stringify(database));
  await waitFor(() => page.run('return !window.__beforeReload && window._pfActive === arguments[0];', pid).catch(() => false),
    'the profile after reload');
  return pid;
}

// Loads `database` (disputes referenced LIT-0001, LIT-0002… in order) and opens
// dispute `index`. Resolves with the profile id.
export async function openDispute(page, database, index = 0) {
  const pid = await loadDatabase(page, database);
  await showDispute(page, index);
  return pid;
}

// From now on every toast shown is kept in order, with its style; window.__lastToastAt is
// the moment (performance.now) of the latest.
export function recordToasts(page) {
  return page.run(`
    window.__toasts = [];
    let shown = null;
    new MutationObserver(() => {
      const el = document.getElementById('toast');
      // each toast draws a new message node
      const message = el?.querySelector('.toast-msg');
      if (!message || message === shown) return;
      shown = message;
      window.__toasts.push({ text: message.textContent, kind: el.classList.contains('err') ? 'err' : 'ok' });
      window.__lastToastAt = performance.now();
    }).observe(document.body, { childList: true, subtree: true });`);
}

export const toasts = (page) => page.run('return window.__toasts;');

// Waits for a toast matching `pattern` and returns it.
export function waitForToast(page, pattern, what = String(pattern)) {
  return waitFor(async () => (await toasts(page)).find((t) => pattern.test(t.text)), `the toast ${what}`, { tries: 1800 });
}

// From now on window.__startedAt is the moment of the latest `type` event on an element
// matching `selector`; toastDelay then gives the milliseconds from it to the latest toast.
export const sinceEvent = (page, type, selector) => page.run(`
  document.addEventListener(arguments[0], (e) => { if (e.target.closest?.(arguments[1])) window.__startedAt = performance.now(); }, true);`, type, selector);
export const toastDelay = (page) => page.run('return Math.round(window.__lastToastAt - window.__startedAt);');

// Every confirm the page asks is accepted; resolves with their texts once `count` were seen.
export async function acceptConfirms(page, count) {
  const asked = [];
  while (asked.length < count) {
    asked.push(await waitFor(() => page.alertText().catch(() => null), `confirm ${asked.length + 1}`));
    await page.acceptAlert();
  }
  return asked;
}

// A backup file chosen in the "Données & Export" page and its import confirmed; resolves with
// the toast matching `done`. The time from the choice is then given by toastDelay.
export async function importBackup(page, path, done, { tries = 1800 } = {}) {
  await page.run("goPage('donnees');");
  await waitFor(() => page.run("return document.getElementById('page-donnees').classList.contains('active');"), 'the data page');
  await sinceEvent(page, 'change', '#input-import-json');
  await page.sendKeys(await page.find('#input-import-json'), path);
  await waitFor(() => page.run("return !document.getElementById('import-json-confirm').hidden;"), 'the import banner', { tries });
  await page.click(await page.find('#btn-import-json-ok'));
  return waitForToast(page, done);
}

const BARE_DISPUTE = { soc: [], ctr: [], cons: [], lit: [{ ref: 'LIT-0001', obj: 'Rupture de contrat de distribution', adv: 'Transports Müller', events: [], attachments: [] }] };

// Loads a profile of one dispute without attachments, writes `fileName` in `folder` as a
// PDF of `pages` (lines of text per page) and attaches it through the dispute's panel.
// Toasts are recorded from then on.
export async function attachTextPdf(page, folder, fileName, pages) {
  const path = join(folder, fileName);
  await writeFile(path, makeTextPdf(pages));
  await openDispute(page, BARE_DISPUTE);
  await recordToasts(page);
  await page.sendKeys(await page.find('#pj-panel .pj-input'), path);
  await waitForToast(page, /^1 pièce\(s\) jointe\(s\) ajoutée\(s\)$/);
}

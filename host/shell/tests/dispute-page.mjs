// Bringing the real window to a dispute's page, and reading the toasts it shows.
import { waitFor } from './webdriver.mjs';

// Stores `database` as the active profile's records, reloads so the document reads them,
// and opens dispute `index` with its attachments panel in view. Resolves with the profile id.
export async function openDispute(page, database, index = 0) {
  const pid = await waitFor(() => page.run('return window._pfActive || null;'), 'the first profile');
  await page.run(`localStorage.setItem(arguments[0], arguments[1]);
    window.__beforeReload = true;
    setTimeout(() => location.reload(), 0);`, `lxp-${pid}-data`, JSON.stringify(database));
  await waitFor(() => page.run('return !window.__beforeReload && window._pfActive === arguments[0];', pid).catch(() => false),
    'the profile after reload');
  await page.run('openTimeline(arguments[0]);', index);
  await waitFor(() => page.run("return Boolean(document.querySelector('#pj-list'));"), 'the attachments panel');
  // At the top of the view, where no toast (bottom right) covers its buttons.
  await page.run("document.getElementById('pj-panel').scrollIntoView({ block: 'start' });");
  return pid;
}

// From now on every toast shown is kept in order, with its style.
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
    }).observe(document.body, { childList: true, subtree: true });`);
}

export const toasts = (page) => page.run('return window.__toasts;');

// Waits for a toast matching `pattern` and returns it.
export function waitForToast(page, pattern, what = String(pattern)) {
  return waitFor(async () => (await toasts(page)).find((t) => pattern.test(t.text)), `the toast ${what}`, { tries: 600 });
}

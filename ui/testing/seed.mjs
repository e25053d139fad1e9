// One profile with its records seeded into local storage, and the app opened
// on it: the set-up shared by the register and dispute page tests.
import assert from 'node:assert/strict';
import { openApp } from './harness.mjs';

export const PID = 'p1';
const EMPTY_REGISTERS = { soc: [], ctr: [], lit: [], cons: [] };
const FIRST_COUNTERS = { s: 1, c: 1, l: 1, k: 1 };

/**
 * Local storage holding the profile `name` (no PIN), its records (`db` over empty
 * registers), counters and, if given, pins, in the layout of earlier versions: the
 * app moves them into its records store when the profile opens. `shared` marks the
 * profile as one joined to a department's server.
 */
export function profileStorage({ name, db = {}, cnt = FIRST_COUNTERS, pins, shared = false } = {}) {
  const profile = { id: PID, name, role: 'Juriste', color: '#2E7D52', pin: '', ...(shared && { shared: true }) };
  const storage = {
    'lx-profiles': JSON.stringify([profile]),
    [`lxp-${PID}-data`]: JSON.stringify({ ...EMPTY_REGISTERS, ...db }),
    [`lxp-${PID}-cnt`]: JSON.stringify(cnt),
  };
  if (pins) storage[`lxp-${PID}-pins`] = JSON.stringify(pins);
  return storage;
}

// longer than the delay of the drawing that follows a profile's opening
const ACTIVATION_REDRAW_WAIT_MS = 100;

/**
 * Waits until the profile `name` is the active one and the page on display has been drawn
 * again with its records: that drawing replaces what a test would aim at (a card, a row).
 * The page's timer is set when the name is shown, so a timer set later fires after it.
 */
export async function profileReady(page, name) {
  await page.waitForFunction((n) => document.getElementById('sbp-name')?.textContent === n, name);
  await page.evaluate((ms) => new Promise((resolve) => setTimeout(resolve, ms)), ACTIVATION_REDRAW_WAIT_MS);
}

/**
 * Opens the app on one seeded profile (options of profileStorage, plus `now`,
 * `viewport` and `prepare` as openApp takes them), waits until the profile is
 * active, runs `body(page)`, then checks that the page raised no error.
 */
export async function withProfile({ now, viewport, prepare, ...seed }, body) {
  const app = await openApp({ now, viewport, prepare, storage: profileStorage(seed) });
  try {
    await profileReady(app.page, seed.name);
    await body(app.page);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
}

/**
 * Opens the app on `storage` (`now`, `prepare` as openApp takes them), waits until the
 * profile `name` is active and shows the "Données & Export" page, its toasts recorded
 * in window.__toasts as [message, kind]; runs `body(page)`, then checks that the page
 * raised no error.
 */
export async function withDataPage({ storage, name, now, prepare }, body) {
  const app = await openApp({ now, storage, prepare });
  try {
    await profileReady(app.page, name);
    await app.page.evaluate(() => {
      window.__toasts = [];
      onToast((message, kind) => window.__toasts.push([message, kind]));
      goPage('donnees');
    });
    await app.page.waitForSelector('#page-donnees.active #json-dropzone');
    await body(app.page);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
}

/** Shows a register page from the sidebar and waits until its list (tbody `listId`) is drawn. */
export async function showRegister(page, pageKey, listId) {
  await page.click(`.nav-item[data-page="${pageKey}"]`);
  await page.waitForSelector(`#${listId} tr:not(.sk-row)`);
}

/**
 * Starts watching the list table of `bodyId`, before its rows are drawn: `columnsSettled` then
 * waits until the table has not changed for a while. A moment after each drawing, and after a
 * click in the navigation, the column borders are set up and the columns laid out again, which
 * moves what a click or a drag aims at.
 */
export const watchColumns = (page, bodyId) => page.evaluate((id) => {
  const table = document.getElementById(id).closest('table');
  const seen = { changes: 0, last: performance.now() };
  (window.__lxColumns ??= {})[id] = seen;
  new MutationObserver(() => {
    seen.changes += 1;
    seen.last = performance.now();
  }).observe(table, { childList: true, subtree: true, attributes: true, characterData: true });
}, bodyId);

// longer than the set-up's longest delay (after a navigation click)
const COLUMNS_QUIET_MS = 450;

export const columnsSettled = (page, bodyId) => page.waitForFunction(([id, quiet]) => {
  const seen = window.__lxColumns?.[id];
  return seen !== undefined && seen.changes > 0 && document.querySelector(`#${id}`).closest('table').querySelector('.col-handle') !== null
    && performance.now() - seen.last > quiet;
}, [bodyId, COLUMNS_QUIET_MS]);

/** Accepts every browser dialog from now on; returns the list of `type:message` seen. */
export function acceptDialogs(page) {
  const seen = [];
  page.on('dialog', (d) => { seen.push(`${d.type()}:${d.message()}`); d.accept(); });
  return seen;
}

/**
 * A profile's records and counters as its browser records store holds them once
 * every pending save is done (IndexedDB "lexivo-records", one entry per record).
 */
export const storedRecords = (page, pid = PID) => page.evaluate(async (pid) => {
  await window.__LX_FLUSH__();
  const idb = await new Promise((resolve, reject) => {
    const req = indexedDB.open('lexivo-records');
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
  const tx = idb.transaction('entries');
  const range = IDBKeyRange.bound([pid, ''], [pid, '\uffff']);
  const ask = (req) => new Promise((resolve) => { req.onsuccess = () => resolve(req.result); });
  const [keys, texts] = await Promise.all([ask(tx.objectStore('entries').getAllKeys(range)), ask(tx.objectStore('entries').getAll(range))]);
  idb.close();
  const entries = new Map(keys.map((k, i) => [k[1], JSON.parse(texts[i])]));
  const db = {};
  for (const name of entries.get('meta') ?? []) {
    const order = entries.get(`o:${name}`);
    db[name] = order ? order.map((id) => entries.get(`r:${id}`)) : entries.get(`m:${name}`);
  }
  return { db, cnt: entries.get('cnt') ?? null };
}, pid);

/** The attachment bytes (base64) a profile's browser store keeps under `id`, or null. */
export const storedBlob = (page, id, pid = PID) => page.evaluate(async ([pid, id]) => {
  await window.__LX_FLUSH__();
  const idb = await new Promise((resolve, reject) => {
    const req = indexedDB.open('lexivo-records');
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
  const value = await new Promise((resolve) => {
    const req = idb.transaction('blobs').objectStore('blobs').get([pid, id]);
    req.onsuccess = () => resolve(req.result ?? null);
  });
  idb.close();
  return value;
}, [pid, id]);

/**
 * From now on the profile's records store refuses (or takes again) every save, and the
 * key-value store refuses pins: what a full or failing disk looks like to the page.
 */
export const refuseSaves = (page, refuse = true) => page.evaluate((on) => {
  if (!window.__lxRefusing) {
    window.__lxRefusing = true;
    // A refused write (a put, or a delete such as a removed record's) aborts its whole
    // transaction, as a failing disk would.
    for (const name of ['put', 'delete']) {
      const write = IDBObjectStore.prototype[name];
      IDBObjectStore.prototype[name] = function refusingWrite(...args) {
        if (!window.__lxRefuse || this.transaction.db.name !== 'lexivo-records') return write.apply(this, args);
        try { this.transaction.abort(); } catch { /* already aborted */ }
        return {};
      };
    }
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function refusingSetItem(key, value) {
      if (window.__lxRefuse && /^lxp-.+-pins$/.test(String(key))) throw new DOMException('disque indisponible', 'UnknownError');
      return setItem.call(this, key, value);
    };
  }
  window.__lxRefuse = on;
}, refuse);

/** Waits until every pending save is done (its toast shown), then gives the toast's text. */
export const toastAfterSave = async (page) => {
  await page.evaluate(() => window.__LX_FLUSH__?.());
  return page.textContent('#toast .toast-msg');
};

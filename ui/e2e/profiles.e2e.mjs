import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, settled } from '../testing/harness.mjs';
import { storedRecords, toastAfterSave } from '../testing/seed.mjs';

const NOW = '2026-03-10T10:00:00';
const EMPTY_DB = '{"soc":[],"ctr":[],"lit":[],"cons":[]}';
const LEGACY_1234 = 'hwcoy'; // quick hash of "1234" stored by older versions

const profile = (id, name, pin = '', color = '#2E5090') => ({ id, name, role: 'Juriste', color, pin });
const dbWith = (extra) => JSON.stringify({ soc: [], ctr: [], lit: [], cons: [], ...extra });

async function withApp(storage, body) {
  const app = await openApp({ now: NOW, storage });
  try {
    await body(app.page, app);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
}

const stored = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);
const storedProfiles = async (page) => JSON.parse(await stored(page, 'lx-profiles'));
const screenOpen = (page) => page.$eval('#pf-screen', (e) => e.classList.contains('open'));
const cardNames = (page) => page.$$eval('#pf-cards .pf-card', (els) => els.map((e) => e.querySelector('.pf-card-name').textContent));
const sidebar = (page) => page.evaluate(() => [document.getElementById('sbp-av').textContent, document.getElementById('sbp-name').textContent]);
const dots = (page) => page.$eval('#pin-dots', (e) => ({ on: e.querySelectorAll('.pin-dot.on').length, wrong: e.classList.contains('wrong') }));
const typeDigits = async (page, digits) => { for (const d of digits) await page.keyboard.press(d); };
const waitClosed = (page, id) => page.waitForFunction((i) => !document.getElementById(i)?.classList.contains('open'), id);

test('first start opens a new profile without the profile screen; older records move into "Mon profil"', async () => {
  const cases = [
    { storage: {}, name: 'Profil 1', initials: 'P1', soc: 0 },
    { storage: { 'lx1': dbWith({ soc: [{ ref: 'SOC-0001', nom: 'Alpha' }] }), 'lx1-pins': '["LIT-0001"]' }, name: 'Mon profil', initials: 'MP', soc: 1 },
    { storage: { 'lx1': EMPTY_DB }, name: 'Profil 1', initials: 'P1', soc: 0 },
  ];
  for (const { storage, name, initials, soc } of cases) {
    await withApp(storage, async (page) => {
      await page.waitForFunction(() => localStorage.getItem('lx-last-pf'));
      const [p] = await storedProfiles(page);
      assert.deepEqual(p, { id: `p${new Date(NOW).getTime()}`, name, role: 'Juriste', color: '#2E7D52', pin: '' });
      assert.equal(await stored(page, 'lx-last-pf'), p.id);
      assert.equal(await screenOpen(page), false);
      await page.waitForFunction((n) => document.getElementById('sbp-name').textContent === n, name);
      assert.deepEqual(await sidebar(page), [initials, name]);
      if (soc) {
        assert.equal(await stored(page, 'lx1'), null);
        assert.equal(await stored(page, `lxp-${p.id}-pins`), '["LIT-0001"]');
        assert.equal((await storedRecords(page, p.id)).db.soc.length, soc);
      }
    });
  }
});

test('a PIN-locked profile: a wrong PIN is refused, the right one typed on the keyboard opens it and the old hash is replaced', () =>
  withApp({ 'lx-profiles': JSON.stringify([profile('pa', 'Camille Martin', LEGACY_1234)]) }, async (page) => {
    await page.waitForSelector('#pf-screen.open');
    assert.deepEqual(await cardNames(page), ['Camille Martin', 'Nouveau']);
    assert.equal(await page.$$eval('.pf-card-lock', (els) => els.length), 1);
    assert.equal(await page.$$eval('.pf-card-del', (els) => els.length), 0, 'no deletion with a single profile');

    await page.click('.pf-card[data-id="pa"]');
    await page.waitForSelector('#pin-overlay.open');
    assert.deepEqual(await page.$eval('#pin-overlay', (e) => [e.querySelector('#pin-title').textContent, e.querySelector('#pin-sub').textContent, e.querySelector('#pin-err').textContent]),
      ['Camille Martin', 'Entrez votre code PIN', '']);
    assert.deepEqual(await page.$$eval('.pin-key', (els) => els.map((e) => e.textContent)), ['1', '2', '3', '4', '5', '6', '7', '8', '9', '⌫', '0', '✓']);

    // mouse and keyboard share the digits; Backspace takes one back
    await page.click('.pin-key[data-key="9"]');
    await page.keyboard.press('Backspace');
    assert.deepEqual(await dots(page), { on: 0, wrong: false });

    // the refusal is seen as it is drawn, whatever the machine's speed
    await page.evaluate(() => {
      const err = document.getElementById('pin-err');
      new MutationObserver(() => {
        if (err.textContent && !window.refusal) {
          const d = document.getElementById('pin-dots');
          window.refusal = { text: err.textContent, on: d.querySelectorAll('.pin-dot.on').length, wrong: d.classList.contains('wrong') };
        }
      }).observe(err, { childList: true, characterData: true, subtree: true });
    });
    await typeDigits(page, '1357');
    await page.waitForFunction(() => window.refusal);
    assert.deepEqual(await page.evaluate(() => window.refusal), { text: 'PIN incorrect', on: 4, wrong: true });
    await page.waitForFunction(() => !document.getElementById('pin-dots').classList.contains('wrong'));
    assert.deepEqual(await dots(page), { on: 0, wrong: false });
    assert.equal(await page.$eval('#pin-overlay', (e) => e.classList.contains('open')), true);

    await typeDigits(page, '1234');
    await waitClosed(page, 'pf-screen');
    await waitClosed(page, 'pin-overlay');
    assert.deepEqual(await sidebar(page), ['CM', 'Camille Martin']);
    assert.equal(await stored(page, 'lx-last-pf'), 'pa');
    await page.waitForFunction(() => JSON.parse(localStorage.getItem('lx-profiles'))[0].pin.startsWith('pbkdf2$'));

    // the new form opens it too, and Escape closes the pad without opening anything
    await page.click('#sb-pf-btn');
    await page.waitForSelector('#pf-screen.open');
    await page.click('.pf-card[data-id="pa"]');
    await typeDigits(page, '12');
    await page.keyboard.press('Escape');
    await waitClosed(page, 'pin-overlay');
    assert.equal(await screenOpen(page), true);
    await page.click('.pf-card[data-id="pa"]');
    assert.deepEqual(await dots(page), { on: 0, wrong: false });
    await typeDigits(page, '1234');
    await waitClosed(page, 'pf-screen');
  }));

test('at most 5 profiles: "Nouveau" goes at 5 and comes back after a deletion; the dialog checks its fields', () =>
  withApp({
    'lx-profiles': JSON.stringify([profile('pa', 'Alice'), profile('pb', 'Bruno'), profile('pc', 'Chloé'), profile('pd', 'David')]),
  }, async (page) => {
    await page.waitForSelector('#pf-screen.open');
    await page.click('#pf-card-new');
    await page.waitForSelector('#pf-modal.open');
    assert.equal(await page.textContent('#pf-modal-title'), 'Nouveau profil');
    assert.deepEqual(await page.$$eval('#pf-modal-actions button', (els) => els.map((e) => e.textContent)), ['Annuler', 'Créer']);
    assert.equal(await page.$$eval('.pf-color.sel', (els) => els.length), 1, 'a colour is chosen at random');
    await page.waitForFunction(() => document.activeElement?.id === 'pf-name');

    await page.click('#pf-modal-save');
    assert.equal(await page.$eval('#pf-name', (e) => e.classList.contains('invalid')), true);
    await page.fill('#pf-name', '  Élodie Roux ');
    await page.fill('#pf-pin', '12a');
    await page.click('#pf-modal-save');
    assert.equal(await page.$eval('#pf-pin', (e) => e.classList.contains('invalid')), true);
    await page.fill('#pf-pin', '4321');
    await page.click('.pf-color[data-color="#0891B2"]');
    await page.click('#pf-modal-save');
    await waitClosed(page, 'pf-modal');

    assert.deepEqual(await cardNames(page), ['Alice', 'Bruno', 'Chloé', 'David', 'Élodie Roux']);
    const created = (await storedProfiles(page))[4];
    assert.equal(created.name, 'Élodie Roux');
    assert.equal(created.color, '#0891B2');
    assert.match(created.pin, /^pbkdf2\$\d+\$/);
    assert.match(created.id, /^p\d+$/);

    // the PDF text kept for Bruno's attachments goes with his profile, Alice's stays
    const pdfTextKeys = () => page.evaluate(() => new Promise((resolve, reject) => {
      const req = indexedDB.open('lexivo-pdf-text', 1);
      req.onupgradeneeded = () => req.result.createObjectStore('files');
      req.onerror = () => reject(req.error);
      req.onsuccess = () => {
        const keys = req.result.transaction('files').objectStore('files').getAllKeys();
        keys.onsuccess = () => { req.result.close(); resolve(keys.result.map((k) => k.replace('\u0001', '/'))); };
      };
    }));
    await page.evaluate(() => new Promise((resolve) => {
      const req = indexedDB.open('lexivo-pdf-text', 1);
      req.onupgradeneeded = () => req.result.createObjectStore('files');
      req.onsuccess = () => {
        const tx = req.result.transaction('files', 'readwrite');
        for (const pid of ['pa', 'pb']) tx.objectStore('files').put({ key: 'pj-1', name: 'a.pdf', status: 'text', pages: ['texte'] }, `${pid}\u0001pj-1`);
        tx.oncomplete = () => { req.result.close(); resolve(); };
      };
    }));
    assert.deepEqual(await pdfTextKeys(), ['pa/pj-1', 'pb/pj-1']);
    page.once('dialog', (d) => { assert.equal(d.message(), 'Supprimer le profil "Bruno" et toutes ses données ?'); d.accept(); });
    await page.hover('.pf-card[data-id="pb"]');
    await page.click('.pf-card[data-id="pb"] .pf-card-del');
    await page.waitForSelector('#pf-card-new');
    assert.deepEqual(await cardNames(page), ['Alice', 'Chloé', 'David', 'Élodie Roux', 'Nouveau']);
    assert.equal(await toastAfterSave(page), 'Profil "Bruno" supprimé');
    assert.deepEqual(await pdfTextKeys(), ['pa/pj-1']);
    // drawn above the profile screen, where the user is
    assert.equal(await page.$eval('#toast', (t) => {
      const r = t.getBoundingClientRect();
      return t.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2));
    }), true);
  }));

test('deleting the active profile asks its PIN and a confirmation, removes its keys only and shows the profile screen', () =>
  withApp({
    'lx-profiles': JSON.stringify([profile('pa', 'Alice', LEGACY_1234), profile('pb', 'Bruno')]),
    'lx-last-pf': 'pa',
    'lxp-pa-data': dbWith({ soc: [{ ref: 'SOC-0001', nom: 'Alpha' }] }),
    'lxp-pa-cnt': '{"s":2,"c":1,"l":1,"k":1}',
    'lxp-pa-pins': '["LIT-0001"]',
    'lxp-pb-data': dbWith({ soc: [{ ref: 'SOC-0001', nom: 'Beta' }] }),
    'lxp-pb-pins': '["LIT-0002"]',
  }, async (page) => {
    await page.waitForSelector('#pf-screen.open');
    await page.click('.pf-card[data-id="pa"]');
    await typeDigits(page, '1234');
    await waitClosed(page, 'pf-screen');
    await page.waitForFunction(() => JSON.parse(localStorage.getItem('lx-profiles'))[0].pin.startsWith('pbkdf2$'));

    // right click on the sidebar block: the dialog of the active profile
    await page.click('#sb-pf-btn', { button: 'right' });
    await page.waitForSelector('#pf-modal.open');
    assert.equal(await page.textContent('#pf-modal-title'), 'Modifier le profil');
    assert.equal(await page.inputValue('#pf-name'), 'Alice');
    assert.equal(await page.inputValue('#pf-pin'), '');
    assert.deepEqual(await page.$$eval('#pf-modal-actions button', (els) => els.map((e) => e.textContent)), ['Supprimer', 'Annuler', 'Enregistrer']);
    await page.click('#pf-modal-delete');
    await waitClosed(page, 'pf-modal');
    await page.waitForSelector('#pin-overlay.open');
    assert.equal(await page.textContent('#pin-sub'), 'Entrez le PIN pour supprimer');

    const asked = [];
    page.on('dialog', (d) => { asked.push(d.message()); d.accept(); });
    await typeDigits(page, '1234');
    await page.waitForSelector('#pf-screen.open');
    assert.deepEqual(asked, ['Supprimer le profil "Alice" et toutes ses données ?']);
    assert.deepEqual(await cardNames(page), ['Bruno', 'Nouveau']);
    const keys = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('lxp-')).sort());
    assert.deepEqual(keys, ['lxp-pb-data', 'lxp-pb-pins']);
    assert.equal(await page.evaluate(() => window._pfActive), null);

    // the deletion toast is journaled nowhere, as no profile is active
    await settled(page);
    assert.equal(await stored(page, 'lxp-pb-data'), dbWith({ soc: [{ ref: 'SOC-0001', nom: 'Beta' }] }));

    // the last profile cannot be deleted
    await page.click('.pf-card[data-id="pb"]');
    await waitClosed(page, 'pf-screen');
    await page.click('#sb-pf-btn', { button: 'right' });
    await page.click('#pf-modal-delete');
    await page.waitForFunction(() => document.querySelector('#toast .toast-msg')?.textContent === 'Impossible de supprimer le dernier profil');
    assert.deepEqual((await storedProfiles(page)).map((p) => p.id), ['pb']);
  }));

test('renaming a profile keeps its PIN; "Retirer le PIN" removes it after a confirmation; the sidebar follows the new name', () =>
  withApp({
    'lx-profiles': JSON.stringify([profile('pa', 'Alice', LEGACY_1234), profile('pb', 'Bruno')]),
  }, async (page) => {
    const locked = () => page.$$eval('.pf-card[data-id="pa"] .pf-card-lock', (els) => els.length);
    await page.waitForSelector('#pf-screen.open');
    await page.click('.pf-card[data-id="pa"]');
    await typeDigits(page, '1234');
    await waitClosed(page, 'pf-screen');
    await page.click('#sb-pf-btn', { button: 'right' });
    assert.equal(await page.getAttribute('#pf-pin', 'placeholder'), 'Laisser vide = PIN inchangé');
    await page.fill('#pf-name', 'Alice Durand');
    await page.click('.pf-color[data-color="#0891B2"]');
    await page.click('#pf-modal-save');
    await waitClosed(page, 'pf-modal');
    assert.deepEqual(await sidebar(page), ['AD', 'Alice Durand']);
    // The old PIN form is replaced once the profile is open, which a quick rename can precede:
    // the new form comes, and the rename stays.
    await page.waitForFunction(() => /^pbkdf2\$/.test(JSON.parse(localStorage.getItem('lx-profiles'))[0].pin));
    const renamed = (await storedProfiles(page))[0];
    assert.equal(renamed.name, 'Alice Durand');
    assert.equal(renamed.color, '#0891B2');
    await page.click('#sb-pf-btn');
    assert.equal(await locked(), 1);
    await page.click('#pf-screen .pf-card[data-id="pa"]');
    await page.waitForSelector('#pin-overlay.open');
    await typeDigits(page, '1234');
    await waitClosed(page, 'pf-screen');

    // a refused confirmation keeps the PIN; an accepted one removes it on save
    await page.click('#sb-pf-btn', { button: 'right' });
    const asked = [];
    page.once('dialog', (d) => { asked.push(d.message()); d.dismiss(); });
    await page.click('#pf-pin-remove');
    await page.click('#pf-modal-save');
    await waitClosed(page, 'pf-modal');
    assert.match((await storedProfiles(page))[0].pin, /^pbkdf2\$/);
    await page.click('#sb-pf-btn', { button: 'right' });
    page.once('dialog', (d) => { asked.push(d.message()); d.accept(); });
    await page.click('#pf-pin-remove');
    assert.equal(await page.textContent('#pf-pin-note'), 'Le PIN sera retiré à l’enregistrement.');
    await page.click('#pf-modal-save');
    await waitClosed(page, 'pf-modal');
    assert.deepEqual(asked, Array(2).fill('Retirer le PIN du profil "Alice Durand" ? Il s\'ouvrira sans code.'));
    assert.equal((await storedProfiles(page))[0].pin, '');
    await page.click('#sb-pf-btn');
    assert.equal(await locked(), 0);
    await page.click('.pf-card[data-id="pa"]');
    await waitClosed(page, 'pf-screen');
    assert.equal(await page.$eval('#pin-overlay', (e) => e.classList.contains('open')), false);
    // a profile without PIN offers no removal
    await page.click('#sb-pf-btn', { button: 'right' });
    assert.equal(await page.isVisible('#pf-pin-remove'), false);
  }));

test('switching profiles keeps the page on display and swaps its pins and journal', () =>
  withApp({
    'lx-profiles': JSON.stringify([profile('pa', 'Alice'), profile('pb', 'Bruno', '', '#BE185D')]),
    'lxp-pa-data': dbWith({ lit: [{ ref: 'LIT-0001', obj: 'Bail Alpha' }], _journal: [{ type: 'create', icon: '', title: 'Création', desc: 'Litige cree', time: '2026-03-09T08:00:00.000Z' }] }),
    'lxp-pa-pins': '["LIT-0001"]',
    'lxp-pb-data': dbWith({ lit: [{ ref: 'LIT-0001', obj: 'Bail Beta' }] }),
  }, async (page) => {
    await page.waitForSelector('#pf-screen.open');
    await page.click('.pf-card[data-id="pa"]');
    await waitClosed(page, 'pf-screen');
    await page.evaluate(() => goPage('litiges'));
    await page.waitForFunction(() => document.querySelector('#list-lit')?.textContent.includes('Bail Alpha'));
    assert.equal(await page.$$eval('#list-lit .ic-pin', (els) => els.length) > 0, true);

    await page.click('#sb-pf-btn');
    await page.click('.pf-card[data-id="pb"]');
    await page.waitForFunction(() => document.querySelector('#list-lit')?.textContent.includes('Bail Beta'));
    assert.deepEqual(await page.$$eval('.page.active', (els) => els.map((e) => e.id)), ['page-litiges']);
    assert.deepEqual(await sidebar(page), ['B', 'Bruno']);
    assert.equal(await page.$$eval('#list-lit td.ref .ic-pin', (els) => els.length), 0);

    await page.evaluate(() => { goPage('journal'); toast('Litige mis a jour'); });
    await page.waitForFunction(() => document.querySelectorAll('#journal-list .journal-entry').length === 1);
    assert.equal(await page.textContent('#journal-list .je-desc'), 'Litige mis a jour');
    assert.deepEqual((await storedRecords(page, 'pb')).db._journal.map((e) => e.desc), ['Litige mis a jour']);
    assert.deepEqual((await storedRecords(page, 'pa')).db._journal.map((e) => e.desc), ['Litige cree']);
    assert.equal(await stored(page, 'lxp-pb-pins'), null);
    assert.equal(await stored(page, 'lxp-pa-pins'), '["LIT-0001"]');

    await page.click('#sb-pf-btn');
    await page.click('.pf-card[data-id="pa"]');
    await page.waitForFunction(() => document.querySelector('#journal-list .je-desc')?.textContent === 'Litige cree');
  }));

// Quick notes, the Apparence page, column borders of the list tables and date fields.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from '../testing/harness.mjs';
import { PID, columnsSettled, profileReady, profileStorage, refuseSaves, showRegister, storedRecords, toastAfterSave, watchColumns, withProfile } from '../testing/seed.mjs';

const NAME = 'Camille Martin';
const lit = [
  { ref: 'LIT-0001', obj: 'Rupture brutale des relations commerciales établies', stat: 'En cours', events: [] },
  { ref: 'LIT-0002', obj: 'Recouvrement de créance — Société Générale d\'Équipement', stat: 'En cours', events: [] },
];
const LINK = `LIT-0002 — ${lit[1].obj.slice(0, 30)}`;
const ctr = [{ ref: 'CTR-0001', titre: 'Contrat cadre de prestations informatiques', stat: 'En cours', debut: '2026-01-15' }];

async function writeNote(page, text, link = '') {
  await page.fill('#note-text', text);
  await page.selectOption('#note-link', link);
  await page.click('#note-save');
}

test('quick notes: linked note with its journal entry, the five latest, nothing for a blank note', () => withProfile({ name: NAME, db: { lit, ctr } }, async (page) => {
  await page.click('#fab-note');
  assert.equal(await page.isVisible('#note-panel'), true);
  assert.equal(await page.textContent('#note-recent'), 'Aucune note');
  assert.deepEqual(await page.$$eval('#note-link option', (os) => os.map((o) => [o.value, o.textContent])), [
    ['', '— Sans lien —'], ['general', 'Note générale'],
    ...lit.map((l, i) => [`lit:${i}`, `${l.ref} — ${l.obj.slice(0, 30)}`]), ['ctr:0', `CTR-0001 — ${ctr[0].titre.slice(0, 30)}`]]);

  await page.fill('#note-text', '   ');
  await page.click('#note-save');
  assert.equal((await storedRecords(page)).db._notes, undefined);
  assert.equal(await page.textContent('#toast'), '');

  const long = `Relancer l'avocat adverse sur la communication des pièces ${'é'.repeat(70)}`;
  await writeNote(page, long, 'lit:1');
  await page.waitForFunction(() => document.querySelector('#toast .toast-msg')?.textContent === 'Note enregistrée');
  const { db } = await storedRecords(page);
  assert.deepEqual(db._notes.map(({ text, link, linkRef, type }) => ({ text, link, linkRef, type })),
    [{ text: long, link: LINK, linkRef: 'lit:1', type: 'note' }]);
  assert.match(db._notes[0].time, /^10\/03\/2026 \d\d:\d\d:\d\d$/);
  assert.deepEqual(db._journal.map(({ type, title, desc, link }) => ({ type, title, desc, link })),
    [{ type: 'note', title: 'Note ajoutée', desc: long.slice(0, 100), link: LINK }]);
  assert.equal(await page.inputValue('#note-text'), '');
  assert.equal(await page.inputValue('#note-link'), '');
  assert.equal(await page.textContent('#note-recent .note-item-text'), `${long.slice(0, 80)}…`);

  for (let i = 2; i <= 6; i++) {
    await writeNote(page, `note ${i}`);
    await page.waitForFunction((n) => document.querySelector('#note-recent .note-item-text')?.textContent === n, `note ${i}`);
  }
  assert.deepEqual(await page.$$eval('#note-recent .note-item-text', (els) => els.map((e) => e.textContent)), ['note 6', 'note 5', 'note 4', 'note 3', 'note 2']);
  assert.equal((await storedRecords(page)).db._journal.length, 6);

  // The panel stays open across pages until closed.
  await page.click('.nav-item[data-page="contrats"]');
  assert.equal(await page.isVisible('#note-panel'), true);
  await page.click('#note-panel .note-close');
  assert.equal(await page.isVisible('#note-panel'), false);
}));

test('a note the store refuses is neither announced nor journaled, and its text stays', () => withProfile({ name: NAME, db: { lit } }, async (page) => {
  await page.click('#fab-note');
  await refuseSaves(page);
  await writeNote(page, 'Audience renvoyée au 12 mai');
  await page.waitForFunction(() => document.querySelector('#toast')?.classList.contains('err'));
  assert.notEqual(await toastAfterSave(page), 'Note enregistrée');
  assert.equal(await page.inputValue('#note-text'), 'Audience renvoyée au 12 mai');
  assert.equal((await storedRecords(page)).db._notes, undefined);
  assert.equal(await page.textContent('#note-recent'), 'Aucune note');
}));

test('Apparence: themes, accent swatches and slider, indicator chips, shortcuts', () => withProfile({ name: NAME }, async (page) => {
  await page.click('.nav-item[data-page="settings"]');
  await page.waitForSelector('.set-swatch');
  const rootVar = (name) => page.evaluate((n) => document.documentElement.style.getPropertyValue(n), name);

  await page.click('.set-theme-btn:has-text("Anthracite")');
  assert.equal(await rootVar('--navy'), '#1a1a1a');
  await page.click('.set-theme-btn:has-text("Clair")');
  assert.equal(await page.evaluate(() => document.body.classList.contains('light')), true);
  assert.equal(await page.evaluate(() => localStorage.getItem('lx-theme')), 'light');
  assert.equal(await page.locator('#theme-btn .ic-sun').count(), 1);
  await page.click('.set-theme-btn:has-text("Sombre")');
  assert.equal(await page.evaluate(() => [document.body.classList.contains('light'), localStorage.getItem('lx-theme'), localStorage.getItem('lx-palette')].join()), 'false,dark,grey');
  await page.click('.set-theme-btn:has-text("Bleu Marine")');
  assert.equal(await rootVar('--navy'), '#08111F');

  const marked = () => page.$$eval('.set-swatch.on', (els) => els.map((e) => e.title));
  assert.deepEqual(await marked(), ['Or (défaut)']);
  await page.$eval('#set-hue', (el) => { el.value = '160'; el.dispatchEvent(new Event('input', { bubbles: true })); });
  assert.deepEqual(await marked(), ['Émeraude']);
  assert.equal(await page.textContent('.set-hue-value'), '160°');
  await page.$eval('#set-hue', (el) => { el.value = '161'; el.dispatchEvent(new Event('input', { bubbles: true })); });
  assert.deepEqual(await marked(), []);
  assert.equal(await page.evaluate(() => localStorage.getItem('lx-hue')), '161');
  await page.click('.set-swatch[title="Violet"]');
  assert.deepEqual(await marked(), ['Violet']);
  assert.equal(await rootVar('--gold'), 'hsl(270, 55%, 54%)');
  await page.click('text=Réinitialiser (Or par défaut)');
  assert.deepEqual(await marked(), ['Or (défaut)']);

  const chips = () => page.$$eval('.kpi-toggle-chip', (els) => els.map((e) => `${e.textContent}${e.classList.contains('on') ? '*' : ''}`));
  assert.deepEqual(await chips(), ['Contrats actifs*', 'Litiges ouverts*', 'Échéances 30j*', 'Risque total (€)*', 'Sociétés', 'Litiges critiques', 'Consultations', 'Honoraires (€)']);
  await page.click('.kpi-toggle-chip[data-kpi="la"]');
  await page.click('.kpi-toggle-chip[data-kpi="hon"]');
  assert.deepEqual(JSON.parse(await page.evaluate(() => localStorage.getItem('lx-kpi-vis'))), ['ca', 'e30', 'rt', 'hon']);
  assert.equal((await chips())[1], 'Litiges ouverts');

  assert.deepEqual(await page.$$eval('.set-shortcut', (rows) => rows.map((r) => r.textContent)),
    ['Palette de commandesCtrl/⌘ + K', 'Fermer les modalesEchap', 'Aide raccourcis?']);

  await page.click('.set-theme-btn:has-text("Clair")');
  await page.reload();
  await page.waitForFunction(() => document.body.classList.contains('light'));
  assert.equal(await page.locator('#theme-btn .ic-sun').count(), 1);
}));

test('column borders: a drag widens one column by what the next loses, kept after a restart and a search', async () => {
  const app = await openApp({ storage: profileStorage({ name: NAME, db: { lit, ctr } }) });
  try {
    const { page } = app;
    await profileReady(page, NAME);
    await watchColumns(page, 'list-lit');
    await showRegister(page, 'litiges', 'list-lit');
    await columnsSettled(page, 'list-lit');
    const widths = () => page.$$eval('#page-litiges thead th', (ths) => ths.map((t) => Math.round(t.getBoundingClientRect().width)));
    const before = await widths();
    const handle = await page.locator('#page-litiges thead th').nth(1).locator('.col-handle').boundingBox();
    const x = handle.x + handle.width / 2;
    const y = handle.y + handle.height / 2;
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + 50, y, { steps: 3 });
    assert.equal(await page.evaluate(() => document.body.classList.contains('col-resizing')), true);
    await page.mouse.move(x + 100, y, { steps: 3 });
    await page.mouse.up();
    const expected = Math.min(100, before[2] - 40);
    const after = await widths();
    assert.ok(Math.abs(after[1] - (before[1] + expected)) <= 1, `${before} → ${after}`);
    assert.ok(Math.abs(after[2] - (before[2] - expected)) <= 1, `${before} → ${after}`);
    assert.ok(after[2] >= 40);

    await page.reload();
    await profileReady(page, NAME);
    await watchColumns(page, 'list-lit');
    await showRegister(page, 'litiges', 'list-lit');
    await columnsSettled(page, 'list-lit');
    assert.deepEqual(await widths(), after);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
});

test('date fields show and take JJ/MM/AAAA while records keep AAAA-MM-JJ', () => withProfile({ name: NAME, db: { ctr } }, async (page) => {
  await showRegister(page, 'contrats', 'list-ctr');
  await page.click('#list-ctr tr:nth-child(1) [data-act="edit-ctr"]');
  await page.waitForSelector('#c-debut', { state: 'visible' });
  assert.deepEqual(await page.$eval('#c-debut', (el) => [el.getAttribute('type'), el.type]), ['text', 'date']);
  assert.equal(await page.$eval('#c-debut', (el) => HTMLInputElement.prototype.__lookupGetter__('value').call(el)), '15/01/2026');
  const stored = (id) => page.$eval(id, (el) => el.value);
  assert.equal(await stored('#c-debut'), '2026-01-15');
  await page.fill('#c-fin', '');
  await page.type('#c-fin', '31/12/2027');
  assert.equal(await stored('#c-fin'), '2027-12-31');
  await page.fill('#c-debut', '');
  await page.type('#c-debut', '31/02/2026');
  assert.equal(await page.$eval('#c-debut', (el) => el.classList.contains('date-invalid')), true);
  await page.fill('#c-debut', '');
  await page.type('#c-debut', '2/3/2026');
  await page.press('#c-debut', 'Tab');
  assert.equal(await page.$eval('#c-debut', (el) => HTMLInputElement.prototype.__lookupGetter__('value').call(el)), '02/03/2026');
  await page.click('#btn-ctr-save');
  const { db } = await storedRecords(page);
  assert.deepEqual([db.ctr[0].debut, db.ctr[0].fin], ['2026-03-02', '2027-12-31']);
}));

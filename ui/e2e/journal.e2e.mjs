import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from '../testing/harness.mjs';
import { profileReady, storedRecords, toastAfterSave } from '../testing/seed.mjs';

const NOW = '2026-03-10T09:00:00Z'; // 10:00 in Paris, the page's time zone
const PROFILE = { id: 'pj', name: 'Camille Martin', role: 'Juriste', color: '#2E7D52', pin: '' };
const KINDS = [['create', 'Création', 'Contrat cree'], ['edit', 'Modification', 'Litige mis a jour'], ['delete', 'Suppression', 'Societe supprimee'],
  ['import', 'Import', 'Import termine'], ['note', 'Note ajoutée', 'Relancer le cabinet']];

/** `count` entries, one minute apart, oldest first, cycling through the kinds. */
function journal(count) {
  return Array.from({ length: count }, (_, i) => {
    const [type, title, desc] = KINDS[i % KINDS.length];
    return { type, icon: '', title, desc: `${desc} n°${i + 1}`, time: new Date(Date.UTC(2026, 2, 9, 8, i)).toISOString() };
  });
}

async function withJournal(entries, body, { lit = [] } = {}) {
  const app = await openApp({
    now: NOW,
    storage: { 'lx-profiles': JSON.stringify([PROFILE]), 'lxp-pj-data': JSON.stringify({ soc: [], ctr: [], lit, cons: [], _journal: entries }) },
  });
  try {
    await profileReady(app.page, PROFILE.name);
    await body(app.page);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
}

const descs = (page) => page.$$eval('#journal-list .je-desc', (els) => els.map((e) => e.textContent));
const storedJournal = async (page) => (await storedRecords(page, 'pj')).db._journal;

test('the journal page shows the 50 newest entries, searched and filtered, and empties on request', () => withJournal(journal(60), async (page) => {
  await page.evaluate(() => goPage('journal'));
  await page.waitForSelector('#journal-list .journal-entry');
  const shown = await descs(page);
  assert.equal(shown.length, 50);
  assert.equal(shown[0], 'Relancer le cabinet n°60');
  assert.equal(shown[49], 'Contrat cree n°11');
  const first = await page.$eval('#journal-list .journal-entry', (e) => [e.querySelector('.je-title').textContent, e.querySelector('.je-time').textContent, e.querySelector('.je-ic').className]);
  assert.deepEqual(first, ['Note ajoutée', '09/03/2026 09:59', 'je-ic je-accent']);
  assert.deepEqual(await page.$$eval('#journal-filter option', (els) => els.map((e) => e.textContent)), ['Tout', 'Notes', 'Créations', 'Modifications', 'Suppressions', 'Imports']);

  // search matches title and description, case ignored; the filter narrows by type
  await page.fill('#journal-search', 'MODIFICATION');
  await page.waitForFunction(() => document.querySelectorAll('#journal-list .journal-entry').length === 12);
  await page.fill('#journal-search', 'n°5');
  await page.selectOption('#journal-filter', 'note');
  assert.deepEqual(await descs(page), ['Relancer le cabinet n°55', 'Relancer le cabinet n°50', 'Relancer le cabinet n°5']);
  await page.fill('#journal-search', 'introuvable');
  assert.equal(await page.textContent('#journal-list'), 'Aucune activité enregistrée');

  const asked = [];
  page.on('dialog', (d) => { asked.push(d.message()); asked.length === 1 ? d.dismiss() : d.accept(); });
  await page.click('#journal-clear');
  assert.equal((await storedJournal(page)).length, 60, 'refused: nothing changes');
  await page.click('#journal-clear');
  assert.deepEqual(asked, ["Vider tout le journal d'activité ?", "Vider tout le journal d'activité ?"]);
  assert.deepEqual(await storedJournal(page), []);
  await page.fill('#journal-search', '');
  await page.selectOption('#journal-filter', '');
  assert.equal(await page.textContent('#journal-list'), 'Aucune activité enregistrée');
  assert.equal(await toastAfterSave(page), 'Journal vidé');
}));

test('toasts announcing a change become journal entries by their wording, icons left out', () => withJournal([], async (page) => {
  await page.evaluate(() => {
    toast('Contrat cree');
    toast('Evenement ajoute');
    toast('Impossible de supprimer le dernier profil', 'err');
    toast('Données importées', 'ok', '✓');
    goPage('journal');
  });
  await page.waitForFunction(() => document.querySelectorAll('#journal-list .journal-entry').length === 3);
  const entries = (await storedJournal(page)).map(({ type, title, desc, time }) => [type, title, desc, time]);
  assert.deepEqual(entries, [
    ['create', 'Création', 'Contrat cree', '2026-03-10T09:00:00.000Z'],
    ['delete', 'Suppression', 'Impossible de supprimer le dernier profil', '2026-03-10T09:00:00.000Z'],
    ['import', 'Import', 'Données importées', '2026-03-10T09:00:00.000Z'],
  ]);
  assert.deepEqual(await page.$$eval('#journal-list .je-title', (els) => els.map((e) => e.textContent)), ['Import', 'Suppression', 'Création']);
}));

test('dispute history: newest first, 50 kept, badges by type, "Vider" after confirmation', () => withJournal([], async (page) => {
  // the dispute page, history panel included, is built in an idle moment after activation
  await page.waitForSelector('#page-timeline #tl-hist-list', { state: 'attached' });
  await page.evaluate(() => {
    activatePage('timeline');
    window.openLit = null;
    setHistDispute(() => window.openLit);
    addHist('Sans dispute ouverte');
    renderHist();
  });
  assert.equal(await page.textContent('#tl-hist-list'), 'Aucune modification enregistree.');
  await page.evaluate(() => {
    window.openLit = { ref: 'LIT-0001' };
    for (let i = 1; i <= 50; i++) addHist(`Fiche consultee ${i}`, 'info');
    addHist('Evenement ajoute : Audience (2026-04-02)', 'add');
  });
  const lines = await page.$$eval('#tl-hist-list .hist-item', (els) => els.map((e) => [...e.children].map((c) => c.textContent)));
  assert.equal(lines.length, 50);
  assert.deepEqual(lines[0], ['10/03/2026 10:00', 'Ajout', 'Evenement ajoute : Audience (2026-04-02)']);
  assert.deepEqual(lines[49], ['10/03/2026 10:00', 'Info', 'Fiche consultee 2']);
  assert.equal(await page.$eval('#tl-hist-list .hist-item .badge', (e) => e.classList.contains('bg')), true);

  page.once('dialog', (d) => { assert.equal(d.message(), 'Vider l historique ?'); d.accept(); });
  await page.click('#btn-clear-hist');
  assert.equal(await page.textContent('#tl-hist-list'), 'Aucune modification enregistree.');
  assert.deepEqual(await page.evaluate(() => window.openLit.hist), []);
}));

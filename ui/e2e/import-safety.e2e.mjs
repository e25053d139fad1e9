import { test } from 'node:test';
import assert from 'node:assert/strict';
import { showRegister, withProfile } from './seed.mjs';

const NAME = 'Camille Martin';
const NOW = '2026-03-10T09:00:00Z';

const toasts = (page) => page.evaluate(() => window.__toasts);
const rowsOf = (page, listId) => page.$$eval(`#${listId} tr.reg-row, #${listId} tr[data-i]`, (rows) => rows.map((r) => r.textContent));

test('a record that is not an object is left out of its register and reported once; the others are drawn', () => withProfile({
  name: NAME,
  now: NOW,
  db: {
    soc: [null, { ref: 'SOC-1', nom: 'Alpha SAS', forme: 'SAS', stat: 'Active' }, 'texte'],
    ctr: [{ ref: 'CTR-1', titre: 'Bail commercial', stat: 'En cours' }, null],
    lit: [7, { ref: 'LIT-1', obj: 'Rupture brutale', stat: 'Actif' }],
    cons: [null, { ref: 'CONS-1', obj: 'Clause de non-concurrence', stat: 'En attente' }],
  },
}, async (page) => {
  await page.evaluate(() => {
    window.__toasts = [];
    onToast((message, kind) => window.__toasts.push([message, kind]));
  });
  const registers = [
    ['societes', 'list-soc', 'Alpha SAS', '2 fiches illisibles ignorées dans la liste des sociétés'],
    ['contrats', 'list-ctr', 'Bail commercial', '1 fiche illisible ignorée dans la liste des contrats'],
    ['litiges', 'list-lit', 'Rupture brutale', '1 fiche illisible ignorée dans la liste des litiges'],
    ['consultations', 'list-cons', 'Clause de non-concurrence', '1 fiche illisible ignorée dans la liste des consultations'],
  ];
  for (const [pageKey, listId, shown, reported] of registers) {
    await showRegister(page, pageKey, listId);
    const rows = await rowsOf(page, listId);
    assert.equal(rows.length, 1, pageKey);
    assert.ok(rows[0].includes(shown), `${pageKey}: ${rows[0]}`);
    assert.ok((await toasts(page)).some(([m, kind]) => m.startsWith(reported) && kind === 'err'), `${pageKey}: ${JSON.stringify(await toasts(page))}`);
  }
  // drawn again (back on a register), nothing is reported twice
  const told = (await toasts(page)).length;
  await showRegister(page, 'societes', 'list-soc');
  await page.fill('#search-soc', 'alp');
  await page.waitForFunction(() => document.querySelectorAll('#list-soc tr.reg-row').length === 1);
  assert.equal((await toasts(page)).length, told);
}));

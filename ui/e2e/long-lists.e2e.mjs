import { test } from 'node:test';
import assert from 'node:assert/strict';
import { showRegister, withProfile } from '../testing/seed.mjs';

const COUNT = 220;
const numbered = (make) => Array.from({ length: COUNT }, (_, i) => make(String(i + 1).padStart(4, '0')));
// One contract linked to two disputes far apart in the list: its pills come from one pass over the disputes.
const DB = {
  soc: numbered((n) => ({ ref: `SOC-${n}`, nom: `Société ${n}`, stat: 'Active' })),
  ctr: numbered((n) => ({ ref: `CTR-${n}`, titre: `Contrat ${n}`, stat: 'En cours' })),
  cons: numbered((n) => ({ ref: `CONS-${n}`, obj: `Demande ${n}`, stat: 'En attente' })),
  lit: [{ ref: 'LIT-0001', obj: 'Premier', ctr: 'CTR-0001', events: [] }, { ref: 'LIT-0002', obj: 'Autre', events: [] },
    { ref: 'LIT-0003', obj: 'Dernier', ctr: 'CTR-0001', events: [] }],
};

const REGISTERS = [
  ['societes', 'list-soc', (n) => `Société ${n}`],
  ['contrats', 'list-ctr', (n) => `CTR-${n}`],
  ['consultations', 'list-cons', (n) => `CONS-${n}`],
];

test('long registers show their first rows at once and every other row as they are scrolled', () => withProfile({ name: 'Service juridique', db: DB }, async (page) => {
  for (const [key, list, label] of REGISTERS) {
    await showRegister(page, key, list);
    const rows = `#${list} tr:not(.reg-more):not(.sk-row)`;
    const drawn = () => page.$$eval(rows, (trs) => trs.length);
    assert.ok(await drawn() < COUNT, key);
    for (let before = await drawn(); before < COUNT; before = await drawn()) {
      await page.$eval(`#${list} tr:last-child`, (r) => r.scrollIntoView());
      await page.waitForFunction(([sel, n]) => document.querySelectorAll(sel).length > n, [rows, before]);
    }
    const texts = await page.$$eval(rows, (trs) => trs.map((r) => r.textContent));
    assert.deepEqual(texts.map((t, i) => t.includes(label(String(i + 1).padStart(4, '0')))), texts.map(() => true), key);
    assert.equal(await page.$(`#${list} tr.reg-more`), null, key);
  }
  assert.deepEqual(await page.$$eval('#list-ctr tr:first-child .lit-pill', (ps) => ps.map((p) => p.textContent)), ['LIT-0001', 'LIT-0003']);
}));

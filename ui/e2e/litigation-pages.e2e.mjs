import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withProfile } from '../testing/seed.mjs';
import { realisticContracts, realisticDisputes } from '../testing/record-sets/litigation-profile.mjs';

const NOW = '2026-03-10T09:00:00Z';
const lits = realisticDisputes(new Date(2026, 2, 10));
const DECIDED = ['Cloture - gagne', 'Clôturé – gagné', 'Gagné', 'Cloture - perdu', 'Clôturé – perdu'];

test('a realistic profile: every dispute is on the board, the open ones on the limitation page, no broken figure', () => withProfile({
  now: NOW, name: 'Camille Martin', db: { lit: lits, ctr: realisticContracts(new Date(2026, 2, 10)) },
}, async (page) => {
  await page.evaluate(() => goPage('kanban'));
  await page.waitForSelector('#kanban-board .kanban-card');
  const counted = await page.$$eval('.kanban-col-count', (els) => els.reduce((n, e) => n + Number(e.textContent), 0));
  assert.equal(counted, lits.length, 'statuses outside the five columns are shown under the board');

  await page.evaluate(() => goPage('prescription'));
  await page.waitForSelector('#presc-grid .presc-card');
  const open = lits.filter((r) => !DECIDED.includes(r.stat)).length;
  assert.equal(await page.textContent('#presc-count'), `${open} litiges`);

  await page.evaluate(() => goPage('stats'));
  await page.waitForSelector('#st-budget-list > *');
  for (const id of ['page-kanban', 'page-prescription', 'page-stats']) {
    assert.doesNotMatch(await page.textContent(`#${id}`), /NaN|undefined|null/, id);
  }
}));

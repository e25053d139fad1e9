// A save the store refuses is never announced as done: the failure stays on
// screen, what the user typed stays where it was, and nothing half-made remains.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { acceptDialogs, refuseSaves, showRegister, storedRecords, toastAfterSave, withProfile } from '../testing/seed.mjs';
import { REGISTERS, rowsShow } from '../testing/registers.mjs';

const NOW = '2026-03-10T10:00:00';
const REFUSED = "Échec de l'enregistrement : le stockage a refusé l'écriture. Vos données restent affichées mais ne sont pas sauvegardées.";

const SEED = {
  name: 'Claire Martin',
  cnt: { s: 1, c: 1, l: 2, k: 1 },
  db: {
    lit: [{
      ref: 'LIT-0001', obj: 'Malfaçons entrepôt', adv: 'Bâti Nord', niv: 'Eleve', stat: 'Actif', notes: 'Avant',
      events: [{ date: '2025-06-01', type: 'Audience', desc: 'Bureau de conciliation' }], hist: [], checklist: [],
    }],
  },
};


const toastText = (page) => toastAfterSave(page);
const openDispute = async (page) => {
  await page.evaluate(() => openTimeline(0));
  await page.waitForSelector('#page-timeline.active');
};
const histTexts = (page) => page.$$eval('#tl-hist-list .hist-txt', (els) => els.map((e) => e.textContent));

// Each case: what to do with saves refused, then what must still be on screen.
const CASES = [
  ['dispute notes', async (page) => {
    await openDispute(page);
    await page.fill('#tl-notes-area', 'Stratégie : médiation');
    await refuseSaves(page, true);
    await page.click('#btn-save-notes');
  }, async (page) => {
    assert.equal(await page.inputValue('#tl-notes-area'), 'Stratégie : médiation');
  }],
  ['new event', async (page) => {
    await openDispute(page);
    await page.fill('#te-date', '2026-04-02');
    await page.fill('#te-desc', 'Audience de plaidoirie');
    await refuseSaves(page, true);
    await page.click('#btn-te-save');
  }, async (page) => {
    assert.equal(await page.inputValue('#te-desc'), 'Audience de plaidoirie');
    assert.equal(await page.$$eval('#tl-wrap .tl-node', (n) => n.length), 1);
    assert.equal((await histTexts(page)).some((t) => t.startsWith('Evenement ajoute')), false);
    // once the store takes writes again, the same form saves one event
    await refuseSaves(page, false);
    await page.click('#btn-te-save');
    await page.waitForFunction(() => document.querySelector('#toast .toast-msg')?.textContent === 'Evenement ajoute');
    assert.equal((await storedRecords(page)).db.lit[0].events.length, 2);
  }],
  ['event dialog save', async (page) => {
    await openDispute(page);
    await page.click('.tl-node:has-text("Bureau de conciliation")');
    await page.fill('#evm-desc', 'Conciliation manquée');
    await refuseSaves(page, true);
    await page.click('#btn-evm-save');
  }, async (page) => {
    assert.equal(await page.isVisible('#ev-modal-overlay'), true);
    assert.equal(await page.inputValue('#evm-desc'), 'Conciliation manquée');
    assert.equal(await page.textContent('#tl-wrap .tl-b-desc'), 'Bureau de conciliation');
  }],
  ['event dialog delete', async (page) => {
    await openDispute(page);
    await page.click('.tl-node:has-text("Bureau de conciliation")');
    await refuseSaves(page, true);
    await page.click('#btn-evm-delete');
  }, async (page) => {
    assert.equal(await page.isVisible('#ev-modal-overlay'), true);
    await page.click('#btn-evm-cancel');
    assert.equal(await page.$$eval('#tl-wrap .tl-node', (n) => n.length), 1);
  }],
  ['checklist template', async (page) => {
    await openDispute(page);
    await page.click('#btn-check-tpl');
    await refuseSaves(page, true);
    await page.click('#chk-tpl-list .tpl-card >> nth=0');
  }, async (page) => {
    assert.equal(await page.isVisible('#chk-tpl-modal'), true);
    assert.equal(await page.$$eval('#chk-phases .chk-row', (r) => r.length), 0);
  }],
  ['checklist task', async (page) => {
    await openDispute(page);
    await page.click('#btn-check-add');
    await page.fill('#chk-add-inp', 'Relancer l expert');
    await refuseSaves(page, true);
    await page.click('#btn-chk-add-confirm');
  }, async (page) => {
    assert.equal(await page.inputValue('#chk-add-inp'), 'Relancer l expert');
    assert.equal(await page.$$eval('#chk-phases .chk-row', (r) => r.length), 0);
  }],
  ['case analysis', async (page) => {
    await openDispute(page);
    await refuseSaves(page, true);
    await page.click('#btn-run-analyse');
    await page.waitForSelector('#analyse-body .analyse-ts');
  }, async () => {}],
  ['new contract', async (page) => {
    await page.evaluate(() => newCtr());
    await page.fill('#c-titre', 'Bail commercial Lyon');
    await refuseSaves(page, true);
    await page.click('#btn-ctr-save');
  }, async (page) => {
    assert.equal(await page.isVisible('#m-ctr'), true);
    assert.equal(await page.inputValue('#c-titre'), 'Bail commercial Lyon');
    // saved once the store takes writes again: one contract, with the first reference
    await refuseSaves(page, false);
    await page.click('#btn-ctr-save');
    await page.waitForFunction(() => document.querySelector('#toast .toast-msg')?.textContent === 'Contrat cree');
    assert.deepEqual((await storedRecords(page)).db.ctr.map((c) => [c.ref, c.titre]), [['CTR-0001', 'Bail commercial Lyon']]);
  }],
  ['dispute edit', async (page) => {
    await page.evaluate(() => goPage('litiges'));
    await page.click('#list-lit tr[data-ref="LIT-0001"] [data-act="edit-lit"]');
    await page.fill('#l-obj', 'Malfaçons entrepôt nord');
    await refuseSaves(page, true);
    await page.click('#btn-lit-save');
  }, async (page) => {
    assert.equal(await page.isVisible('#m-lit'), true);
    assert.equal(await page.inputValue('#l-obj'), 'Malfaçons entrepôt nord');
    await page.click('#btn-lit-cancel');
    assert.equal(await page.textContent('#list-lit tr.lit-row .lit-obj > span'), 'Malfaçons entrepôt');
  }],
  ['pin from the popover', async (page) => {
    await page.evaluate(() => goPage('litiges'));
    await page.click('#list-lit tr.lit-row td:nth-child(3)');
    await refuseSaves(page, true);
    await page.click('.fm-pop-foot button:has-text("Épingler")');
  }, async (page) => {
    assert.equal(await page.$$eval('#list-lit td.ref .ic-pin', (els) => els.length), 0);
  }],
];

test('a refused save shows its failure, never a success, and keeps what was typed', async () => {
  for (const [name, act, check] of CASES) {
    await withProfile({ now: NOW, ...SEED }, async (page) => {
      acceptDialogs(page);
      await act(page);
      await page.evaluate(() => window.__LX_FLUSH__?.());
      await page.waitForFunction((text) => document.querySelector('#toast .toast-msg')?.textContent === text, REFUSED).catch(() => {});
      assert.equal(await toastText(page), REFUSED, name);
      await check(page);
    });
  }
});

test('a row delete the store refuses puts the record back in its place; a stored one removes it', async () => {
  for (const register of REGISTERS) {
    const { kind, page: pageKey, shown, records } = register;
    await withProfile({ now: NOW, name: SEED.name, db: { [kind]: records } }, async (page) => {
      const list = `#list-${kind}`;
      const storedRefs = async () => (await storedRecords(page)).db[kind].map((r) => r.ref);
      const others = records.slice(1);
      acceptDialogs(page);
      await showRegister(page, pageKey, `list-${kind}`);

      await refuseSaves(page, true);
      await page.click(`${list} tr:nth-child(1) [data-act="del-${kind}"]`);
      assert.equal(await toastText(page), REFUSED, kind);
      await rowsShow(page, register, records.map((r) => r[shown]));
      assert.deepEqual(await page.evaluate((k) => DB[k].map((r) => r.ref), kind), records.map((r) => r.ref), kind);

      await refuseSaves(page, false);
      assert.deepEqual(await storedRefs(), records.map((r) => r.ref), kind);
      await page.click(`${list} tr:nth-child(1) [data-act="del-${kind}"]`);
      await rowsShow(page, register, others.map((r) => r[shown]));
      assert.deepEqual(await storedRefs(), others.map((r) => r.ref), kind);
      assert.equal(await toastText(page), REFUSED, `${kind}: a stored delete adds no toast of its own`);
    });
  }
});

import { columnsSettled, storedRecords, toastAfterSave, watchColumns } from '../testing/seed.mjs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from '../testing/harness.mjs';

const DB = {
  soc: [{ ref: 'SOC-1', nom: 'Alpha' }, { ref: 'SOC-2', nom: 'Beta' }, { ref: 'SOC-3', nom: 'Gamma' }],
  ctr: [], cons: [],
  lit: [{ ref: 'LIT-0001', obj: 'Impayés', events: [] }, { ref: 'LIT-0002', obj: 'Malfaçons', events: [] }],
};
const storage = {
  'lx-profiles': JSON.stringify([{ id: 'p1', name: 'Cabinet Test', color: '#2E5090', pin: '' }]),
  'lxp-p1-data': JSON.stringify(DB),
  'lxp-p1-cnt': JSON.stringify({ s: 4, c: 1, l: 3, k: 1 }),
  // another profile's pins, which nothing here may touch
  'lxp-p2-pins': JSON.stringify(['LIT-0009']),
};

// Record lists drawn the way the record pages draw them: rows with action
// buttons, a row click that counts as "popover opened", the handler attached on every drawing.
async function openLists(page) {
  await page.evaluate(() => {
    window.rowClicks = 0;
    window.edits = [];
    setRecordOps('soc', { edit: (i) => window.edits.push(i) });
    const draw = (kind, body, rows) => () => {
      fill(document.getElementById(body), rows().map((r, i) => {
        const tr = h('tr', { dataset: r.ref ? { ref: r.ref } : {} }, h('td', {}, r.label), h('td', {}, rowActionButtons(kind, i, r.pinned)));
        tr.addEventListener('click', () => { window.rowClicks += 1; });
        return tr;
      }));
      attachTableActions(body);
    };
    window.renderSocCount = 0;
    setDrawer('renderSoc', () => { window.renderSocCount += 1; draw('soc', 'list-soc', () => window.DB.soc.map((s) => ({ label: s.nom })))(); });
    setDrawer('renderLit', draw('lit', 'list-lit', () => {
      const pins = JSON.parse(localStorage.getItem('lxp-p1-pins') || '[]');
      return window.DB.lit.map((l) => ({ label: l.obj, ref: l.ref, pinned: pins.includes(l.ref) }));
    }));
  });
}

async function withLists(body) {
  const app = await openApp({ storage });
  try {
    await app.page.waitForFunction(() => document.getElementById('sbp-name').textContent === 'Cabinet Test');
    await openLists(app.page);
    await body(app.page);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
}

test('after ten redraws, one delete asks once and removes exactly one record; edit opens no popover', () => withLists(async (page) => {
  await page.evaluate(() => goPage('societes'));
  await page.waitForFunction(() => window.renderSocCount >= 1);
  // start-up may still redraw the page on display: count the drawings from here
  const drawn = await page.evaluate(() => { for (let n = 0; n < 9; n += 1) drawPage('societes'); return window.renderSocCount; });
  const asked = [];
  page.on('dialog', (d) => { asked.push(d.message()); d.accept(); });
  await page.click('#list-soc tr:nth-child(2) [data-act="del-soc"]');
  await page.waitForFunction((n) => window.renderSocCount > n, drawn);
  assert.deepEqual(asked, ['Supprimer ?']);
  assert.deepEqual((await storedRecords(page)).db.soc.map((s) => s.ref), ['SOC-1', 'SOC-3']);
  await page.click('#list-soc tr:nth-child(2) [data-act="edit-soc"]');
  assert.deepEqual(await page.evaluate(() => [window.edits, window.rowClicks]), [[1], 0]);
  await page.click('#list-soc tr:nth-child(1) td:first-child');
  assert.equal(await page.evaluate(() => window.rowClicks), 1);
}));

test('pins belong to the active profile and toggle from the row or the popover', () => withLists(async (page) => {
  await watchColumns(page, 'list-lit');
  await page.evaluate(() => goPage('litiges'));
  await page.waitForSelector('#list-lit tr[data-ref]');
  await columnsSettled(page, 'list-lit');
  const pins = () => page.evaluate(() => JSON.parse(localStorage.getItem('lxp-p1-pins') || '[]'));
  await page.click('#list-lit tr[data-ref="LIT-0002"] [data-act="pin-lit"]');
  assert.deepEqual(await pins(), ['LIT-0002']);
  assert.equal(await page.getAttribute('#list-lit tr[data-ref="LIT-0002"] [data-act="pin-lit"]', 'title'), 'Desepingler');
  await page.click('#list-lit tr[data-ref="LIT-0002"] [data-act="pin-lit"]');
  assert.deepEqual(await pins(), []);

  await page.evaluate(() => { fmPopShow(document.querySelector('#list-lit tr'), 'LIT-0001', []); pinFromPopover('LIT-0001', 0); });
  assert.deepEqual(await pins(), ['LIT-0001']);
  assert.equal(await toastAfterSave(page), 'Litige épinglé');
  assert.equal(await page.$$eval('.fm-pop', (p) => p.length), 0);
  await page.evaluate(() => pinFromPopover('LIT-0001', 0));
  assert.equal(await toastAfterSave(page), 'Litige désépinglé');
  assert.equal(await page.$eval('#list-lit tr[data-ref="LIT-0001"] [data-act="pin-lit"]', (b) => b.classList.contains('pinned')), false);
  assert.deepEqual(await pins(), []);
  assert.equal(await page.evaluate(() => localStorage.getItem('lxp-p2-pins')), '["LIT-0009"]');
  assert.equal(await page.evaluate(() => localStorage.getItem('lx1-pins')), null);
  assert.equal(await page.evaluate(() => window.rowClicks), 0);
}));

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, settled } from '../testing/harness.mjs';

const PROFILE = { id: 'p1', name: 'Cabinet Test', color: '#2E5090', pin: '' };
const DB = {
  soc: [{ ref: 'SOC-1', nom: 'Alpha <b>SAS</b>', forme: 'SAS', pays: 'France', capital: '150000', stat: 'Active', tags: ['groupe'] },
    { ref: 'SOC-2', nom: 'Beta', stat: 'Dissoute' }, { ref: 'SOC-3', nom: 'Gamma', stat: 'Active' }],
  ctr: [{ ref: 'CTR-0001', titre: 'Bail <img src=x onerror=alert(1)>', soc: 'SOC-1', fin: '2026-03-09', val: '8500.50', stat: 'Résilié' }],
  lit: [{ ref: 'LIT-0001', obj: 'Impayés', adv: 'Alpha <b>SAS</b>', niv: 'Élevé', stat: 'Clôturé – gagné', events: [] }],
  cons: [],
};
const seeded = (extra = {}) => ({
  'lx-profiles': JSON.stringify([PROFILE]),
  'lxp-p1-data': JSON.stringify(DB),
  'lxp-p1-cnt': JSON.stringify({ s: 4, c: 2, l: 2, k: 1 }),
  ...extra,
});

async function withApp(options, body) {
  const app = await openApp(options);
  try {
    await body(app.page);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
}
const activated = (page) => page.waitForFunction(() => document.getElementById('sbp-name').textContent === 'Cabinet Test');

test('a toast replaces the previous one and hides 3 s after its own start', () => withApp({}, async (page) => {
  await page.clock.install({ time: new Date('2026-03-10T10:00:00') });
  await page.clock.pauseAt(new Date('2026-03-10T10:00:01'));
  await page.evaluate(() => { window.heard = []; onToast((m, k) => window.heard.push([m, k])); });
  await page.evaluate(() => toast('Contrat cree'));
  await page.clock.runFor(1000);
  await page.evaluate(() => toast('Échec <b>import</b>', 'err', '⚠️'));
  await page.clock.runFor(2500);
  const shown = await page.$eval('#toast', (t) => ({ cls: t.className, msg: t.querySelector('.toast-msg').textContent, ic: t.querySelector('.toast-ic').textContent }));
  assert.deepEqual(shown, { cls: 'err show', msg: 'Échec <b>import</b>', ic: '⚠️' });
  await page.clock.runFor(600);
  assert.equal(await page.$eval('#toast', (t) => t.classList.contains('show')), false);
  assert.deepEqual(await page.evaluate(() => window.heard), [['Contrat cree', 'ok'], ['Échec <b>import</b>', 'err']]);
}));

test('the tag editor commits on comma or Enter, never twice, and removes with ×', () => withApp({}, async (page) => {
  await page.evaluate(() => {
    document.querySelector('#page-dashboard .page-body').append(h('div', { id: 's-tw', class: 'tag-wrap' }, h('input', { id: 's-ti' })));
    setupTagInput('s', 's-ti', 's-tw');
    setupTagInput('s', 's-ti', 's-tw');
    setTags('s', 's-tw', 's-ti', ['existant']);
  });
  const chips = () => page.$$eval('#s-tw .tag-item > span', (els) => els.map((e) => e.textContent));
  await page.type('#s-ti', 'urgent,');
  assert.deepEqual(await chips(), ['existant', 'urgent']);
  await page.type('#s-ti', 'urgent');
  await page.press('#s-ti', 'Enter');
  await page.type('#s-ti', '  a<i>b</i>  ');
  await page.press('#s-ti', 'Enter');
  await page.type('#s-ti', ' ,');
  assert.deepEqual(await chips(), ['existant', 'urgent', 'a<i>b</i>']);
  assert.equal(await page.inputValue('#s-ti'), '');
  await page.click('#s-tw .tag-item:first-child .tag-x');
  assert.deepEqual(await page.evaluate(() => tags.s), ['urgent', 'a<i>b</i>']);
  const badges = await page.evaluate(() => [renderTagBadges([]).textContent, renderTagBadges(['x', 'y']).querySelectorAll('.tag-chip').length]);
  assert.deepEqual(badges, ['–', 2]);
}));

test('the popover opens above rows near the bottom, keeps 12 px from the right edge and runs actions after closing', () => withApp({}, async (page) => {
  await page.evaluate(() => {
    const mk = (style) => { const b = h('button', { style: { position: 'fixed', width: '60px', height: '30px', ...style } }, 'x'); document.body.append(b); return b; };
    window.low = mk({ left: '300px', top: '860px' });
    window.right = mk({ left: '1360px', top: '100px' });
    window.ran = [];
  });
  // layout box, free of the opening animation's scale
  const box = () => page.$eval('.fm-pop', (p) => ({ left: p.offsetLeft, right: p.offsetLeft + p.offsetWidth, top: p.offsetTop, bottom: p.offsetTop + p.offsetHeight }));
  await page.evaluate(() => fmPopShow(window.low, 'Litige <b>', [['Statut', sb('Actif')], ['Risque', '12 000 €', 'c-red'], ['Note', '<i>brut</i>']],
    [['Ouvrir', () => window.ran.push(document.querySelectorAll('.fm-pop').length)]]));
  let r = await box();
  assert.ok(Math.abs(r.bottom - (860 - 8)) <= 1, `above the row: ${JSON.stringify(r)}`);
  assert.equal(await page.textContent('.fm-pop-title'), 'Litige <b>');
  assert.deepEqual(await page.$$eval('.fm-pop-val', (v) => v.map((e) => [e.className, e.textContent])),
    [['fm-pop-val', 'Actif'], ['fm-pop-val c-red', '12 000 €'], ['fm-pop-val', '<i>brut</i>']]);
  await page.click('.fm-pop-foot .btn');
  assert.deepEqual(await page.evaluate(() => window.ran), [0]);

  await page.evaluate(() => fmPopShow(window.right, 'Contrat', [['Fin', '09/03/2026']]));
  r = await box();
  assert.equal(Math.round(r.right), 1400 - 12);
  assert.equal(Math.round(r.top), 138);
  await page.evaluate(() => fmPopShow(window.right, 'Deux', []));
  assert.equal(await page.$$eval('.fm-pop', (p) => p.length), 1);
  await page.mouse.click(700, 700);
  assert.equal(await page.$$eval('.fm-pop', (p) => p.length), 0);

  // the click that opens a popover does not close it
  await page.evaluate(() => window.low.addEventListener('click', () => fmPopShow(window.low, 'Ouvert au clic', [])));
  await page.mouse.click(330, 875);
  await settled(page);
  assert.equal(await page.textContent('.fm-pop-title'), 'Ouvert au clic');
}));

test('the detail dialog shows a record as text and its buttons act', () => withApp({ storage: seeded() }, async (page) => {
  await activated(page);
  await page.evaluate(() => {
    window.calls = [];
    setRecordOps('ctr', { edit: (i) => window.calls.push(['edit', i]), copy: (i) => window.calls.push(['copy', i]) });
    showDetailModal('ctr', 0);
  });
  const lines = await page.$$eval('#detail-modal .dm-line', (ls) => Object.fromEntries(ls.map((l) => [l.children[0].textContent, l.children[1].textContent])));
  assert.equal(await page.textContent('#detail-modal .modal-title'), 'CTR-0001 — Bail <img src=x onerror=alert(1)>');
  assert.equal(lines['Jours restants'], 'Expiré');
  assert.equal(lines.Fin, '09/03/2026');
  assert.equal(lines.Statut, 'Résilié');
  assert.match(lines.Valeur, /^8\s500,5 €$/);
  assert.deepEqual(await page.$$eval('#detail-modal .ma .btn', (b) => b.map((e) => e.textContent)), ['Copier', 'Fermer', 'Modifier']);
  await page.click('#detail-modal .ma .btn:has-text("Copier")');
  await page.click('#detail-modal .ma .btn:has-text("Modifier")');
  assert.deepEqual(await page.evaluate(() => window.calls), [['copy', 0], ['edit', 0]]);
  assert.equal(await page.$$eval('#detail-modal', (d) => d.length), 0);

  await page.evaluate(() => showDetailModal('soc', 0));
  assert.equal(await page.textContent('#detail-modal .modal-title'), 'Alpha <b>SAS</b>');
  assert.match(await page.textContent('#detail-modal .dm-lines'), /Contrats liés1 contrat\(s\)Litiges liés1 litige\(s\)/);
  await page.evaluate(() => { setRecordOps('lit', { copy: () => {} }); showDetailModal('lit', 0); });
  assert.equal(await page.$$eval('#detail-modal', (d) => d.length), 1);
  assert.equal(await page.$eval('#detail-modal .badge.bg', (b) => b.textContent), 'Clôturé – gagné');
  assert.deepEqual(await page.$$eval('#detail-modal .ma .btn', (b) => b.map((e) => e.textContent)), ['Copier la fiche', 'Fermer', 'Timeline', 'Modifier']);
  await page.mouse.click(10, 10);
  assert.equal(await page.$$eval('#detail-modal', (d) => d.length), 0);
  await page.evaluate(() => showDetailModal('lit', 7));
  assert.equal(await page.$$eval('#detail-modal', (d) => d.length), 0);
}));

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withProfile } from '../testing/seed.mjs';

// Today is Thursday 12 November 2026 on every test's clock.
const NOW = '2026-11-12T00:30:00+01:00';
const NAME = 'Juriste';
const DB = {
  ctr: [
    { ref: 'CTR-0001', titre: 'Ancien bail', fin: '2023-11-12', stat: 'Expiré' },
    { ref: 'CTR-0002', titre: 'Fourniture acier', fin: '2026-11-20', stat: 'En cours' },
    { ref: 'CTR-0003', titre: 'Maintenance', fin: '2027-01-05', stat: 'En cours' },
    { ref: 'CTR-0004', titre: 'Licence', fin: '2027-01-25', stat: 'Résilié' },
    { ref: 'CTR-0005', titre: 'Illisible', fin: '31/02/2025' },
  ],
  lit: [
    { ref: 'LIT-0001', obj: 'Rupture brutale des relations commerciales établies', aud: '2026-11-22', events: [{ date: '2026-11-17', type: 'Expertise' }, { date: '2026-11-10', type: 'Assignation' }] },
    { ref: 'LIT-0002', obj: 'Vices', aud: '2026-12-01', events: [{ date: '2026-12-01', type: 'Audience' }, { date: 'demain', type: 'Jugement' }] },
  ],
};

const texts = (page, selector) => page.$$eval(selector, (els) => els.map((e) => e.textContent.replace(/\s+/g, ' ').trim()));

test('forecast: tiles, month bars over 6/12/24 months, tables and the timeline view', () => withProfile({ now: NOW, name: NAME, db: DB }, async (page) => {
  await page.click('.nav-item[data-page="previsionnel"]');
  await page.waitForSelector('#ech-kpis .kpi');
  assert.deepEqual(await texts(page, '#ech-kpis .kpi-value'), ['1', '1', '3', '2']);
  assert.equal(await page.isVisible('#fc-empty'), false);
  assert.equal(await page.locator('#fc-chart .cc-col').count(), 12);
  assert.deepEqual((await texts(page, '#fc-chart .cc-value')).slice(0, 4), ['1', '0', '2', '0']);
  assert.deepEqual((await texts(page, '#fc-chart .cc-label')).slice(0, 3), ['nov.', 'déc.', 'janv.']);
  assert.deepEqual((await texts(page, '#fc-chart .cc-sub')).slice(0, 3), ['26', '26', '27']);
  const heights = await page.$$eval('#fc-chart .cc-bar', (bars) => bars.slice(0, 3).map((b) => Number(b.getAttribute('height'))));
  assert.deepEqual(heights, [65, 3, 130]);

  assert.deepEqual(await texts(page, '#fc-tbody tr'), [
    'Ancien bail12/11/2023Expiré', 'Fourniture acier20/11/20268 j', 'Maintenance05/01/202754 j', 'Licence25/01/202774 j',
  ]);
  assert.deepEqual(await texts(page, '#fc-lit-tbody tr'), [
    'LIT-0001 Rupture brutale des relations 17/11/2026 (J-5)Expertise',
    'LIT-0001 Rupture brutale des relations 22/11/2026 (J-10)Audience',
    'LIT-0002 Vices01/12/2026 (J-19)Audience',
  ]);

  await page.click('.fcr-btn[data-range="24"]');
  assert.equal(await page.locator('#fc-chart .cc-col').count(), 24);
  assert.match(await page.getAttribute('.fcr-btn[data-range="24"]', 'class'), /btn-g/);
  assert.equal(await page.locator('#fc-tbody tr').count(), 4);

  await page.click('.fcr-view[data-view="timeline"]');
  assert.equal(await page.isVisible('#fc-chart-view'), false);
  assert.deepEqual(await texts(page, '#fc-timeline .ech-tl-item'), [
    'Ancien bail12/11/2023tombe un dimancheExpiré',
    'LIT-0001 — Expertise17/11/2026J-5',
    'Fourniture acier20/11/2026J-8',
    'LIT-0002 — Audience01/12/2026J-19',
    'Maintenance05/01/2027J-54',
    'Licence25/01/2027J-74',
  ]);
  await page.click('#fc-timeline .ech-tl-item >> nth=1');
  await page.waitForSelector('#detail-modal');
  assert.match(await page.textContent('#detail-modal .modal-title'), /LIT-0001/);
}));

test('forecast without any contract end date shows its notice', () => withProfile({ now: NOW, name: NAME, db: { ctr: [{ titre: 'Sans date' }] } }, async (page) => {
  await page.click('.nav-item[data-page="previsionnel"]');
  await page.waitForSelector('#ech-kpis .kpi');
  assert.equal(await page.isVisible('#fc-empty'), true);
  assert.equal(await page.textContent('#fc-chart'), 'Aucun contrat avec échéance');
  assert.equal(await page.textContent('#fc-tbody'), 'Aucun contrat');
  assert.equal(await page.textContent('#fc-lit-tbody'), 'Aucune date future');
  await page.click('.fcr-view[data-view="timeline"]');
  assert.equal(await page.textContent('#fc-timeline'), 'Aucune échéance');
}));

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { profileReady, withProfile } from '../testing/seed.mjs';
import { deadlineProfile } from '../testing/record-sets/deadline-records.mjs';

// Today is Tuesday 10 March 2026 on every test's clock.
const NOW = '2026-03-10T23:30:00+01:00';
const NAME = 'Juriste';
const DB = {
  soc: [{ ref: 'SOC-1', nom: 'Holding', forme: 'SAS' }],
  ctr: [
    { ref: 'CTR-0001', titre: 'Fourniture acier', type: 'Fourniture', partie: 'Kerys', stat: 'En cours', fin: '2026-03-10', val: '100000', debut: '2026-03-02' },
    { ref: 'CTR-0002', titre: 'Bail siège', type: 'Bail commercial', stat: 'En cours', fin: '2026-03-14', val: '50000' },
    { ref: 'CTR-0003', titre: 'NDA Helio', type: 'NDA', stat: 'Résilié', fin: '2026-03-11' },
    { ref: 'CTR-0004', titre: 'Date illisible', stat: 'En cours', fin: '31/02/2025', debut: 'demain' },
    { ref: 'CTR-0005', titre: 'Sans date', stat: 'En cours' },
  ],
  lit: [
    { ref: 'LIT-0001', obj: 'Rupture brutale', adv: 'Durand SA', niv: 'Critique', stat: 'En appel', risque: '200000', honoraires: '10000', aud: '2026-03-12', date: '2025-12-01',
      checklist: [{ task: 'Conclusions', phase: 'Procédure', done: false }] },
    { ref: 'LIT-0002', obj: 'Vices cachés', adv: 'Müller', niv: 'Faible', stat: 'Transactionnel', risque: '50000', aud: 'demain', events: null },
    null,
  ],
};

const texts = (page, selector) => page.$$eval(selector, (els) => els.map((e) => e.textContent.replace(/\s+/g, ' ').trim()));
const popRows = (page) => page.$$eval('.fm-pop .fm-pop-row', (rows) => rows.map((r) => [r.children[0].textContent, r.children[1].textContent.replace(/\s/g, ' ')]));

test('dashboard: tiles, popovers, charts, tables and the alert section from the records; bad dates left out', () => withProfile({ now: NOW, name: NAME, db: DB }, async (page) => {
  await page.waitForSelector('#dash-kpis .kpi');
  assert.deepEqual(await texts(page, '#dash-kpis .kpi .kpi-value'), ['4', '1', '3', '250 000 €']);
  assert.deepEqual(await texts(page, '#dash-kpis .kpi .kpi-sub'), ['5 total', '2 total', 'À renouveler', 'Litiges']);

  await page.click('#dash-kpis .kpi[data-kpi="e30"]');
  assert.deepEqual((await popRows(page)).slice(0, 4), [['Dans 7 jours', '2'], ['Dans 15 jours', '0'], ['Dans 30 jours', '0'], ['Total à venir', '2']]);
  await page.click('.fm-pop-foot button:has-text("Calendrier")');
  await page.waitForSelector('#page-calendrier.active');
  await page.click('.nav-item[data-page="dashboard"]');
  await page.waitForSelector('#page-dashboard.active #dash-kpis .kpi');

  assert.deepEqual(await texts(page, '#chart-l .hbar-count'), ['1', '0', '0', '1']);
  assert.equal(await page.locator('#chart-activity svg .cc-col').count(), 12);
  await page.click('#chart-c');
  assert.deepEqual(await popRows(page), [['—', '2'], ['Fourniture', '1'], ['Bail commercial', '1'], ['NDA', '1'], ['Total', '5']]);
  await page.keyboard.press('Escape');

  assert.deepEqual(await texts(page, '#dash-ech tr td:first-child'), ['Fourniture acier', 'NDA Helio', 'Bail siège']);
  assert.deepEqual(await texts(page, '#dash-ech .jx'), ["Aujourd'hui", 'J-1', 'J-4']);
  assert.deepEqual(await texts(page, '#dash-lit tr'), ['LIT-0001Durand SACritiqueJ-2']);
  assert.deepEqual(await texts(page, '#dash-pending-checks .pending-row'), ['LIT-0001ConclusionsProcédure']);
  assert.deepEqual(await texts(page, '#dash-finance .fin-detail'), [
    '2 litiges ouverts · Risque moyen : 125 000 €', '1 dossiers facturés · Ratio H/R : 4.0%', '4 contrats en cours · Valeur moyenne : 37 500 €',
  ]);

  // Alert section: closed at start, counter = list rows + banner items.
  assert.equal(await page.isVisible('#alerts-content'), false);
  assert.equal(await page.textContent('#alerts-count'), '7');
  await page.click('#alerts-toggle');
  assert.deepEqual(await texts(page, '#smart-banner-items .sb-item'), [
    "Contrat CTR-0001 — Fourniture acier expire aujourd'hui",
    'Contrat CTR-0002 — Bail siège expire dans 4 jours',
    'Audience LIT-0001 dans 2 jours — Rupture brutale',
    'Litige critique LIT-0001 — Rupture brutale (Durand SA)',
  ]);
  assert.deepEqual(await texts(page, '#dash-alerts .al'), [
    'Litige critique : Rupture brutale — Durand SA',
    'Expire dans 7 jours : Fourniture acier — 10/03/2026',
    'Expire dans 7 jours : Bail siège — 14/03/2026tombe un samedi',
  ]);
  assert.deepEqual(await texts(page, '#dash-urgences .urg-pill'), ['J-2', 'J-0']);
  await page.click('#dash-alerts .al >> nth=2');
  assert.deepEqual((await popRows(page)).slice(4, 6), [['Fin', '14/03/2026'], ['Jours restants', '4 j']]);
  await page.click('.fm-pop-foot button:has-text("Voir le contrat")');
  await page.waitForSelector('#page-contrats.active');
  await page.click('.nav-item[data-page="dashboard"]');
  await page.waitForSelector('#page-dashboard.active #dash-kpis .kpi');
  assert.equal(await page.isVisible('#alerts-content'), true, 'the section stays open while the app runs');

  // The hearing card opens the dispute's page.
  await page.click('#dash-urgences .urg-card >> nth=0');
  await page.waitForSelector('#page-timeline.active');
  assert.equal(await page.textContent('#tl-title'), 'Timeline — LIT-0001');
}));

test('dashboard indicators: hide, reorder by drag and drop, stored for every profile; report button', () => withProfile({ now: NOW, name: NAME, db: DB }, async (page) => {
  await page.waitForSelector('#dash-kpis .kpi');
  const ids = () => page.$$eval('#dash-kpis .kpi', (els) => els.map((e) => e.dataset.kpi));
  await page.hover('#dash-kpis .kpi[data-kpi="la"]');
  await page.click('#dash-kpis .kpi[data-kpi="la"] .kpi-hide');
  assert.deepEqual(await ids(), ['ca', 'e30', 'rt']);
  assert.equal(await page.isVisible('.fm-pop'), false, 'hiding opens no popover');
  await page.dragAndDrop('#dash-kpis .kpi[data-kpi="ca"]', '#dash-kpis .kpi[data-kpi="rt"]');
  assert.deepEqual(await ids(), ['e30', 'rt', 'ca']);
  const stored = await page.evaluate(() => [localStorage.getItem('lx-kpi-vis'), localStorage.getItem('lx-kpi-ord')]);
  assert.deepEqual(stored.map((s) => JSON.parse(s)), [['ca', 'e30', 'rt'], ['la', 'e30', 'rt', 'ca', 'soc', 'crit', 'cons', 'hon']]);

  await page.click('#btn-rapport');
  await page.waitForSelector('#rapport-overlay', { state: 'visible' });
}));

test('dashboard with a realistic profile and an empty one draws without error', async () => {
  await withProfile({ now: NOW, name: NAME, db: deadlineProfile('2026-03-10') }, async (page) => {
    // drawn again with the profile's records a moment after it opens
    await page.waitForSelector('#dash-ech tr.clickable');
    assert.equal(await page.locator('#dash-ech tr').count(), 5);
  });
  await withProfile({ now: NOW, name: NAME, db: {} }, async (page) => {
    await page.waitForSelector('#dash-kpis .kpi');
    assert.equal(await page.textContent('#dash-ech'), 'Aucune echeance');
    assert.equal(await page.textContent('#dash-lit'), 'Aucun litige');
    assert.equal(await page.isVisible('#alerts-count'), false);
    await page.click('#alerts-toggle');
    assert.equal(await page.textContent('#dash-alerts'), 'Aucune alerte pour le moment');
    assert.equal(await page.isVisible('#smart-banner'), false);
    assert.deepEqual(await texts(page, '#dash-urgences .urg-empty'), ['Aucune audience planifiée', 'Aucune échéance imminente']);
  });
});

test('"Actions en attente" is current from the moment the dashboard shows, after a task is ticked on the dispute page', () => withProfile({ now: NOW, name: NAME, db: DB }, async (page) => {
  await page.waitForSelector('#dash-pending-checks .pending-row');
  await page.click('#dash-lit tr.clickable');
  await page.waitForSelector('#page-timeline.active .chk-box');
  await page.click('#page-timeline .chk-box');
  await page.waitForSelector('#page-timeline .chk-row.done');
  // read in the same task as the click: what the first frame after the switch shows
  const shown = await page.evaluate(() => {
    document.querySelector('.nav-item[data-page="dashboard"]').click();
    return document.getElementById('dash-pending-checks').textContent;
  });
  assert.equal(shown, 'Aucune action en attente');
}));

test('dashboard: the panel "Aujourd\'hui" opens at the first start of the day, once, and from its button; rows open their records', () => withProfile({ now: NOW, name: NAME, db: DB }, async (page) => {
  await page.waitForSelector('#digest-panel:not([hidden]) .digest-row');
  const rows = () => texts(page, '#digest-panel .digest-row');
  assert.deepEqual(await rows(), [
    "Aujourd'hui10/03/2026Fin de contratFin du contrat Fourniture acier",
    'Demain11/03/2026Fin de contratFin du contrat NDA Helio',
    'J-212/03/2026AudienceAudience — Rupture brutale',
    'J-414/03/2026Fin de contratFin du contrat Bail siègetombe un samedi',
  ]);
  assert.equal(await page.textContent('#digest-panel .digest-sum'), "1 aujourd'hui · 3 dans les 7 prochains jours");

  await page.click('#digest-panel .digest-row:nth-child(1)');
  await page.waitForSelector('#detail-modal');
  assert.equal(await page.textContent('#detail-modal .modal-title'), 'CTR-0001 — Fourniture acier');
  await page.click('#detail-modal .ma button:text-is("Fermer")');
  await page.click('.nav-item[data-page="dashboard"]');
  await page.click('#digest-panel .digest-row:nth-child(3)');
  await page.waitForFunction(() => document.querySelector('.page.active')?.id === 'page-timeline'
    && document.querySelector('#page-timeline')?.textContent.includes('Rupture brutale'));

  // A second start the same day leaves the panel closed; the button opens it.
  await page.reload();
  await profileReady(page, NAME);
  await page.waitForSelector('#dash-kpis .kpi');
  assert.equal(await page.isHidden('#digest-panel'), true);
  await page.click('#btn-digest');
  await page.waitForSelector('#digest-panel:not([hidden]) .digest-row');
  await page.click('#digest-panel .digest-close');
  assert.equal(await page.isHidden('#digest-panel'), true);

  // The next day's first start opens it again.
  await page.clock.setFixedTime(new Date('2026-03-11T08:00:00+01:00'));
  await page.reload();
  await profileReady(page, NAME);
  await page.waitForSelector('#digest-panel:not([hidden]) .digest-row');
  assert.equal((await rows())[0].startsWith("Aujourd'hui11/03/2026"), true);
}));

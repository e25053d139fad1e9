import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import ICAL from 'ical.js';
import { withProfile } from '../testing/seed.mjs';

// Today is Tuesday 10 March 2026 on every test's clock.
const NOW = '2026-03-10T23:30:00+01:00';
const NAME = 'Juriste';
const TRICKY = 'Bail Dupont, Lyon; «Été»\nannexe';
const DB = {
  ctr: [
    { ref: 'CTR-0001', titre: TRICKY, stat: 'En cours', fin: '2026-03-14' },
    { ref: 'CTR-0002', titre: 'Illisible', fin: '31/02/2025' },
    { ref: 'CTR-0003', titre: 'Hier', fin: '2026-03-09' },
  ],
  lit: [
    { ref: 'LIT-0001', obj: 'Rupture brutale', aud: '2026-03-20', events: [
      { date: '2026-03-20', type: 'Audience' }, { date: '2026-03-20', type: 'Expertise' }, { date: '2026-03-20', type: 'Jugement' },
      { date: '2026-03-20', type: 'Appel' }, { date: '2026-05-14', type: 'Mise en demeure' }, { date: 'demain', type: 'Autre' }, { type: 'Autre' },
    ] },
    { ref: 'LIT-0002', obj: 'Vices', aud: '2027-01-04' },
  ],
};

const texts = (page, selector) => page.$$eval(selector, (els) => els.map((e) => e.textContent.replace(/\s+/g, ' ').trim()));
const cell = (page, iso) => page.locator(`#cal-grid .cal-cell[data-date="${iso}"]`);

async function showCalendar(page) {
  await page.click('.nav-item[data-page="calendrier"]');
  await page.waitForSelector('#cal-grid .cal-cell');
}

test('calendar: month grid, chips, day popover, running list, navigation kept across pages', () => withProfile({ now: NOW, name: NAME, db: DB }, async (page) => {
  await showCalendar(page);
  assert.equal(await page.textContent('#cal-title'), 'Mars 2026');
  assert.equal(await page.locator('#cal-grid .other-month').count(), 6 + 5); // 1 March 2026 is a Sunday
  assert.equal(await page.locator('#cal-grid .cal-cell:not(.other-month)').count(), 31);
  assert.equal(await page.getAttribute('#cal-grid .cal-cell.today', 'data-date'), '2026-03-10');

  const busy = cell(page, '2026-03-20');
  assert.deepEqual(await busy.locator('.cal-event').allTextContents(), ['Audience LIT-0001', 'Audience LIT-0001', 'Expertise LIT-0001']);
  assert.equal(await busy.locator('.cal-more').textContent(), '+2 autres');
  assert.match(await busy.getAttribute('class'), /has-lit/);
  assert.match(await cell(page, '2026-03-14').getAttribute('class'), /has-ctr/);

  assert.deepEqual(await texts(page, '#cal-upcoming .up-month'), ['Mars 2026', 'Mai 2026', 'Janvier 2027']);
  assert.deepEqual(await texts(page, '#cal-upcoming .up-label'), [
    'Bail Dupont, Lyon; «Été» annexe', 'Audience LIT-0001', 'Expertise LIT-0001', 'Jugement LIT-0001', 'Appel LIT-0001', 'Mise en demeure LIT-0001', 'Audience LIT-0002',
  ]);
  assert.deepEqual(await texts(page, '#cal-upcoming .day-warn'), ['tombe un samedi', 'tombe un jour férié (Ascension)']);

  await cell(page, '2026-03-20').locator('.cal-event >> nth=1').click();
  assert.equal(await page.textContent('.fm-pop-title'), 'vendredi 20 mars 2026');
  assert.deepEqual(await texts(page, '.fm-pop-row .fm-pop-lbl'), ['Date', 'Audience', 'Audience', 'Expertise', 'Jugement', 'Appel']);
  assert.deepEqual(await texts(page, '.fm-pop-foot button'), ['Ouvrir dossier LIT-0001']);
  await page.keyboard.press('Escape');
  await cell(page, '2026-03-11').click();
  assert.deepEqual(await texts(page, '.fm-pop-row'), ['Aucun événement—']);
  await page.click('#cal-title');

  // Back from January, forward from December, and the month kept across pages.
  await page.click('#btn-cal-next');
  await page.click('#btn-cal-next');
  assert.equal(await page.textContent('#cal-title'), 'Mai 2026');
  assert.equal(await cell(page, '2026-05-14').locator('.cal-holiday').textContent(), 'Ascension');
  assert.equal(await cell(page, '2026-05-25').locator('.cal-holiday').textContent(), 'Lundi de Pentecôte');
  await page.click('.nav-item[data-page="dashboard"]');
  await page.waitForSelector('#page-dashboard.active');
  await showCalendar(page);
  assert.equal(await page.textContent('#cal-title'), 'Mai 2026');
  for (let i = 0; i < 5; i += 1) await page.click('#btn-cal-prev');
  assert.equal(await page.textContent('#cal-title'), 'Decembre 2025');
  await page.click('#btn-cal-today');
  assert.equal(await page.textContent('#cal-title'), 'Mars 2026');

  await cell(page, '2026-03-20').click();
  await page.click('.fm-pop-foot button');
  await page.waitForSelector('#page-timeline.active');
  assert.equal(await page.textContent('#tl-title'), 'Timeline — LIT-0001');
}));

test('calendar export: an iCalendar file a real parser reads back, record text intact', () => withProfile({ now: NOW, name: NAME, db: DB }, async (page) => {
  await showCalendar(page);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#btn-cal-ics')]);
  assert.equal(download.suggestedFilename(), 'lexivo-echeances-2026-03-10.ics');
  const text = await readFile(await download.path(), 'utf8');
  const events = new ICAL.Component(ICAL.parse(text)).getAllSubcomponents('vevent').map((v) => new ICAL.Event(v));
  assert.equal(events.length, 9);
  assert.equal(events[0].summary, `Fin du contrat : ${TRICKY}`);
  assert.equal(events[0].startDate.toString(), '2026-03-14');
  assert.equal(events[0].uid, 'lexivo-p1-CTR-0001-fin@lexivo');
  await page.waitForFunction(() => document.getElementById('toast')?.textContent.includes('9 échéances'));
}));

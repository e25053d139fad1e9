// Desktop reminders in the real window, against the test's own notification service
// (run through notifications/tests/with-notification-service.sh, which records every
// Notify call): a reminder is shown once, not again after a restart; several at once
// make one notification; a click brings the window forward on the record; a profile
// with a PIN is reminded by counts only, once opened.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { clockAt, startDriver, waitFor } from './webdriver.mjs';
import { loadDatabase } from './dispute-page.mjs';
import { pinHash } from '../../../ui/records/pin.js';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID;
const log = process.env.LEXIVO_NOTIFY_LOG;
if (!binary || !appId || !log) throw new Error('set LEXIVO_BINARY and LEXIVO_APP_ID; run under with-notification-service.sh');

// The document's clock starts on 10 March 2026 at 09:00 in Paris at each load, past the
// reminders' default time of day (08:30).
const CLOCK = clockAt('2026-03-10T09:00:00+01:00');
const TODAY = '2026-03-10';
const TOMORROW = '2026-03-11';
const IN_FIVE_DAYS = '2026-03-15';
const french = (iso) => iso.split('-').reverse().join('/');

const calls = async () => (await readFile(log, 'utf8')).split('\n').filter(Boolean).map((line) => JSON.parse(line));
const click = (id) => execFileSync('dbus-send', ['--session', '--print-reply', '--dest=org.freedesktop.Notifications',
  '/org/freedesktop/Notifications', 'fr.lexivo.test.NotificationStandIn.Click', `uint32:${id}`]);

const contract = (n, fin) => ({ ref: `CTR-000${n}`, titre: `Contrat ${n}`, partie: `Partie ${n} SAS`, stat: 'En cours', fin });
const hearing = { ref: 'LIT-0001', obj: 'Rupture brutale', stat: 'Actif', aud: TOMORROW, events: [] };

test('reminders reach the desktop once, grouped when many, and a click opens the record', async () => {
  const database = {
    soc: [], cons: [], ctr: [contract(1, TODAY), contract(2, IN_FIVE_DAYS), contract(3, IN_FIVE_DAYS), contract(4, IN_FIVE_DAYS)],
    lit: [hearing],
  };
  const driver = await startDriver({ binary, env: CLOCK });
  try {
    let page = await driver.open();
    // first without the 7-day reminders: only today's and tomorrow's
    await page.run(`localStorage.setItem('lx-reminders', '{"leads":{"7":false}}');`);
    await loadDatabase(page, database);
    await waitFor(async () => (await calls()).length === 2, 'two notifications');
    assert.deepEqual((await calls()).map(({ app_name, summary, body, actions, desktop_entry }) => ({ app_name, summary, body, actions, desktop_entry })), [
      { app_name: 'Lexivo', summary: "Fin de contrat aujourd'hui", body: `Fin du contrat Contrat 1 (CTR-0001) — ${french(TODAY)}`, actions: ['default', 'Ouvrir'], desktop_entry: appId },
      { app_name: 'Lexivo', summary: 'Audience demain', body: `Audience — Rupture brutale (LIT-0001) — ${french(TOMORROW)}`, actions: ['default', 'Ouvrir'], desktop_entry: appId },
    ]);

    // A click on the contract's notification brings the window forward on its record.
    click((await calls())[0].id);
    await waitFor(() => page.run(`return document.querySelector('#detail-modal .modal-title')?.textContent ?? '';`)
      .then((title) => title === 'CTR-0001 — Contrat 1'), 'the contract opened by the click');

    // After a restart with the 7-day reminders on, the two already shown are not shown again
    // and the three contracts ending in five days come as one notification.
    await page.run("localStorage.removeItem('lx-reminders');");
    page = await driver.restart(page);
    await waitFor(async () => (await calls()).length === 3, 'the grouped notification');
    const grouped = (await calls())[2];
    assert.equal(grouped.summary, '3 échéances à venir');
    assert.equal(grouped.body, ['Contrat 2 (CTR-0002)', 'Contrat 3 (CTR-0003)', 'Contrat 4 (CTR-0004)']
      .map((name) => `dans 5 jours — Fin du contrat ${name}`).join('\n'));

    // The grouped notification opens the day's digest.
    click(grouped.id);
    await waitFor(() => page.run(`return document.querySelector('#page-dashboard.active #digest-panel:not([hidden]) .digest-row') !== null;`),
      'the digest after the click');
    assert.equal((await calls()).length, 3, 'nothing shown twice');
  } finally {
    await driver.stop();
  }
});

test('a profile with a PIN is reminded once opened, by counts naming no record', async () => {
  const PIN = '2468';
  const database = { soc: [], cons: [], ctr: [contract(1, TODAY)], lit: [hearing] };
  const driver = await startDriver({ binary, env: CLOCK });
  try {
    const page = await driver.open();
    const pid = await waitFor(() => page.run('return window._pfActive || null;'), 'the first profile');
    // the log also holds what the tests before this one were shown
    const before = (await calls()).length;
    const ownCalls = async () => (await calls()).slice(before);
    // the profile's records and a PIN, read at the next start
    await page.run(`localStorage.setItem(arguments[0], arguments[1]);
      const profiles = JSON.parse(localStorage.getItem('lx-profiles'));
      localStorage.setItem('lx-profiles', JSON.stringify(profiles.map((p) => ({ ...p, pin: arguments[2] }))));
      window.__beforeReload = true;
      setTimeout(() => location.reload(), 0);`, `lxp-${pid}-data`, JSON.stringify(database), await pinHash(PIN, { iterations: 1000 }));
    const card = `#pf-screen.open .pf-card[data-id="${pid}"]`;
    await waitFor(() => page.run(`return !window.__beforeReload && document.querySelector(arguments[0]) !== null;`, card)
      .catch(() => false), 'the profile screen');
    assert.deepEqual(await ownCalls(), [], 'nothing shown before the profile is opened');

    await page.click(await page.find(card));
    for (const digit of PIN) await page.click(await page.find(`#pin-overlay.open .pin-key[data-key="${digit}"]`));
    await waitFor(async () => (await ownCalls()).length === 1, 'the notification once the profile is opened');
    const [shown] = await ownCalls();
    assert.deepEqual([shown.summary, shown.body], ['Lexivo : 2 échéances à venir', 'Ouvrez Lexivo pour les consulter.']);
    const everything = JSON.stringify(shown);
    for (const named of ['CTR-0001', 'Contrat 1', 'Partie 1 SAS', 'LIT-0001', 'Rupture brutale']) {
      assert.ok(!everything.includes(named), `the notification names ${named}`);
    }
  } finally {
    await driver.stop();
  }
});

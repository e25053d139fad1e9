// Desktop reminders in the real window, against the test's own notification service
// (run through notifications/tests/with-notification-service.sh, which records every
// Notify call): a reminder is shown once, not again after a restart; several at once
// make one notification; a click brings the window forward on the record.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { startDriver, waitFor } from './webdriver.mjs';
import { loadDatabase } from './dispute-page.mjs';

const binary = process.env.LEXIVO_BINARY;
const appId = process.env.LEXIVO_APP_ID;
const log = process.env.LEXIVO_NOTIFY_LOG;
if (!binary || !appId || !log) throw new Error('set LEXIVO_BINARY and LEXIVO_APP_ID; run under with-notification-service.sh');

// The program's clock is the machine's; its time zone is the test's, and the reminders'
// time of day is set to midnight so that what is due does not depend on the hour.
const TZ = 'Europe/Paris';
const localIso = (offsetDays) => {
  const [y, m, d] = new Intl.DateTimeFormat('en-CA', { timeZone: TZ }).format(new Date()).split('-').map(Number);
  return new Date(Date.UTC(y, m - 1, d + offsetDays)).toISOString().slice(0, 10);
};
const french = (iso) => iso.split('-').reverse().join('/');

const calls = async () => (await readFile(log, 'utf8')).split('\n').filter(Boolean).map((line) => JSON.parse(line));
const click = (id) => execFileSync('dbus-send', ['--session', '--print-reply', '--dest=org.freedesktop.Notifications',
  '/org/freedesktop/Notifications', 'fr.lexivo.test.NotificationStandIn.Click', `uint32:${id}`]);

const contract = (n, fin) => ({ ref: `CTR-000${n}`, titre: `Contrat ${n}`, stat: 'En cours', fin });

test('reminders reach the desktop once, grouped when many, and a click opens the record', async () => {
  const today = localIso(0);
  const tomorrow = localIso(1);
  const soon = localIso(5);
  const database = {
    soc: [], cons: [], ctr: [contract(1, today), contract(2, soon), contract(3, soon), contract(4, soon)],
    lit: [{ ref: 'LIT-0001', obj: 'Rupture brutale', stat: 'Actif', aud: tomorrow, events: [] }],
  };
  const driver = await startDriver({ binary, env: { TZ } });
  try {
    let page = await driver.open();
    // first without the 7-day reminders: only today's and tomorrow's
    await page.run(`localStorage.setItem('lx-reminders', '{"time":"00:00","leads":{"7":false}}');`);
    await loadDatabase(page, database);
    await waitFor(async () => (await calls()).length === 2, 'two notifications');
    assert.deepEqual((await calls()).map(({ app_name, summary, body, actions, desktop_entry }) => ({ app_name, summary, body, actions, desktop_entry })), [
      { app_name: 'Lexivo', summary: "Fin de contrat aujourd'hui", body: `Fin du contrat Contrat 1 (CTR-0001) — ${french(today)}`, actions: ['default', 'Ouvrir'], desktop_entry: appId },
      { app_name: 'Lexivo', summary: 'Audience demain', body: `Audience — Rupture brutale (LIT-0001) — ${french(tomorrow)}`, actions: ['default', 'Ouvrir'], desktop_entry: appId },
    ]);

    // A click on the contract's notification brings the window forward on its record.
    click((await calls())[0].id);
    await waitFor(() => page.run(`return document.querySelector('#detail-modal .modal-title')?.textContent ?? '';`)
      .then((title) => title === 'CTR-0001 — Contrat 1'), 'the contract opened by the click');

    // After a restart with the 7-day reminders on, the two already shown are not shown again
    // and the three contracts ending in five days come as one notification.
    await page.run(`localStorage.setItem('lx-reminders', '{"time":"00:00"}');`);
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

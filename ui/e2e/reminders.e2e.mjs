// Desktop reminders from the document's side, against the stand-in host: what is
// claimed and shown at a profile's opening, nothing twice after a restart, the
// grouping, a click coming back as the host's event, and the settings "Rappels".
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { installFakeHost } from '../testing/stand-ins/fake-host.mjs';
import { withProfile } from '../testing/seed.mjs';

// Tuesday 10 March 2026, 9:00 in Paris: past the default reminder time (08:30).
const NOW = '2026-03-10T09:00:00+01:00';
const NAME = 'Juriste';
const TWO = {
  ctr: [
    { ref: 'CTR-0001', titre: 'Fourniture acier', stat: 'En cours', fin: '2026-03-10' },
    { ref: 'CTR-0002', titre: 'Bail siège', stat: 'En cours', fin: '2026-09-30', noticePeriod: { value: 6, unit: 'mois' } }, // notice 31 March
  ],
  lit: [{ ref: 'LIT-0001', obj: 'Rupture brutale', stat: 'Actif', aud: '2026-03-11' }],
};

function withHostApp(db, body, claimedBefore = []) {
  const prepare = async (page) => {
    await installFakeHost(page);
    // what the host kept from an earlier start
    await page.addInitScript((keys) => sessionStorage.setItem('fake-host-reminders-p1', JSON.stringify(keys)), claimedBefore);
  };
  return withProfile({ now: NOW, name: NAME, db, prepare }, body);
}

const shown = (page) => page.evaluate(() => window.__hostCalls.filter((c) => c.command === 'notify_show').map(({ id, title, body }) => ({ id, title, body })));

test('reminders: claimed then shown; a click opens the record', () => withHostApp(TWO, async (page) => {
  await page.waitForFunction(() => window.__hostCalls.some((c) => c.command === 'notify_show'));
  assert.deepEqual(await shown(page), [
    { id: 'CTR-0001:fin:2026-03-10@0', title: "Fin de contrat aujourd'hui", body: 'Fin du contrat Fourniture acier (CTR-0001) — 10/03/2026' },
    { id: 'LIT-0001:aud:2026-03-11@1', title: 'Audience demain', body: 'Audience — Rupture brutale (LIT-0001) — 11/03/2026' },
  ]);
  await page.evaluate(() => document.dispatchEvent(new CustomEvent('lx-notification', { detail: { id: 'CTR-0001:fin:2026-03-10@0' } })));
  await page.waitForSelector('#detail-modal');
  assert.equal(await page.textContent('#detail-modal .modal-title'), 'CTR-0001 — Fourniture acier');

}));

test('reminders: what the host kept as shown at an earlier start is not shown again', () => withHostApp(TWO, async (page) => {
  await page.waitForFunction(() => window.__hostCalls.some((c) => c.command === 'notify_show'));
  assert.deepEqual((await shown(page)).map((n) => n.id), ['LIT-0001:aud:2026-03-11@1']);
  const claims = await page.evaluate(() => window.__hostCalls.filter((c) => c.command === 'reminders_claim').map((c) => JSON.parse(c.keysJson)));
  assert.deepEqual(claims, [['CTR-0001:fin:2026-03-10@0', 'LIT-0001:aud:2026-03-11@1']]);
}, ['CTR-0001:fin:2026-03-10@0']));

test('reminders: three or more at once make one notification, which opens the day\'s digest', () => withHostApp({
  ctr: ['A', 'B', 'C', 'D'].map((t, i) => ({ ref: `CTR-000${i + 1}`, titre: `Contrat ${t}`, stat: 'En cours', fin: '2026-03-10' })),
}, async (page) => {
  await page.waitForFunction(() => window.__hostCalls.some((c) => c.command === 'notify_show'));
  assert.deepEqual(await shown(page), [{
    id: 'groupe', title: "4 échéances aujourd'hui",
    body: "aujourd'hui — Fin du contrat Contrat A (CTR-0001)\naujourd'hui — Fin du contrat Contrat B (CTR-0002)\naujourd'hui — Fin du contrat Contrat C (CTR-0003)\n… et 1 autre",
  }]);
  await page.click('.nav-item[data-page="contrats"]');
  await page.evaluate(() => document.dispatchEvent(new CustomEvent('lx-notification', { detail: { id: 'groupe' } })));
  await page.waitForSelector('#page-dashboard.active #digest-panel:not([hidden]) .digest-row');
}));

test('reminders: the settings "Rappels" keep the lead times and the time of day, and ask the host for the session start', () => withHostApp({}, async (page) => {
  await page.click('.nav-item[data-page="settings"]');
  await page.waitForSelector('#set-rappel-7');
  await page.waitForSelector('#set-autostart:not([disabled])');
  assert.deepEqual(await page.$$eval('.set-check', (ls) => ls.map((l) => [l.textContent, l.querySelector('input').checked])),
    [['7 jours avant', true], ['La veille', true], ['Le jour même', true], ["Lancer Lexivo à l'ouverture de session", false]]);
  await page.check('#set-autostart');
  await page.waitForSelector('#set-autostart:not([disabled])');
  assert.deepEqual(await page.evaluate(() => window.__hostCalls.filter((c) => c.command === 'autostart_set')), [{ command: 'autostart_set', state: 'on' }]);
  assert.equal(await page.inputValue('#set-rappel-heure'), '08:30');
  await page.uncheck('#set-rappel-1');
  await page.fill('#set-rappel-heure', '18:15');
  await page.dispatchEvent('#set-rappel-heure', 'change');
  assert.deepEqual(JSON.parse(await page.evaluate(() => localStorage.getItem('lx-reminders'))), { leads: { 7: true, 1: false, 0: true }, time: '18:15' });
}));

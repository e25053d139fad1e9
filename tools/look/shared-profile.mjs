// Screenshots of a shared profile in the three looks, inside the stand-in host: the new
// profile's shared part with a refusal of the host, the profile screen, and the contracts
// page with the sidebar's state and a refused version opened.
// Run: cd ui && npm run build && node ../tools/look/shared-profile.mjs <folder>
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { openApp } from '../../ui/testing/harness.mjs';
import { installFakeHost } from '../../ui/testing/stand-ins/fake-host.mjs';
import { profileStorage } from '../../ui/testing/seed.mjs';
import { realisticDb } from '../../ui/testing/record-sets/realistic-records.mjs';
import { LOOKS } from './looks.mjs';

const [folder = '/tmp/lexivo-look'] = process.argv.slice(2);
await mkdir(folder, { recursive: true });
const { db, cnt } = realisticDb({ soc: 6, ctr: 12, lit: 8, today: '2026-12-18' });
const NAME = 'Hélène Dubois-Léger';
const REFUSAL = 'Enregistrement refusé : modifié par Me Durand le 18/12/2026 à 10:42. Votre version est conservée.';
const prepare = async (page) => {
  await installFakeHost(page);
  await page.addInitScript(() => { window.__hostShared.profiles.p1 = { online: false, pending: 3, author: 'Me Dubois-Léger', server: 'pg:5432/lexivo' }; });
};
const shot = (page, look, name) => page.screenshot({ path: join(folder, `${look}-shared-${name}.png`) });
const drawn = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

for (const [look, storage] of Object.entries(LOOKS)) {
  const app = await openApp({ now: '2026-12-18T10:45:00', prepare, storage: { ...profileStorage({ name: NAME, db, cnt, shared: true }), ...storage } });
  try {
    const { page } = app;
    await page.waitForFunction(() => document.getElementById('sbp-shared')?.textContent.startsWith('Hors ligne'));
    await page.evaluate(() => goPage('contrats'));
    await page.waitForSelector('#list-ctr tr:not(.sk-row)');
    const [id] = await page.evaluate(() => JSON.parse(window.__hostRecords.profiles.get('p1').entries.get('o:ctr')));
    const mine = await page.evaluate((k) => ({ ...JSON.parse(window.__hostRecords.profiles.get('p1').entries.get(k)), titre: 'Bail commercial — avenant n° 2' }), `r:${id}`);
    await page.evaluate(([key, message, m]) => window.__hostShared.send({ type: 'refused', profileId: 'p1', key, message, mine: m, current: null }), [`r:${id}`, REFUSAL, mine]);
    await page.click('#shared-refused .refused-open');
    await drawn(page);
    await shot(page, look, 'refused');

    await page.click('#sb-pf-btn');
    await page.click('#pf-card-new');
    await page.fill('#pf-name', 'Service juridique');
    await page.check('#pf-shared');
    for (const [name, value] of Object.entries({ host: 'pg.juridique.interne', database: 'lexivo', user: 'hdubois', password: 'secret', author: 'Me Hélène Dubois-Léger' })) {
      await page.fill(`#pf-sh-${name}`, value);
    }
    await page.evaluate(() => { window.__hostShared.joinFailure = "Connexion refusée : mot de passe incorrect pour l'utilisateur « hdubois »."; });
    await page.click('#pf-modal-save');
    await page.waitForFunction(() => document.getElementById('pf-shared-err').textContent !== '');
    await drawn(page);
    await shot(page, look, 'form');
    await page.evaluate(() => { window.__hostShared.joinFailure = null; });
    await page.click('#pf-modal-save');
    await page.waitForFunction(() => !document.getElementById('pf-modal').classList.contains('open'));
    await page.waitForSelector('.pf-card-shared');
    await drawn(page);
    await shot(page, look, 'screen');
  } finally {
    await app.close();
  }
}
console.log(`screenshots in ${folder}`);

// Screenshots of every page in Chromium, on a realistic profile, in the three looks
// (navy, anthracite, light), for looking at the product as a user would.
// Run: cd ui && npm run build && node ../tools/look/pages.mjs <folder> [page keys…]
// LOOK_WIDTH=900 looks at a narrow window (1400 px wide by default).
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { openApp } from '../../ui/testing/harness.mjs';
import { profileStorage } from '../../ui/testing/seed.mjs';
import { realisticDb } from '../../ui/testing/record-sets/realistic-records.mjs';
import { LOOKS, PAGES } from './looks.mjs';

const [folder = '/tmp/lexivo-look', ...only] = process.argv.slice(2);
const pages = only.length ? PAGES.filter((p) => only.includes(p)) : PAGES;
const viewport = { width: Number(process.env.LOOK_WIDTH) || 1400, height: 900 };
await mkdir(folder, { recursive: true });

const { db, cnt } = realisticDb({ soc: 12, ctr: 40, lit: 48, today: '2026-03-10' });
db.cons = [{ ref: 'CONS-0001', obj: 'Clause de non-concurrence — salarié cadre « Île-de-France »', dem: 'Direction des ressources humaines', pri: 'Urgente', date: '2026-03-02', stat: 'En cours', tags: ['rh'] }];
db._notes = [{ text: 'Relancer Me Durand pour les conclusions d’appel', link: 'lit', linkRef: 'LIT-0003', time: '09/03/2026 09:00:00', type: 'note' }];

for (const [look, storage] of Object.entries(LOOKS)) {
  const app = await openApp({ now: '2026-03-10T09:30:00', viewport, storage: { ...profileStorage({ name: 'Hélène Dubois-Léger', db, cnt: { ...cnt, k: 2 } }), ...storage } });
  try {
    const { page } = app;
    await page.waitForFunction(() => document.getElementById('sbp-name')?.textContent === 'Hélène Dubois-Léger');
    for (const key of pages) {
      if (key === 'fiche') await page.evaluate(() => openTimeline(2));
      else await page.evaluate((k) => goPage(k), key);
      await page.waitForTimeout(900);
      await page.screenshot({ path: join(folder, `${look}-${key}-${viewport.width}.png`) });
    }
  } finally {
    await app.close();
  }
}
console.log(`${pages.length * Object.keys(LOOKS).length} screenshots in ${folder}`);

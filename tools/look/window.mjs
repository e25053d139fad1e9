// Screenshots of every page in the real window (WebKitGTK, under the X display of
// DISPLAY), on a realistic profile, in the three looks.
// Run after tools/build: node tools/look/window.mjs <folder> [page keys…]
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startDriver, waitFor } from '../../host/shell/tests/webdriver.mjs';
import { profileStorage } from '../../ui/e2e/seed.mjs';
import { realisticDb } from '../../ui/e2e/realistic-records.mjs';
import { LOOKS, PAGES } from './looks.mjs';

const [folder = '/tmp/lexivo-look', ...only] = process.argv.slice(2);
const pages = only.length ? PAGES.filter((p) => only.includes(p)) : PAGES;
const binary = process.env.LEXIVO_BINARY || fileURLToPath(new URL('../../build/host/shell/lexivo', import.meta.url));
await mkdir(folder, { recursive: true });

const today = new Date().toISOString().slice(0, 10);
const { db, cnt } = realisticDb({ soc: 12, ctr: 40, lit: 48, today });
const NAME = 'Hélène Dubois-Léger';

for (const [look, storage] of Object.entries(LOOKS)) {
  const driver = await startDriver({ binary });
  try {
    const page = await driver.open();
    await page.run('for (const [k, v] of Object.entries(arguments[0])) localStorage.setItem(k, v); location.reload();',
      { ...profileStorage({ name: NAME, db, cnt }), ...storage });
    await page.waitForDocument();
    await waitFor(() => page.run('return document.getElementById("sbp-name")?.textContent === arguments[0];', NAME), 'the profile', { tries: 300 });
    for (const key of pages) {
      await page.run(key === 'fiche' ? 'openTimeline(2);' : 'goPage(arguments[0]);', key);
      await new Promise((resolve) => setTimeout(resolve, 1200));
      await writeFile(join(folder, `window-${look}-${key}.png`), await page.screenshot());
    }
  } finally {
    await driver.stop();
  }
}
console.log(`${pages.length * Object.keys(LOOKS).length} window screenshots in ${folder}`);

// Screenshots of every page in the real window (WebKitGTK, under the X display of
// DISPLAY), on a realistic profile, in the three looks.
// Run after tools/build: node tools/look/window.mjs <folder> [page keys…]
// LOOK_WIDTH=900 sizes the window 900 px wide (the driver's own size by default).
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { LOOKS, PAGES } from './looks.mjs';
import { grabWindow, openRealisticWindow } from './realistic-window.mjs';

const [folder = '/tmp/lexivo-look', ...only] = process.argv.slice(2);
const pages = only.length ? PAGES.filter((p) => only.includes(p)) : PAGES;
const width = Number(process.env.LOOK_WIDTH) || null;
const binary = process.env.LEXIVO_BINARY || fileURLToPath(new URL('../../build/host/shell/lexivo', import.meta.url));
// LEXIVO_LOOKS=navy,light keeps only those looks.
const looks = Object.entries(LOOKS).filter(([look]) => !process.env.LEXIVO_LOOKS || process.env.LEXIVO_LOOKS.split(',').includes(look));
await mkdir(folder, { recursive: true });

for (const [look, storage] of looks) {
  const { driver, page } = await openRealisticWindow(binary, storage, { width });
  try {
    for (const key of pages) {
      await page.run(key === 'fiche' ? 'openTimeline(2);' : 'goPage(arguments[0]);', key);
      await new Promise((resolve) => setTimeout(resolve, 1200));
      grabWindow(join(folder, `window-${look}-${key}${width ? `-${width}` : ''}.png`));
    }
  } finally {
    await driver.stop();
  }
}
console.log(`${pages.length * looks.length} window screenshots in ${folder}`);

// Screenshots of every page in the real window (WebKitGTK, under the X display of
// DISPLAY), on a realistic profile, in the three looks.
// Run after tools/build: node tools/look/window.mjs <folder> [page keys…]
// LOOK_WIDTH=900 sizes the window 900 px wide (the driver's own size by default).
import { mkdir } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startDriver, waitFor } from '../../host/shell/tests/webdriver.mjs';
import { profileStorage } from '../../ui/e2e/seed.mjs';
import { realisticDb } from '../../ui/e2e/realistic-records.mjs';
import { LOOKS, PAGES } from './looks.mjs';

const [folder = '/tmp/lexivo-look', ...only] = process.argv.slice(2);
const pages = only.length ? PAGES.filter((p) => only.includes(p)) : PAGES;
const width = Number(process.env.LOOK_WIDTH) || null;
const binary = process.env.LEXIVO_BINARY || fileURLToPath(new URL('../../build/host/shell/lexivo', import.meta.url));
await mkdir(folder, { recursive: true });

// The window as X draws it (WebKitWebDriver's own screenshot does not answer for this window).
// The screen is grabbed and cut to the largest window named Lexivo (GTK also makes a
// small hidden one of that name): the window's own visual may not be grabbable alone.
function grabWindow(path) {
  const tree = execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' });
  const boxes = [...tree.matchAll(/"Lexivo": \([^)]*\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)/g)]
    .map(([, w, h, x, y]) => ({ w, h, x, y }))
    .sort((a, b) => b.w * b.h - a.w * a.h);
  const { x, y, w, h } = boxes[0];
  execFileSync('sh', ['-c', 'xwd -silent -root | xwdtopnm 2>/dev/null | pnmcut "$1" "$2" "$3" "$4" | pnmtopng > "$0"', path, x, y, w, h]);
}

const today = new Date().toISOString().slice(0, 10);
const { db, cnt } = realisticDb({ soc: 12, ctr: 40, lit: 48, today });
const NAME = 'Hélène Dubois-Léger';

for (const [look, storage] of Object.entries(LOOKS)) {
  const driver = await startDriver({ binary });
  try {
    const page = await driver.open();
    if (width) await page.setRect({ width, height: 900 });
    // the reload comes after the script has answered, or the driver would wait for it
    await page.run('for (const [k, v] of Object.entries(arguments[0])) localStorage.setItem(k, v); setTimeout(() => location.reload(), 100);',
      { ...profileStorage({ name: NAME, db, cnt }), ...storage });
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await page.waitForDocument();
    await waitFor(() => page.run('return document.getElementById("sbp-name")?.textContent === arguments[0];', NAME), 'the profile', { tries: 300 });
    for (const key of pages) {
      await page.run(key === 'fiche' ? 'openTimeline(2);' : 'goPage(arguments[0]);', key);
      await new Promise((resolve) => setTimeout(resolve, 1200));
      grabWindow(join(folder, `window-${look}-${key}${width ? `-${width}` : ''}.png`));
    }
  } finally {
    await driver.stop();
  }
}
console.log(`${pages.length * Object.keys(LOOKS).length} window screenshots in ${folder}`);

// The real window (WebKitGTK, under the X display of DISPLAY) opened on a realistic profile,
// and a screenshot of it as X draws it.
import { execFileSync } from 'node:child_process';
import { startDriver, waitFor } from '../../host/shell/tests/webdriver.mjs';
import { profileStorage } from '../../ui/testing/seed.mjs';
import { realisticDb } from '../../ui/testing/record-sets/realistic-records.mjs';

export const PROFILE_NAME = 'Hélène Dubois-Léger';

// The largest window named Lexivo (GTK also makes a small hidden one of that name), as
// {id, x, y, w, h} in screen pixels, without what the window manager draws around it.
export function lexivoWindow() {
  const tree = execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' });
  return [...tree.matchAll(/(0x[0-9a-f]+) "Lexivo": \([^)]*\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)/g)]
    .map(([, id, w, h, x, y]) => ({ id, w: Number(w), h: Number(h), x: Number(x), y: Number(y) }))
    .sort((a, b) => b.w * b.h - a.w * a.h)[0];
}

// Cuts a box of the screen into a PNG (WebKitWebDriver's own screenshot does not answer for
// this window, and the window's own visual may not be grabbable alone).
export function grabScreen(path, { x, y, w, h }) {
  execFileSync('sh', ['-c', 'xwd -silent -root | xwdtopnm 2>/dev/null | pnmcut "$1" "$2" "$3" "$4" | pnmtopng > "$0"', path, x, y, w, h]);
}

export function grabWindow(path) {
  grabScreen(path, lexivoWindow());
}

// Starts `binary` through WebKitWebDriver on a profile of realistic records in the look
// `lookStorage`, `width` px wide when given; resolves with the driver (stop() ends it all) and the page.
export async function openRealisticWindow(binary, lookStorage = {}, { width = null } = {}) {
  const today = new Date().toISOString().slice(0, 10);
  const { db, cnt } = realisticDb({ soc: 12, ctr: 40, lit: 48, today });
  const driver = await startDriver({ binary });
  try {
    const page = await driver.open();
    if (width) await page.setRect({ width, height: 900 });
    // the reload comes after the script has answered, or the driver would wait for it
    await page.run('for (const [k, v] of Object.entries(arguments[0])) localStorage.setItem(k, v); setTimeout(() => location.reload(), 100);',
      { ...profileStorage({ name: PROFILE_NAME, db, cnt }), ...lookStorage });
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await page.waitForDocument();
    await waitFor(() => page.run('return document.getElementById("sbp-name")?.textContent === arguments[0];', PROFILE_NAME), 'the profile', { tries: 300 });
    return { driver, page };
  } catch (err) {
    await driver.stop();
    throw err;
  }
}

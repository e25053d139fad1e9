// The deadline pages' drawings in the real window (WebKitGTK through WebKitWebDriver),
// on the profile of deadline-pages.mjs: the dashboard, one calendar month and the
// forecast, wall-clock from the call to the next frame (WebKit gives no thread CPU time).
// Run after tools/build: xvfb-run -a node bench/deadline-pages-host.mjs
// LEXIVO_BINARY picks the window to measure (default build/host/shell/lexivo).
import { fileURLToPath } from 'node:url';
import { startDriver, waitFor } from '../host/shell/tests/webdriver.mjs';
import { fillProfile, timeDrawing } from './deadline-profile.mjs';

const ROUNDS = 15;
const binary = process.env.LEXIVO_BINARY || fileURLToPath(new URL('../build/host/shell/lexivo', import.meta.url));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (values) => `median ${median(values).toFixed(1).padStart(6)} ms, worst ${Math.max(...values).toFixed(1).padStart(6)} ms`;

const driver = await startDriver({ binary, scriptTimeout: 300000 });
try {
  const page = await driver.open();
  await waitFor(() => page.run("return document.getElementById('sbp-av')?.textContent !== '?';"), 'the profile');
  await page.run(`(${fillProfile})();`);
  console.log('real window; profile: 2000 companies, 10000 contracts, 10000 disputes × 8 events');
  for (const key of ['dashboard', 'calendrier', 'previsionnel']) {
    await page.run('goPage(arguments[0]);', key);
    await new Promise((resolve) => setTimeout(resolve, 500));
    const runs = [];
    for (let i = 0; i < ROUNDS; i += 1) runs.push(await page.runAsync(`return (${timeDrawing})(args[0]);`, key));
    console.log(`${key.padEnd(12)} script ${ms(runs.map((r) => r.script))}, painted ${ms(runs.map((r) => r.painted))}`);
  }
} finally {
  await driver.stop();
}

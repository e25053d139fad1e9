// Opens the built document (ui/dist) in headless Chromium, served from loopback,
// with a fresh profile directory, a fixed clock and chosen local storage.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

const dist = join(dirname(fileURLToPath(import.meta.url)), '..', 'dist');
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.woff2': 'font/woff2' };
const CHROMIUM_ARGS = [
  '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--disable-quic',
];

function serveDist() {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    try {
      const body = await readFile(join(dist, path === '/' ? 'index.html' : path));
      res.writeHead(200, { 'content-type': TYPES[extname(path)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

/**
 * Launches Chromium on the document. Options:
 *  - now: the fixed "today" (Date or ISO text), default 2026-03-10T10:00:00 local time;
 *    null keeps the real clock (benchmarks: the fixed clock slows every Date made)
 *  - storage: object of local-storage keys set before the document's scripts run
 *  - viewport: { width, height }, default 1400 × 900
 *  - timezoneId: e.g. 'Europe/Paris'
 *  - prepare: async (page) => …, run before the document first loads (init scripts)
 * Returns { page, url, close, errors } where errors collects uncaught page errors.
 */
export async function openApp({ now = '2026-03-10T10:00:00', storage = {}, viewport = { width: 1400, height: 900 }, timezoneId = 'Europe/Paris', prepare } = {}) {
  const server = await serveDist();
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const userDataDir = await mkdtemp(join(tmpdir(), 'lexivo-chromium-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_ARGS,
    viewport,
    timezoneId,
    locale: 'fr-FR',
    permissions: ['clipboard-read', 'clipboard-write'],
  });
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  page.on('pageerror', (err) => errors.push(err));
  if (now !== null) await page.clock.setFixedTime(new Date(now));
  if (prepare) await prepare(page);
  await page.addInitScript((entries) => {
    // frames without storage of their own (a viewer's blob or data document) are left alone
    let session = null;
    try { session = window.sessionStorage; } catch { /* opaque origin */ }
    if (!session || session.getItem('lx-test-seeded')) return;
    session.setItem('lx-test-seeded', '1');
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
  }, storage);
  await page.goto(url);
  return {
    page,
    url,
    errors,
    async close() {
      await context.close();
      server.close();
      await rm(userDataDir, { recursive: true, force: true });
    },
  };
}

/**
 * Resolves once the document has drawn two frames and run the tasks queued
 * meanwhile: what a click or a page change schedules has happened by then.
 * For checks that something did not happen.
 */
export function settled(page) {
  return page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 0)));
  }));
}

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp, settled } from '../testing/harness.mjs';

const PAGE_KEYS = ['dashboard', 'societes', 'contrats', 'litiges', 'consultations', 'kanban', 'calendrier', 'previsionnel',
  'prescription', 'stats', 'graphe', 'vue360', 'recherche', 'ai', 'donnees', 'journal', 'settings', 'timeline'];

async function withApp(options, body) {
  const app = await openApp(options);
  try {
    await body(app.page, app);
    assert.deepEqual(app.errors.map(String), []);
  } finally {
    await app.close();
  }
}

test('the frame has its sidebar sections, one container per page and the dashboard on display', () => withApp({}, async (page) => {
  assert.equal(await page.title(), 'LX – Lexivo');
  const sections = await page.$$eval('.nav-section', (els) => els.map((e) => e.textContent));
  assert.deepEqual(sections, ['Principal', 'Gestion', 'Analyse', 'Outils']);
  const entries = await page.$$eval('.nav-item', (els) => els.map((e) => [e.dataset.page, e.textContent]));
  assert.equal(entries.length, 17);
  assert.deepEqual(entries.slice(0, 3), [['dashboard', 'Dashboard'], ['societes', 'Sociétés'], ['contrats', 'Contrats']]);
  assert.deepEqual(entries.at(-1), ['settings', 'Apparence']);
  const containers = await page.$$eval('.page', (els) => els.map((e) => [e.id, e.querySelector('.ph h2').textContent]));
  assert.deepEqual(containers.map(([id]) => id), PAGE_KEYS.map((k) => `page-${k}`));
  assert.deepEqual(containers.find(([id]) => id === 'page-previsionnel'), ['page-previsionnel', 'Échéances & Prévisionnel']);
  assert.deepEqual(await page.$$eval('.page.active', (els) => els.map((e) => e.id)), ['page-dashboard']);
  assert.deepEqual(await page.$$eval('.nav-item.active', (els) => els.map((e) => e.dataset.page)), ['dashboard']);
  // stacking order of the pieces the frame owns; the toast stays visible over the profile layers
  const z = await page.evaluate(() => ['sidebar', 'mobile-menu-btn', 'sb-overlay', 'toast', 'lx-credit']
    .map((id) => getComputedStyle(document.getElementById(id)).zIndex));
  assert.deepEqual(z, ['100', '1100', '900', '100002', '9000']);
}));

test('goPage shows placeholder rows at once, then draws with the current drawing function', () => withApp({}, async (page) => {
  await page.evaluate(() => {
    window.drawn = [];
    setDrawer('renderSoc', () => { throw new Error('old version'); });
    setDrawer('renderSoc', () => { window.drawn.push('soc'); document.getElementById('list-soc').replaceChildren(emptyRow(7, 'Aucune société.')); });
    setDrawer('renderCtr', () => { window.drawn.push('ctr'); throw new Error('broken page'); });
  });
  const placeholder = await page.evaluate(() => {
    // start-up may still redraw the lists in the background: count from here
    window.drawn = [];
    goPage('societes');
    const rows = [...document.querySelectorAll('#list-soc tr')];
    return { rows: rows.length, cells: rows.map((r) => r.cells.length), widths: [...document.querySelectorAll('#list-soc .sk-bar')].map((b) => b.style.width), drawnYet: window.drawn.length };
  });
  assert.equal(placeholder.rows, 4);
  assert.deepEqual(placeholder.cells, [7, 7, 7, 7]);
  assert.equal(placeholder.drawnYet, 0);
  for (const w of placeholder.widths) assert.match(w, /^([4-7]\d|8\d)%$/);
  await page.waitForFunction(() => document.querySelector('#list-soc td.empty-row'));
  assert.equal(await page.textContent('#list-soc'), 'Aucune société.');
  assert.deepEqual(await page.$$eval('.nav-item.active', (els) => els.map((e) => e.dataset.page)), ['societes']);

  // a failing page drawing leaves the other pages working
  await page.evaluate(() => goPage('contrats'));
  await page.waitForFunction(() => window.drawn.includes('ctr'));
  const socDrawings = await page.evaluate(() => { window.drawn = []; goPage('societes'); return window.drawn.length; });
  assert.equal(socDrawings, 0);
  await page.waitForFunction(() => window.drawn.includes('soc'));

  // an unknown key changes nothing; pages without drawing keep their content
  await page.evaluate(() => goPage('nulle-part'));
  assert.deepEqual(await page.$$eval('.page.active', (els) => els.map((e) => e.id)), ['page-societes']);
  await page.evaluate(() => { document.querySelector('#page-recherche .page-body').textContent = 'état conservé'; goPage('recherche'); });
  await settled(page);
  assert.equal(await page.textContent('#page-recherche .page-body'), 'état conservé');
}));

test('the collapsed sidebar is remembered across restarts', () => withApp({}, async (page) => {
  await page.click('#collapse-btn');
  assert.equal(await page.evaluate(() => localStorage.getItem('lx-sb-collapsed')), '1');
  const width = () => page.$eval('#sidebar', (e) => e.getBoundingClientRect().width);
  await page.waitForFunction(() => document.getElementById('sidebar').getBoundingClientRect().width === 62);
  await page.reload();
  assert.equal(await page.evaluate(() => document.body.classList.contains('sb-collapsed')), true);
  await page.waitForFunction(() => document.getElementById('sidebar').getBoundingClientRect().width === 62);
  assert.equal(await page.$eval('#main', (e) => getComputedStyle(e).marginLeft), '62px');
  await page.click('#collapse-btn');
  assert.equal(await page.evaluate(() => localStorage.getItem('lx-sb-collapsed')), '0');
  await page.waitForFunction(() => document.getElementById('sidebar').getBoundingClientRect().width === 240);
  assert.equal(await width(), 240);
}));

test('on a narrow window the menu button opens the sidebar and choosing a page closes it', () => withApp({ viewport: { width: 700, height: 900 } }, async (page) => {
  const sidebarRight = () => page.$eval('#sidebar', (e) => e.getBoundingClientRect().right);
  assert.equal(await page.isVisible('#mobile-menu-btn'), true);
  assert.equal(await page.isVisible('#collapse-btn'), false);
  assert.ok(await sidebarRight() <= 0);
  await page.click('#mobile-menu-btn');
  await page.waitForFunction(() => document.getElementById('sidebar').getBoundingClientRect().left === 0);
  assert.equal(await page.$eval('body', (b) => getComputedStyle(b).overflow), 'hidden');
  await page.click('.nav-item[data-page="contrats"]');
  await page.waitForFunction(() => document.getElementById('sidebar').getBoundingClientRect().right <= 0);
  assert.equal(await page.$eval('.page.active', (e) => e.id), 'page-contrats');
  // the dimming layer closes it, and so does widening the window
  await page.click('#mobile-menu-btn');
  await page.waitForFunction(() => document.body.classList.contains('sb-open'));
  await page.mouse.click(650, 450);
  assert.equal(await page.evaluate(() => document.body.classList.contains('sb-open')), false);
  await page.click('#mobile-menu-btn');
  await page.setViewportSize({ width: 1200, height: 900 });
  await page.waitForFunction(() => !document.body.classList.contains('sb-open'));
  // the margin slides in; wait for it to settle rather than read it mid-way
  await page.waitForFunction(() => getComputedStyle(document.getElementById('main')).marginLeft === '240px');
}));

const token = (page, name, el = 'body') => page.$eval(el, (e, n) => getComputedStyle(e).getPropertyValue(n).trim(), name);

test('a fresh start shows the navy palette with the gold accent', () => withApp({}, async (page) => {
  await page.waitForFunction(() => document.readyState === 'complete');
  assert.equal((await token(page, '--navy')).toUpperCase(), '#08111F');
  assert.equal(await token(page, '--gold'), 'hsl(43, 55%, 54%)');
  assert.equal(await page.evaluate(() => localStorage.getItem('lx-hue')), '43');
  assert.equal(await page.$$eval('#theme-btn .ic-moon', (e) => e.length), 1);
}));

test('saved look: anthracite palette, light theme with its own accent, theme button leaves the saved theme alone', () => withApp({ storage: { 'lx-theme': 'light', 'lx-palette': 'grey', 'lx-hue': '230' } }, async (page) => {
  await page.waitForFunction(() => document.body.classList.contains('light'));
  assert.equal(await page.$$eval('#theme-btn .ic-sun', (e) => e.length), 1);
  assert.equal(await token(page, '--navy', 'html'), '#1a1a1a');
  assert.equal(await token(page, '--gold', 'html'), 'hsl(230, 55%, 54%)');
  assert.equal(await token(page, '--gold'), '#886919');
  await page.evaluate(() => applyHue(160));
  assert.equal(await token(page, '--gold'), '#886919');
  await page.click('#theme-btn');
  assert.equal(await page.evaluate(() => document.body.classList.contains('light')), false);
  assert.equal(await page.$$eval('#theme-btn .ic-moon', (e) => e.length), 1);
  assert.equal(await token(page, '--gold'), 'hsl(160, 55%, 54%)');
  assert.equal(await page.evaluate(() => localStorage.getItem('lx-theme')), 'light');
}));

// The ways to find things: the search page, the command palette and the
// shortcuts, the relationship graph, the 360 view, and the text of attached PDFs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { storedRecords, withProfile } from '../testing/seed.mjs';
import { findProfile } from '../testing/record-sets/find-profile.mjs';
import { makeTextPdf } from '../search/pdf/pdf-files.fixture.mjs';
import { buildGraphModel } from '../analysis/graph/graph-model.js';
import { relaxLayout } from '../analysis/graph/graph-layout.js';
import { groupRecords } from '../analysis/graph/group.fixture.mjs';

const NAME = 'Cabinet Béranger';
const activePage = (page) => page.evaluate(() => document.querySelector('.page.active')?.id);
const texts = (page, selector) => page.$$eval(selector, (els) => els.map((e) => e.textContent));

test('search page: ranked sections, keyboard, bad queries, record text as text', async () => {
  const db = findProfile();
  db.soc.push({ ref: 'SOC-6', nom: '<img src=x onerror="window.__pwned=1"> Acmé', forme: 'SAS', pays: 'France', stat: 'Active', tags: [] });
  await withProfile({ name: NAME, db }, async (page) => {
    await page.keyboard.press('f');
    await page.waitForFunction(() => document.activeElement?.id === 'search-global');
    assert.equal(await activePage(page), 'page-recherche');
    await page.keyboard.type('a');
    assert.match(await page.textContent('#search-out'), /Saisissez au moins 2 caractères…/);
    await page.keyboard.type('cme sas');
    assert.deepEqual(await texts(page, '.sr-head > span:first-of-type'), ['Contrats', 'Litiges', 'Sociétés', 'Consultations']);
    assert.match(await page.textContent('.sr-summary'), /^\d+ résultats pour « acme sas »/);
    assert.deepEqual(await texts(page, '.sr-count'), ['8', '8', '1', '3']);
    await page.fill('#search-global', 'stratégique'); // the tag of 12 contracts: 8 rows and the line for 4 more
    assert.equal(await page.$$eval('.sr-section .sr-row', (rows) => rows.length), 8);
    assert.equal(await page.textContent('.sr-more'), '+4 autres résultats — affinez votre recherche');
    await page.fill('#search-global', 'acme sas');
    // Only the Sociétés filter: ACME SAS alone
    await page.click('.sr-filter[data-filter="soc"]');
    assert.deepEqual(await texts(page, '.sr-title'), ['ACME SAS']);
    await page.focus('#search-global');
    // Down three times over one result stays on it; Enter opens the 360 view on that company
    for (let n = 0; n < 3; n++) await page.keyboard.press('ArrowDown');
    assert.equal(await page.$$eval('.sr-row.focused', (rows) => rows.length), 1);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('v360-sel')?.selectedOptions[0]?.textContent === 'ACME SAS');
    assert.equal(await activePage(page), 'page-vue360');

    await page.click('.nav-item[data-page="recherche"]');
    await page.click('.sr-filter[data-filter="all"]');
    for (const bad of ['.*([', '     ', 'x'.repeat(10000), 'onerror']) {
      await page.fill('#search-global', bad);
    }
    assert.equal(await page.$$eval('#search-out img', (imgs) => imgs.length), 0);
    assert.match(await page.textContent('#search-out'), /<img src=x onerror="window.__pwned=1"> Acmé/);
    assert.equal(await page.evaluate(() => window.__pwned), undefined);
    await page.keyboard.press('Escape');
    assert.equal(await page.inputValue('#search-global'), '');

    // a company renamed in its dialog is found by its new name
    await page.evaluate(() => editSoc(0));
    await page.fill('#s-nom', 'Zéphyrine Holding');
    await page.click('#btn-soc-save');
    await page.click('.nav-item[data-page="recherche"]');
    await page.fill('#search-global', 'zéphyrine');
    assert.deepEqual(await texts(page, '.sr-title'), ['Zéphyrine Holding']);
  });
});

test('palette and shortcuts: pages and records, Enter opens, keys never fire while typing', async () => {
  await withProfile({ name: NAME, db: findProfile() }, async (page) => {
    await page.keyboard.press('Control+k');
    await page.waitForSelector('#cmd-overlay.open');
    assert.deepEqual(await texts(page, '.cmd-title'), ['Dashboard', 'Societes', 'Contrats', 'Litiges', 'Calendrier', 'Apparence',
      'Prescription', 'Prévisionnel', 'Relations (Graphe)', 'Statistiques', 'Kanban', 'Vue 360']);
    await page.keyboard.type('vice caché');
    assert.deepEqual((await texts(page, '.cmd-title')).slice(0, 2), ['LIT-0004 — Vice caché sur ligne d\'embouteillage', 'LIT-0010 — Vice caché sur ligne d\'embouteillage (10)']);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('tl-title')?.textContent === 'Timeline — LIT-0010');
    assert.equal(await page.isVisible('#cmd-overlay'), false);

    // ? opens the palette with the help above; Escape closes the help, then the palette
    await page.keyboard.press('Shift+?');
    await page.waitForSelector('#kb-help-overlay.open');
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible('#kb-help-overlay'), false);
    assert.equal(await page.isVisible('#cmd-overlay'), true);
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible('#cmd-overlay'), false);

    await page.keyboard.press('4');
    await page.waitForSelector('#list-lit tr:not(.sk-row)');
    await page.keyboard.press('n');
    await page.waitForSelector('#m-lit.open');
    await page.keyboard.type('Nouvel objet 1d');
    assert.equal(await activePage(page), 'page-litiges'); // typed letters stayed in the field
    await page.click('#btn-lit-cancel');
    await page.keyboard.press('d');
    assert.equal(await activePage(page), 'page-dashboard');
    await page.keyboard.press('N');
    await page.waitForSelector('#m-ctr.open');
    assert.equal(await activePage(page), 'page-contrats');
    assert.equal(await page.getAttribute('.nav-item.active', 'data-page'), 'contrats');
  });
});

test('graph: counts, search and filter, zoom limits, reset, double-click details', async () => {
  await withProfile({ name: NAME, db: findProfile() }, async (page) => {
    await page.click('.nav-item[data-page="graphe"]');
    await page.waitForSelector('#graph-svg .graph-node');
    assert.equal(await page.textContent('#graph-stats'), '47 nœuds · 34 liens');
    await page.fill('#graph-search', 'acme');
    const looks = () => page.$$eval('.graph-node', (nodes) => nodes.map((n) => `${n.dataset.id}:${n.style.opacity}`));
    const lit = (await looks()).filter((l) => l.endsWith(':1')).map((l) => l.split(':')[0]);
    assert.deepEqual(lit, ['s3']);
    await page.selectOption('#graph-filter-type', 'ctr');
    assert.equal((await looks()).filter((l) => l.endsWith(':1')).length, 18);
    const box = await page.locator('#graph-wrap').boundingBox();
    await page.mouse.move(box.x + 40, box.y + 40);
    for (let n = 0; n < 12; n++) await page.mouse.wheel(0, 100);
    assert.equal(await page.textContent('#graph-zoom-lbl'), '20%');
    await page.click('#graph-reset-zoom');
    assert.equal(await page.textContent('#graph-zoom-lbl'), '100%');
    assert.equal(await page.inputValue('#graph-search'), '');
    assert.deepEqual([...new Set((await looks()).map((l) => l.split(':')[1]))], ['1']);
    // hover: the glow under the dot and the tooltip, both gone once the pointer leaves
    const circles = () => page.$$eval('.graph-node[data-id="s3"] circle', (dots) => dots.map((d) => Number(d.getAttribute('r'))));
    await page.hover('.graph-node[data-id="s3"] circle:last-of-type');
    assert.deepEqual(await circles(), [28, 25]);
    assert.match(await page.textContent('#gtt-title'), /ACME SAS/);
    await page.mouse.move(box.x + 2, box.y + 2);
    assert.deepEqual(await circles(), [22]);
    assert.equal(await page.isHidden('#graph-tooltip'), true);
    await page.dblclick('.graph-node[data-id="s3"] circle:last-of-type');
    await page.waitForSelector('#detail-modal');
    assert.match(await page.textContent('#detail-modal .modal-title'), /ACME SAS/);
  });
});

test('graph of a large group: drawn at once where the model places the nodes, then moved to the layout, a node dragged meanwhile kept', async () => {
  const db = groupRecords({ companies: 400, contracts: 400, disputes: 200 });
  await withProfile({ name: NAME, db }, async (page) => {
    await page.click('.nav-item[data-page="graphe"]');
    await page.waitForSelector('#graph-svg .graph-node');
    // A new drawing, and c0 dragged by (30, 20) before the layout's first slice (it waits for the frame).
    const first = await page.evaluate(() => {
      window.buildGraph();
      const wrap = document.getElementById('graph-wrap');
      const dot = (id) => document.querySelector(`.graph-node[data-id="${id}"] circle:last-of-type`);
      const dots = () => [...document.querySelectorAll('.graph-node circle:last-of-type')]
        .map((d) => [d.parentNode.dataset.id, Number(d.getAttribute('cx')), Number(d.getAttribute('cy'))]);
      const drawn = { busy: wrap.getAttribute('aria-busy'), size: [wrap.clientWidth, wrap.clientHeight], dots: dots() };
      const box = dot('c0').getBoundingClientRect();
      const [x, y] = [box.left + box.width / 2, box.top + box.height / 2];
      dot('c0').dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0, clientX: x, clientY: y }));
      wrap.dispatchEvent(new MouseEvent('mousemove', { bubbles: true, clientX: x + 30, clientY: y + 20 }));
      wrap.dispatchEvent(new MouseEvent('mouseup', { bubbles: true, clientX: x + 30, clientY: y + 20 }));
      return { ...drawn, c0: dots().find(([id]) => id === 'c0').slice(1) };
    });
    assert.equal(first.busy, 'true');
    const [width, height] = first.size;
    const { nodes, edges } = buildGraphModel(db, width, height);
    // Chromium's cosine and node's may differ in the last bit: a hundredth of a pixel apart is the same place.
    const astray = nodes.filter((n, i) => first.dots[i][0] !== n.id || Math.hypot(first.dots[i][1] - n.x, first.dots[i][2] - n.y) > 0.01);
    assert.deepEqual(astray, []);
    const c0 = first.dots.find(([id]) => id === 'c0');
    assert.deepEqual(first.c0, [c0[1] + 30, c0[2] + 20]);

    await page.waitForFunction(() => !document.getElementById('graph-wrap').hasAttribute('aria-busy'));
    // The layout from the very places drawn first: its own arithmetic is the same to the bit in both engines.
    nodes.forEach((n, i) => Object.assign(n, { x: first.dots[i][1], y: first.dots[i][2] }));
    relaxLayout(nodes, edges, width, height);
    const settled = await page.$$eval('.graph-node circle:last-of-type', (dots) => dots.map((d) => [d.parentNode.dataset.id, Number(d.getAttribute('cx')), Number(d.getAttribute('cy'))]));
    assert.deepEqual(settled, nodes.map((n) => (n.id === 'c0' ? ['c0', ...first.c0] : [n.id, n.x, n.y])));
    assert.equal(settled.filter(([id, x, y], i) => x === first.dots[i][1] && y === first.dots[i][2]).length, 0); // every node moved
  });
});

test('360 view from the company row popover: figures and lists', async () => {
  await withProfile({ name: NAME, db: findProfile() }, async (page) => {
    await page.click('.nav-item[data-page="societes"]');
    await page.click('#list-soc tr[data-i="3"] td:first-child');
    await page.click('.fm-pop-foot button:has-text("Vue 360°")');
    await page.waitForFunction(() => document.getElementById('v360-sel')?.selectedOptions[0]?.textContent === 'ACME SAS');
    assert.deepEqual(await texts(page, '.v360-fig-lbl'), ['Contrats', 'Litiges', 'Consultations', 'Risque total']);
    assert.deepEqual(await texts(page, '.v360-sec-title'), ['Contrats (3)', 'Litiges (8)', 'Consultations (3)']);
    await page.selectOption('#v360-sel', '');
    assert.equal(await page.textContent('#v360-content'), 'Selectionnez une societe.');
  });
});

test('attached PDFs: indexed in the background, found by their text, opened; a scan is listed "sans texte"', async () => {
  const db = findProfile();
  const item = (id, name, pages) => ({ id, name, size: 1, date: '2026-03-01', data: `data:application/pdf;base64,${makeTextPdf(pages).toString('base64')}` });
  db.lit[1].attachments = [item('pj-1', 'Assignation en référé.pdf', [['Le demandeur invoque la clause de hardship'], ['prévue à l\'article 14.2 du contrat']])];
  db.lit[2].events = [{ date: '2026-01-10', type: 'Expertise', desc: 'Rapport', attachments: [item('pj-2', 'Rapport d\'expertise.pdf', [['Défaut d\'étanchéité constaté sur la cuve n° 3']]), item('pj-3', 'Scan signé.pdf', [[]])] }];
  await withProfile({ name: NAME, db }, async (page) => {
    await page.keyboard.press('Control+k');
    await page.waitForFunction(() => {
      const input = document.getElementById('cmd-input');
      input.value = 'étanchéité';
      input.dispatchEvent(new Event('input'));
      return document.querySelector('.cmd-pdf .cmd-title')?.textContent === 'Rapport d\'expertise.pdf';
    }, null, { timeout: 120000, polling: 500 });
    assert.match(await page.textContent('.cmd-pdf .cmd-sub'), /^LIT-0003 · p\. 1 · Défaut d'étanchéité constaté/);
    await page.keyboard.press('Escape');

    await page.keyboard.press('f');
    await page.waitForFunction(() => document.activeElement?.id === 'search-global');
    await page.keyboard.type('hardship');
    assert.deepEqual(await texts(page, '.sr-pdf .sr-title'), ['Assignation en référé.pdf']);
    assert.match(await page.textContent('.sr-pdf .sr-sub'), /^LIT-0002 — /);
    assert.equal(await page.textContent('.sr-pdf .sr-snippet'), 'Le demandeur invoque la clause de hardship');
    assert.match(await page.textContent('.sr-textless'), /Scan signé\.pdf \(LIT-0003\) — sans texte/);
    const [popup] = await Promise.all([page.waitForEvent('popup'), page.click('.sr-pdf')]);
    assert.match(popup.url(), /^blob:/);
    // The text lives in the large store only: the saved records are unchanged
    const saved = JSON.stringify(await storedRecords(page));
    assert.equal(saved.includes('hardship'), false);
  });
});

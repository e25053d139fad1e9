// Every visible text of every page reaches its contrast ratio against what lies behind
// it (4.5 to 1, 3 to 1 for large text), in the three looks a user can choose.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from '../testing/harness.mjs';
import { profileStorage, profileReady } from '../testing/seed.mjs';
import { realisticDb } from '../testing/record-sets/realistic-records.mjs';
import { backdrop, contrastRatio, readColor, requiredRatio } from '../testing/contrast.mjs';

const LOOKS = {
  navy: { 'lx-palette': 'blue', 'lx-theme': 'dark' },
  anthracite: { 'lx-palette': 'grey', 'lx-theme': 'dark' },
  light: { 'lx-palette': 'blue', 'lx-theme': 'light' },
};
const PAGES = ['dashboard', 'societes', 'contrats', 'litiges', 'fiche', 'consultations', 'kanban', 'calendrier',
  'previsionnel', 'prescription', 'stats', 'graphe', 'vue360', 'recherche', 'ai', 'donnees', 'journal', 'settings'];
const NAME = 'Hélène Dubois-Léger';

// In the page: draws `key` at once, ends the entrance animations, and reads, for each element
// holding text of its own, its text colour, its opacity and the backgrounds behind it.
function readTexts(key) {
  if (key === 'fiche') openTimeline(2);
  else if (currentPageKey() !== key) {
    goPage(key);
    drawPage(key);
  }
  for (const a of document.getAnimations()) a.finish();
  const rootStyle = getComputedStyle(document.documentElement);
  const canvas = rootStyle.backgroundColor !== 'rgba(0, 0, 0, 0)' ? rootStyle.backgroundColor
    : (rootStyle.colorScheme.includes('dark') ? 'rgb(18, 18, 18)' : 'rgb(255, 255, 255)');
  const out = [];
  // background layers behind `el`, from it outwards, up to the first opaque one; null past an image
  const behind = (el) => {
    const layers = [];
    for (let at = el; at && at !== document.documentElement; at = at.parentElement) {
      const s = getComputedStyle(at);
      if (s.backgroundImage !== 'none') return null;
      layers.push(s.backgroundColor);
      if (/^rgb\(/.test(s.backgroundColor)) break;
    }
    return layers;
  };
  // the graph's links are lines, not text: 3 to 1 against each colour of the graph's ground
  const link = document.querySelector('#page-graphe.active svg line');
  if (link) {
    const ground = link.closest('.graph-wrap');
    for (const stop of getComputedStyle(ground).backgroundImage.match(/(rgba?|color)\([^()]*\)/g) ?? []) {
      out.push({ what: `graph link on ${stop}`, color: getComputedStyle(link).stroke, opacity: 1, layers: [stop, ...behind(ground.parentElement)], canvas, need: 3 });
    }
  }
  for (const el of document.body.querySelectorAll('*')) {
    if (el.closest('svg, select, option, script, style, .sr-only')) continue;
    const own = [...el.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.textContent).join('').trim();
    if (!own || el.getClientRects().length === 0) continue;
    const style = getComputedStyle(el);
    if (style.visibility !== 'visible') continue;
    let opacity = 1;
    for (let at = el; at && at !== document.documentElement; at = at.parentElement) opacity *= Number(getComputedStyle(at).opacity);
    const layers = behind(el);
    if (opacity === 0 || !layers) continue;
    out.push({
      what: `${el.tagName.toLowerCase()}${el.id ? `#${el.id}` : ''}${el.classList.length ? `.${[...el.classList].join('.')}` : ''} «${own.slice(0, 30)}»`,
      color: style.color, opacity, layers, canvas,
      size: parseFloat(style.fontSize), weight: style.fontWeight,
    });
  }
  return out;
}

function failures(texts) {
  const seen = new Map();
  for (const t of texts) {
    const behind = backdrop(t.layers.map(readColor), readColor(t.canvas));
    const fg = readColor(t.color);
    const ratio = contrastRatio(backdrop([{ ...fg, alpha: fg.alpha * t.opacity }], behind), behind);
    const need = t.need ?? requiredRatio(t.size, t.weight);
    if (ratio < need && !seen.has(t.what)) seen.set(t.what, `${t.what} ${ratio.toFixed(2)} < ${need}`);
  }
  return [...seen.values()];
}

for (const [look, storage] of Object.entries(LOOKS)) {
  test(`${look} look: every text of every page stands out from its background`, async () => {
    const { db, cnt } = realisticDb({ soc: 12, ctr: 40, lit: 48, today: '2026-03-10' });
    const app = await openApp({ now: '2026-03-10T09:30:00', storage: { ...profileStorage({ name: NAME, db, cnt }), ...storage } });
    try {
      await profileReady(app.page, NAME);
      const found = [];
      for (const key of PAGES) {
        if (key === 'graphe') {
          // its links are laid out a moment after the page draws
          await app.page.evaluate(() => goPage('graphe'));
          await app.page.waitForSelector('#page-graphe.active svg line');
        }
        for (const f of failures(await app.page.evaluate(readTexts, key))) found.push(`${key}: ${f}`);
      }
      assert.equal(found.length, 0, `too faint:\n${found.join('\n')}`);
    } finally {
      await app.close();
    }
  });
}

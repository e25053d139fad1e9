// The real document opened in headless Chromium for page benchmarks, with a
// handle on its records (window.__bench) and 10,000 realistic disputes built
// in the page: events, history and attachment items (their bytes stored apart, as saved) included.
import { openApp } from '../ui/testing/harness.mjs';
import { benchDocument } from './bench-document.mjs';

// A handle on the records for filling them in place.
const HANDLE = "import { DB } from './records/index.js'; import { warmSearch } from './registers/search-index.js'; import { drawPage } from './frame/drawers.js'; window.__bench = { lits: () => DB.lit, ctrs: () => DB.ctr, warmSearch, drawPage };";
export const COUNT = 10000;

// Runs in the page: 10,000 disputes built there (a few hundred MB would not cross the wire quickly).
export function fillDisputes(count) {
  const WORDS = ['assignation', 'audience', 'jugement', 'appel', 'expertise', 'transaction', 'fournisseur', 'contrat',
    'résiliation', 'préjudice', 'société', 'tribunal', 'commerce', 'Paris', 'Lyon', 'créance', 'pénalités', 'retard',
    'livraison', 'conformité', 'garantie', 'vice', 'caché', 'salarié', 'licenciement'];
  let seed = 42;
  const random = () => ((seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0) / 4294967296);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const words = (n) => Array.from({ length: n }, () => pick(WORDS)).join(' ');
  // Attachment items as the records hold them once saved: the bytes live in the attachment store.
  const attachment = (n) => ({ id: `pj-${1736500000000 + n}-${n.toString(36).padStart(6, '0')}`, name: `piece-${n}.pdf`, size: 3000, date: '2025-01-10' });
  const lits = window.__bench.lits();
  for (let i = 0; i < count; i += 1) {
    lits.push({
      ref: `LIT-${String(i + 1).padStart(4, '0')}`, obj: words(4), adv: `Société ${pick(WORDS)}`,
      jur: `Tribunal de commerce de ${pick(['Paris', 'Lyon', 'Nanterre'])}`, rg: `RG ${20000 + i}`,
      risque: String(Math.floor(random() * 200000)), honoraires: '', niv: pick(['Faible', 'Modere', 'Eleve', 'Critique']),
      date: `2024-0${1 + (i % 9)}-1${i % 9}`, date_dec: '', type_presc: '', stat: pick(['Actif', 'En appel', 'Clôturé – gagné']),
      ctr: '', avocat: 'Me Durand, cabinet Lefort', avocat_contact: 'durand@lefort.fr', aud: i % 5 ? '' : '2026-04-02',
      notes: words(25), tags: ['urgent', `client ${i % 7}`],
      events: Array.from({ length: 8 }, (_, k) => ({ date: `2024-05-0${1 + k}`, type: pick(['Audience', 'Jugement', 'Assignation']),
        desc: words(12), docs: [{ nom: 'Conclusions', url: '' }], attachments: k < 2 ? [attachment(i * 10 + k)] : [] })),
      hist: Array.from({ length: 30 }, (_, k) => ({ date: `12/03/2025 10:${String(k).padStart(2, '0')}`, txt: 'Fiche consultee', type: 'info' })),
      attachments: [attachment(i * 10 + 9)],
    });
  }
  window.__bench.warmSearch(lits);
}


/**
 * Resolves once the start-up profile is loaded: records pushed before that would go
 * into the placeholder database the load replaces.
 */
// The sidebar shows the profile's initials (a "?" before) once its records are in memory.
export const profileLoaded = (page) => page.waitForFunction(() => window._pfActive && document.getElementById('sbp-av')?.textContent !== '?');

/**
 * Opens the document with a bench handle (`entry`, module text run from ui/; the
 * disputes handle by default) at the clock `now` (null: the real one), after
 * `prepare(page)` if given (a stand-in host); resolves { app, page } once a profile is loaded.
 */
export async function openBenchApp(name, { entry = HANDLE, now = null, prepare } = {}) {
  const app = await openApp({ now, prepare });
  const url = new URL(`bench-${name}.html`, app.url).href;
  const html = await benchDocument(entry);
  await app.page.route(url, (route) => route.fulfill({ contentType: 'text/html; charset=utf-8', body: html }));
  await app.page.goto(url);
  await profileLoaded(app.page);
  return { app, page: app.page };
}

/**
 * Runs in the page: types `text` into the search box `id`, timed from the input
 * event to the frame after it; `count` names the rows drawn so far (more come on scrolling).
 */
export function keystroke({ id, text, count }) {
  const box = document.getElementById(id);
  return new Promise((resolve) => {
    const start = performance.now();
    box.value = text;
    box.dispatchEvent(new Event('input', { bubbles: true }));
    const handled = performance.now() - start;
    requestAnimationFrame(() => setTimeout(() => resolve({
      handled, painted: performance.now() - start, rows: count ? document.querySelectorAll(count).length : undefined,
    }), 0));
  });
}

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The page router: shows one page container and asks its page to draw.
import { pageByKey } from './pages.js';
import { drawPage, drawerPending, drawerReady, runDrawer } from './drawers.js';
import { skeletonTable } from './tables.js';
import { fill } from './dom.js';
import { pageNotice } from './layout.js';

const SWITCH_DELAY_MS = 110;
const DRAW_DELAY_MS = 80;

/** Key of the page on display ('' before any page is active). */
export function currentPageKey() {
  return document.querySelector('.page.active')?.id.replace(/^page-/, '') ?? '';
}

/** Marks the navigation entry of `key` active, and no other. */
export function markNav(key) {
  for (const item of document.querySelectorAll('.nav-item')) item.classList.toggle('active', item.dataset.page === key);
}

/** Makes `page-<key>` the only active page, without touching the navigation. */
export function activatePage(key) {
  const target = document.getElementById(`page-${key}`);
  if (!target) return null;
  for (const page of document.querySelectorAll('.page')) {
    page.classList.remove('active');
    page.style.opacity = '';
    page.style.transform = '';
  }
  target.classList.add('active');
  return target;
}

/**
 * Lays a hidden page out once, out of sight, so that its first showing finds its
 * styles already resolved and its fonts loaded.
 */
export function layOutHidden(key) {
  const page = document.getElementById(`page-${key}`);
  if (!page || page.classList.contains('active')) return;
  page.classList.add('laid-out-hidden');
  void page.offsetHeight;
  page.classList.remove('laid-out-hidden');
}

/**
 * Fetches the module of a page shown for the first time, saying so in the page meanwhile.
 * Null when the page's drawing is already there.
 */
function loadPageModule(page) {
  if (!drawerPending(page?.draw)) return null;
  const body = document.querySelector(`#page-${page.key} .page-body`);
  if (body) fill(body, pageNotice(page, 'Chargement de la page…'));
  return drawerReady(page.draw).catch((err) => {
    console.error(`[LX] ${page.draw}`, err);
    if (body) fill(body, pageNotice(page, `La page « ${page.label} » n'a pas pu être chargée. Relancez Lexivo pour la retrouver.`));
    throw err;
  });
}

export function goPage(key) {
  if (!document.getElementById(`page-${key}`)) return;
  const previous = currentPageKey();
  activatePage(key);
  markNav(key);
  const page = pageByKey(key);
  const loading = loadPageModule(page);
  if (page?.list) skeletonTable(page.list.body, page.list.cols.length);
  // what must be current from the first frame, before the delayed drawing
  if (page?.shown && !loading) runDrawer(page.shown);

  const drawLater = () => setTimeout(() => drawPage(key), DRAW_DELAY_MS);
  const draw = () => {
    window.scrollTo(0, 0);
    if (!page?.draw) return;
    if (!loading) drawLater();
    // drawn once its module has come, if the page is still the one on display
    else {
      loading.then(() => {
        if (currentPageKey() !== key) return;
        if (page.shown) runDrawer(page.shown);
        drawLater();
      }, () => {});
    }
  };
  if (previous && previous !== key) setTimeout(draw, SWITCH_DELAY_MS);
  else draw();
}

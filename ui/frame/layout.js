// Builds the frame: menu button, sidebar, one container per page, toast and
// credit line. Overlays owned by other parts are added by those parts.
import { h } from './dom.js';
import { icon } from './icons.js';
import { NAV_SECTIONS, PAGES } from './pages.js';
import { foldParts } from './narrow-columns.js';

function logoBlock() {
  return h('div', { class: 'sb-logo' },
    h('div', { class: 'sb-logo-mark' }, icon('columns', 20)),
    h('div', { class: 'sb-logo-text' }, h('h1', {}, 'LX'), h('span', {}, 'Lexivo')),
    h('div', { class: 'sb-logo-btns' },
      h('button', { type: 'button', id: 'theme-btn', class: 'sb-icon-btn', title: 'Changer le thème', 'aria-label': 'Changer le thème' }, icon('moon', 15)),
      h('button', { type: 'button', id: 'collapse-btn', class: 'sb-icon-btn', title: 'Réduire', 'aria-label': 'Réduire' }, icon('chevronLeft', 15))));
}

function navigation() {
  const items = [];
  NAV_SECTIONS.forEach((section, n) => {
    if (n > 0) items.push(h('div', { class: 'nav-divider' }));
    items.push(h('div', { class: 'nav-section' }, section));
    for (const page of PAGES.filter((p) => p.section === section)) {
      items.push(h('button', { type: 'button', class: 'nav-item', title: page.label, dataset: { page: page.key } },
        icon(page.icon), h('span', { class: 'nav-label' }, page.label)));
    }
  });
  return h('nav', { id: 'nav', 'aria-label': 'Navigation' }, items);
}

function profileBlock() {
  return h('button', { type: 'button', id: 'sb-pf-btn', title: 'Changer de profil (clic droit = modifier)' },
    h('div', { id: 'sbp-av', class: 'sbp-av' }, '?'),
    h('div', { class: 'sbp-txt' }, h('span', { id: 'sbp-name', class: 'sbp-name' }, 'Profil'), h('span', { class: 'sbp-switch' }, 'Changer ▾')));
}

function listTable(page) {
  const wrapId = `${page.list.body.replace('list-', '')}-tbl-wrap`;
  const fold = foldParts(page.list, wrapId);
  return h('div', { id: wrapId, class: `tbl-wrap${fold ? ' tbl-folding' : ''}` },
    fold?.style,
    h('table', { class: 'tbl tbl-resizable' },
      fold?.notice,
      h('thead', {}, h('tr', {}, page.list.cols.map((col) => h('th', {}, col)))),
      h('tbody', { id: page.list.body })));
}

function pageContainer(page) {
  return h('section', { id: `page-${page.key}`, class: page.key === 'dashboard' ? 'page active' : 'page' },
    h('div', { class: 'ph' },
      h('div', { class: 'ph-text' }, h('h2', { class: 'ph-title' }, page.title), h('p', { class: 'ph-sub' }, page.sub)),
      h('div', { class: 'ph-actions' })),
    h('div', { class: 'page-body' }, page.list ? listTable(page) : pagePending(page)));
}

/** The placeholder of a page whose content is not there yet, saying why in `text`. */
export function pageNotice(page, text) {
  return h('div', { class: 'page-soon' }, icon(page.icon ?? 'timeline', 28),
    h('strong', {}, page.title.replace(/ — $/, '')), h('span', {}, text));
}

function pagePending(page) {
  return pageNotice(page, 'Cette page sera disponible dans une prochaine version.');
}

/** Puts the frame in front of the document's scripts and marks the dashboard active. */
export function buildFrame() {
  const frame = [
    h('button', { type: 'button', id: 'mobile-menu-btn', title: 'Ouvrir le menu', 'aria-label': 'Ouvrir le menu' }, icon('menu', 20)),
    h('div', { id: 'sb-overlay' }),
    h('aside', { id: 'sidebar' }, logoBlock(), navigation(), profileBlock()),
    h('main', { id: 'main' }, PAGES.map(pageContainer)),
    h('div', { id: 'toast', role: 'status', 'aria-live': 'polite' }),
    h('div', { id: 'lx-credit', 'aria-hidden': 'true' }, 'Lexivo · Direction juridique'),
  ];
  document.body.prepend(...frame);
  document.querySelector('.nav-item[data-page="dashboard"]')?.classList.add('active');
}

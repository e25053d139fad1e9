// Sidebar behaviour: navigation clicks, collapse (saved), and the off-canvas
// sidebar of narrow windows with its menu button and dimming layer.
import { goPage } from './router.js';
import { readPreference, savePreference } from './preferences.js';

const NARROW = window.matchMedia('(max-width: 768px)');
const COLLAPSED_KEY = 'lx-sb-collapsed';

const isNarrow = () => NARROW.matches;

function setOpen(open) {
  document.body.classList.toggle('sb-open', open);
  document.body.classList.toggle('no-scroll', open);
  document.getElementById('mobile-menu-btn')?.setAttribute('aria-expanded', String(open));
}

export function wireNavigation() {
  document.getElementById('nav')?.addEventListener('click', (e) => {
    const item = e.target.closest('.nav-item');
    if (!item) return;
    for (const other of document.querySelectorAll('.nav-item')) other.classList.toggle('active', other === item);
    goPage(item.dataset.page);
    if (isNarrow()) setOpen(false);
  });
}

export function setCollapsed(collapsed) {
  document.body.classList.toggle('sb-collapsed', collapsed);
}

/** Applies the saved collapse state and wires the collapse button. */
export function wireCollapse() {
  setCollapsed(readPreference(COLLAPSED_KEY) === '1');
  document.getElementById('collapse-btn')?.addEventListener('click', () => {
    const collapsed = !document.body.classList.contains('sb-collapsed');
    setCollapsed(collapsed);
    savePreference(COLLAPSED_KEY, collapsed ? '1' : '0');
  });
}

export function wireNarrowSidebar() {
  document.getElementById('mobile-menu-btn')?.addEventListener('click', () => setOpen(!document.body.classList.contains('sb-open')));
  document.getElementById('sb-overlay')?.addEventListener('click', () => setOpen(false));
  NARROW.addEventListener('change', () => { if (!isNarrow()) setOpen(false); });
}

// The keyboard shortcuts: the table shown to the user (keyboard help, settings)
// and the routing of a key press to what it does, both free of the page.

/** The lines of the keyboard help: label, key and, for some, the page where the key acts. */
export const KEYBOARD_HELP = [
  { label: 'Aller au Dashboard', key: 'D' },
  { label: 'Aller aux Contrats', key: 'C' },
  { label: 'Aller aux Litiges', key: 'L' },
  { label: 'Aller au Kanban', key: 'K' },
  { label: 'Aller au Calendrier', key: 'A' },
  { label: 'Recherche globale', key: 'F' },
  { label: 'Nouveau contrat', key: 'N', where: 'sur la page Contrats' },
  { label: 'Nouveau litige', key: 'N', where: 'sur la page Litiges' },
  { label: 'Fermer popup / modal', key: 'Echap' },
  { label: 'Aide raccourcis', key: '?' },
];

/** Every shortcut and what it does (the settings page lists them). */
export const SHORTCUTS = [
  { key: 'Ctrl+K / ⌘+K', effect: 'Ouvrir la palette de commandes' },
  { key: 'Echap', effect: 'Fermer la palette, l\'aide ou la fenêtre ouverte' },
  { key: 'F', effect: 'Recherche globale' },
  { key: '1 à 9', effect: 'Dashboard, Sociétés, Contrats, Litiges, Consultations, Recherche, Calendrier, Statistiques, Kanban' },
  { key: 'D', effect: 'Dashboard' },
  { key: 'C', effect: 'Contrats' },
  { key: 'K', effect: 'Kanban' },
  { key: 'A', effect: 'Calendrier' },
  { key: 'S', effect: 'Statistiques' },
  { key: 'L', effect: 'Litiges et nouveau litige' },
  { key: 'N', effect: 'Nouveau (litige, société ou contrat selon la page)' },
  { key: '?', effect: 'Aide raccourcis' },
];

const DIGIT_PAGES = ['dashboard', 'societes', 'contrats', 'litiges', 'consultations', 'recherche', 'calendrier', 'stats', 'kanban'];
const PLAIN_LETTER_PAGES = { c: 'contrats', k: 'kanban', a: 'calendrier', s: 'stats' };

/**
 * What a key press does: null (nothing), or one of
 *   { act: 'palette' } · { act: 'escape' } · { act: 'help' } · { act: 'search' }
 *   { act: 'page', page } · { act: 'new', kind, page }
 * `event`: { key, ctrlKey, metaKey, altKey }; `where`: { locked, typing, page }.
 * `new` opens the new-record dialog of `kind`; with `page` it first shows that
 * page and opens the dialog once the page is drawn.
 */
export function routeKey(event, { locked = false, typing = false, page = '' } = {}) {
  if (locked) return null;
  const key = String(event.key ?? '');
  const lower = key.length === 1 ? key.toLowerCase() : key;
  const modified = Boolean(event.ctrlKey || event.metaKey || event.altKey);
  if (lower === 'k' && (event.ctrlKey || event.metaKey)) return { act: 'palette' };
  if (key === 'Escape') return { act: 'escape' };
  if (typing) return null;
  if (key === '?') return { act: 'help' };
  if (lower === 'f') return { act: 'search' };
  if (key >= '1' && key <= '9' && key.length === 1) return { act: 'page', page: DIGIT_PAGES[Number(key) - 1] };
  if (lower === 'd') return { act: 'page', page: 'dashboard' };
  if (lower === 'l') return { act: 'new', kind: 'lit', page: 'litiges' };
  if (lower === 'n') {
    if (page === 'litiges') return { act: 'new', kind: 'lit' };
    if (page === 'societes') return { act: 'new', kind: 'soc' };
    return { act: 'new', kind: 'ctr', page: 'contrats' };
  }
  if (!modified && PLAIN_LETTER_PAGES[lower]) return { act: 'page', page: PLAIN_LETTER_PAGES[lower] };
  return null;
}

// The keyboard shortcuts: the table shown to the user (keyboard help, settings)
// and the routing of a key press to what it does, both free of the page.

/**
 * Every shortcut: its key, what it does and, for some, the page where it acts.
 * The keyboard help lists those marked `help`, in this order; the settings page lists them all.
 */
export const SHORTCUTS = [
  { key: 'D', label: 'Aller au Dashboard', help: true },
  { key: 'C', label: 'Aller aux Contrats', help: true },
  { key: 'L', label: 'Aller aux Litiges', help: true },
  { key: 'K', label: 'Aller au Kanban', help: true },
  { key: 'A', label: 'Aller au Calendrier', help: true },
  { key: 'F', label: 'Recherche globale', help: true },
  { key: 'N', label: 'Nouveau contrat', where: 'sur la page Contrats', help: true },
  { key: 'N', label: 'Nouveau litige', where: 'sur la page Litiges', help: true },
  { key: 'Echap', label: 'Fermer popup / modal', help: true },
  { key: '?', label: 'Aide raccourcis', help: true },
  { key: 'Ctrl+K / ⌘+K', label: 'Palette de commandes' },
  { key: '1 à 9', label: 'Dashboard, Sociétés, Contrats, Litiges, Consultations, Recherche, Calendrier, Statistiques, Kanban' },
  { key: 'S', label: 'Aller aux Statistiques' },
  { key: 'N', label: 'Nouvelle société', where: 'sur la page Sociétés' },
];

export const KEYBOARD_HELP = SHORTCUTS.filter((s) => s.help);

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

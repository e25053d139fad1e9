// The document's key listener: routes each key press through the shortcut
// table. Escape here closes only the palette and the keyboard help; the other
// layers close themselves.
import { setupStep } from './boot.js';
import { currentPageKey, goPage } from './router.js';
import { runRecordOp } from './record-ops.js';
import { routeKey } from './shortcuts.js';
import { buildKeyboardHelp, closeKeyboardHelp, isKeyboardHelpOpen, toggleKeyboardHelp } from './keyboard-help.js';

const NEW_DIALOG_DELAY_MS = 120;
const LOCKING_LAYERS = ['pf-screen', 'pin-overlay', 'pf-modal'];
const TEXT_INPUTS = new Set(['text', 'search', 'email', 'url', 'tel', 'password', 'number', 'date', 'month', 'week', 'time', 'datetime-local', '']);

// The palette and the search field, lent by the search (search/search-keys.js).
const search = { buildPalette: () => {}, openCmd: () => {}, closeCmd: () => {}, isCmdOpen: () => false, focusSearch: () => {} };

/** Hands the keys the search's palette and search field. */
export function setSearchKeys(parts) {
  Object.assign(search, parts);
}

const isOpen = (id) => document.getElementById(id)?.classList.contains('open');

/** True while the user types: in a text field, a text area, a list box or editable text. */
export function isTyping(target) {
  if (!(target instanceof Element)) return false;
  if (target.isContentEditable || target.closest('textarea, select, [contenteditable=""], [contenteditable="true"]')) return true;
  return target instanceof HTMLInputElement && TEXT_INPUTS.has(target.type);
}

function closeOwnLayers() {
  if (isKeyboardHelpOpen()) closeKeyboardHelp();
  else if (search.isCmdOpen()) search.closeCmd();
  else return false;
  return true;
}

function perform(action) {
  switch (action.act) {
    case 'palette': search.openCmd(); break;
    case 'help':
      if (!search.isCmdOpen()) search.openCmd();
      toggleKeyboardHelp();
      break;
    case 'search': search.focusSearch(); break;
    case 'page': goPage(action.page); break;
    case 'new':
      if (action.page) {
        goPage(action.page);
        setTimeout(() => runRecordOp(action.kind, 'new'), NEW_DIALOG_DELAY_MS);
      } else {
        runRecordOp(action.kind, 'new');
      }
      break;
    default:
  }
}

// Seen first (capture), and kept from other listeners only when it closed one of ours.
function onOwnLayerKey(e) {
  if (LOCKING_LAYERS.some(isOpen)) return;
  let closed = false;
  if (e.key === '?' && isKeyboardHelpOpen()) {
    closeKeyboardHelp();
    closed = true;
  } else if (e.key === 'Escape') {
    closed = closeOwnLayers();
  }
  if (closed) {
    e.preventDefault();
    e.stopImmediatePropagation();
  }
}

function onKeyDown(e) {
  if (e.defaultPrevented || e.isComposing) return;
  const action = routeKey(e, {
    locked: LOCKING_LAYERS.some(isOpen),
    typing: isTyping(e.target),
    page: currentPageKey(),
  });
  if (!action || action.act === 'escape') return;
  // While the palette or the help is open, its own keys act, not the page's.
  if (search.isCmdOpen() && action.act !== 'palette' && action.act !== 'help') return;
  e.preventDefault();
  perform(action);
}

setupStep('overlays', 'command palette', () => {
  search.buildPalette();
  buildKeyboardHelp();
});
setupStep('keys', 'keyboard shortcuts', () => {
  document.addEventListener('keydown', onOwnLayerKey, true);
  document.addEventListener('keydown', onKeyDown);
});

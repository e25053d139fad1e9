// Open layers (dialogs, the detail dialog, popovers, viewers, any overlay that
// registers itself), newest last. Escape closes the topmost one; a layer takes
// the focus when it opens and gives it back where it was when it closes.

const FOCUSABLE = [
  '[autofocus]', 'input:not([type="hidden"]):not([disabled])', 'select:not([disabled])', 'textarea:not([disabled])',
  'button:not([disabled])', 'a[href]', '[tabindex]:not([tabindex="-1"])',
].join(',');

const stack = []; // { root, close, returnTo }

const visible = (node) => node.getClientRects().length > 0;

/** The first control of `root` that can take the focus (an autofocus one first), or null. */
export function firstFocusable(root) {
  const preferred = root.querySelector('[autofocus]');
  if (preferred && visible(preferred)) return preferred;
  return [...root.querySelectorAll(FOCUSABLE)].find(visible) ?? null;
}

// A layer its owner removed or hid without saying so is no longer on top.
function dropGoneLayers() {
  while (stack.length && !(stack.at(-1).root.isConnected && visible(stack.at(-1).root))) stack.pop();
}

function onKeyDown(e) {
  if (e.key !== 'Escape' || e.defaultPrevented) return;
  dropGoneLayers();
  if (!stack.length) return;
  e.preventDefault();
  const { root, close } = stack.at(-1);
  close();
  if (!(root.isConnected && visible(root))) layerClosed(root);
}

let listening = false;

/**
 * Registers `root` as the topmost layer; `close()` is what Escape runs and must end
 * with `layerClosed(root)`. The focus moves into the layer unless it is already
 * there (`focus: false` leaves it alone, for an opener that places it itself).
 */
export function layerOpened(root, close, { focus = true } = {}) {
  if (!root) return;
  if (!listening) {
    document.addEventListener('keydown', onKeyDown);
    listening = true;
  }
  const known = stack.findIndex((layer) => layer.root === root);
  const returnTo = known >= 0 ? stack[known].returnTo : document.activeElement;
  if (known >= 0) stack.splice(known, 1);
  stack.push({ root, close, returnTo });
  if (focus && !root.contains(document.activeElement)) (firstFocusable(root) ?? root).focus?.();
}

/**
 * Forgets the layer `root`. When the focus was inside it (or went nowhere), it goes
 * back to the element that had it before the layer opened, if that is still shown.
 */
export function layerClosed(root) {
  const at = stack.findIndex((layer) => layer.root === root);
  if (at < 0) return;
  const [{ returnTo }] = stack.splice(at, 1);
  const active = document.activeElement;
  const focusLost = !active || active === document.body || root.contains(active) || !active.isConnected;
  if (focusLost && returnTo?.isConnected && visible(returnTo)) returnTo.focus({ preventScroll: true });
}

/** True when `root` is an open layer. */
export const isLayerOpen = (root) => stack.some((layer) => layer.root === root);

/**
 * Lets a backdrop close its layer on a click on the backdrop itself, only when the
 * press began there too: a drag that starts in the box (selecting text) and ends
 * outside it closes nothing.
 */
export function closeOnBackdrop(backdrop, close) {
  let pressedOnBackdrop = false;
  backdrop.addEventListener('mousedown', (e) => { pressedOnBackdrop = e.target === backdrop; });
  backdrop.addEventListener('click', (e) => {
    const both = pressedOnBackdrop && e.target === backdrop;
    pressedOnBackdrop = false;
    if (both) close();
  });
}

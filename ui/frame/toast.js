// The toast: one message at a time, replaced by the next, hidden 3000 ms after
// its own start. Listeners (the activity journal) hear every message by its wording.
import { h, fill } from './dom.js';

const HIDE_AFTER_MS = 3000;
const listeners = [];
let hideTimer = null;

function area() {
  let el = document.getElementById('toast');
  if (!el) {
    el = h('div', { id: 'toast', role: 'status', 'aria-live': 'polite' });
    document.body.append(el);
  }
  return el;
}

/**
 * Shows `message` as text; `kind` is "ok" (default) or "err". An `icon`
 * (a Node, or a short text such as an emoji) is drawn before the message and
 * never becomes part of its wording.
 */
export function toast(message, kind = 'ok', icon = null) {
  const el = area();
  const tone = kind === 'err' ? 'err' : 'ok';
  fill(el, h('span', { class: 'toast-ic' }, icon), h('span', { class: 'toast-msg' }, String(message ?? '')));
  el.className = tone;
  void el.offsetWidth; // restart the fade when a message replaces another
  el.classList.add('show');
  clearTimeout(hideTimer);
  hideTimer = setTimeout(() => el.classList.remove('show'), HIDE_AFTER_MS);
  for (const listen of listeners) {
    try { listen(String(message ?? ''), tone); } catch (err) { console.error('[LX] toast listener', err); }
  }
}

/** Registers a function called with (message, kind) for every toast. */
export function onToast(listener) {
  listeners.push(listener);
}

// The keyboard help: a dimmed layer listing the shortcuts, above the palette.
import { h } from './dom.js';
import { KEYBOARD_HELP } from './shortcuts.js';

const el = () => document.getElementById('kb-help-overlay');

export const isKeyboardHelpOpen = () => Boolean(el()?.classList.contains('open'));

export function closeKeyboardHelp() {
  el()?.classList.remove('open');
}

export function toggleKeyboardHelp() {
  el()?.classList.toggle('open');
}

export function buildKeyboardHelp() {
  const close = h('button', { type: 'button', class: 'kb-close', title: 'Fermer', 'aria-label': 'Fermer' }, '×');
  close.addEventListener('click', closeKeyboardHelp);
  const overlay = h('div', { id: 'kb-help-overlay', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'kb-help-title' },
    h('div', { class: 'kb-box' },
      h('div', { class: 'kb-head' }, h('h3', { id: 'kb-help-title' }, '⌨️ Raccourcis clavier'), close),
      h('div', { class: 'kb-list' }, KEYBOARD_HELP.map(({ label, key, where }) => h('div', { class: 'kb-line' },
        h('span', {}, label, where && h('small', {}, ` ${where}`)), h('kbd', {}, key))))));
  overlay.addEventListener('click', (e) => { if (e.target === overlay) closeKeyboardHelp(); });
  document.body.append(overlay);
}

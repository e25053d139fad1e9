// A notice about the stored records that must not fade like a toast (a damaged store that was
// repaired, or one that could not be read): it stays above the pages until closed, and leads
// to the automatic backups, from which the user may restore.
import { h } from './dom.js';
import { goPage } from './router.js';

export function showStoreNotice(message) {
  const main = document.getElementById('main');
  if (!main) return;
  document.getElementById('store-notice')?.remove();
  const notice = h('div', { id: 'store-notice', class: 'read-only-notice store-notice', role: 'alert' },
    h('span', { class: 'store-notice-text' }, message),
    h('span', { class: 'store-notice-actions' },
      h('button', { type: 'button', class: 'btn btn-g btn-sm', onclick: () => goPage('donnees') }, 'Voir les sauvegardes'),
      h('button', { type: 'button', class: 'btn btn-o btn-sm', onclick: () => notice.remove() }, 'Fermer')));
  main.prepend(notice);
}

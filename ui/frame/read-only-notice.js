// A data folder the host cannot write: a notice above every page says the records are
// shown read-only, for the whole run (every save is refused, see records/storage.js).
import { dataFolderReadOnly, READ_ONLY_NOTICE } from '../records/index.js';
import { h } from './dom.js';

export async function showReadOnlyNotice() {
  const reason = await dataFolderReadOnly();
  const main = document.getElementById('main');
  if (reason === null || !main || document.getElementById('read-only-notice')) return;
  main.prepend(h('div', { id: 'read-only-notice', class: 'read-only-notice', role: 'alert' }, READ_ONLY_NOTICE(reason)));
}

// "Zone de danger": emptying every record of the active profile.
import { h, icon, toast, goPage } from '../frame/kit.js';
import { TEXTS, resetState } from './backup.js';
import { dataCard } from './data-cards.js';
import { redrawRecordPages } from './replace-data.js';
import { replaceAllRecords } from '../records/index.js';

export async function resetAll() {
  if (!window.confirm(TEXTS.resetAsk)) return;
  if (!window.confirm(TEXTS.resetAskAgain)) return;
  if (!(await replaceAllRecords(resetState()))) return;
  redrawRecordPages();
  toast(TEXTS.resetDone, 'err');
  goPage('dashboard');
}

export function resetCard() {
  return dataCard('Reinitialiser toutes les donnees', 'Supprime definitivement toutes les donnees. Cette action est irreversible.',
    h('div', { class: 'dx-actions' },
      h('button', { type: 'button', id: 'btn-reset-all', class: 'btn btn-d', onclick: resetAll }, icon('trash', 15), 'Reinitialiser')));
}

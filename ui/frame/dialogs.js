// Record dialogs: a backdrop (`modal-bg`) holding a centred box (`modal`),
// shown while the backdrop has the class `open`.
import { closeOnBackdrop, layerClosed, layerOpened } from './layers.js';

// Record dialogs and their "Annuler" buttons (the two template dialogs close by their backdrop).
const RECORD_DIALOGS = {
  'm-soc': 'btn-soc-cancel',
  'm-ctr': 'btn-ctr-cancel',
  'm-lit': 'btn-lit-cancel',
  'm-cons': 'btn-cons-cancel',
  'm-tpl': null,
  'chk-tpl-modal': null,
};

const backdropWired = new WeakSet();

/** Opens a dialog as the topmost layer: Escape and a click on its backdrop close it. */
export function openM(id) {
  const dialog = document.getElementById(id);
  if (!dialog) return;
  if (!backdropWired.has(dialog)) {
    backdropWired.add(dialog);
    closeOnBackdrop(dialog, () => closeM(id));
  }
  dialog.classList.add('open');
  layerOpened(dialog, () => closeM(id));
}

export function closeM(id) {
  const dialog = document.getElementById(id);
  if (!dialog) return;
  dialog.classList.remove('open');
  layerClosed(dialog);
}

/** Closes every record dialog that is open. */
export function closeRecordDialogs() {
  for (const id of Object.keys(RECORD_DIALOGS)) closeM(id);
}

/**
 * One listener for all record dialogs, whenever their pages build them: a click
 * on a dialog's cancel button closes it (its backdrop is wired when it first opens).
 */
export function wireRecordDialogs() {
  document.addEventListener('click', (e) => {
    const target = e.target;
    if (!(target instanceof Element)) return;
    for (const [dialog, cancel] of Object.entries(RECORD_DIALOGS)) {
      if (cancel && target.closest(`#${cancel}`)) closeM(dialog);
    }
  });
}

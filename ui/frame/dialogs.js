// Record dialogs: a backdrop (`modal-bg`) holding a centred box (`modal`),
// shown while the backdrop has the class `open`.

// Record dialogs and their "Annuler" buttons (the two template dialogs close by their backdrop).
const RECORD_DIALOGS = {
  'm-soc': 'btn-soc-cancel',
  'm-ctr': 'btn-ctr-cancel',
  'm-lit': 'btn-lit-cancel',
  'm-cons': 'btn-cons-cancel',
  'm-tpl': null,
  'chk-tpl-modal': null,
};

export function openM(id) {
  document.getElementById(id)?.classList.add('open');
}

export function closeM(id) {
  document.getElementById(id)?.classList.remove('open');
}

/** Closes every record dialog that is open. */
export function closeRecordDialogs() {
  for (const id of Object.keys(RECORD_DIALOGS)) closeM(id);
}

/**
 * One listener for all record dialogs, whenever their pages build them: a
 * click on a dialog's own backdrop (not inside its box) or on its cancel button closes it.
 */
export function wireRecordDialogs() {
  document.addEventListener('click', (e) => {
    const target = e.target;
    if (!(target instanceof Element)) return;
    if (target.id in RECORD_DIALOGS && target.classList.contains('modal-bg')) {
      closeM(target.id);
      return;
    }
    for (const [dialog, cancel] of Object.entries(RECORD_DIALOGS)) {
      if (cancel && target.closest(`#${cancel}`)) closeM(dialog);
    }
  });
}

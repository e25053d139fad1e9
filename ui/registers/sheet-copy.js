// The copy buttons of the detail dialog: the record sheet goes to the
// clipboard, then the button says "Copié !" for two seconds. A failed write
// changes nothing.
import { fill, icon } from '../frame/kit.js';
import { copyText } from '../frame/clipboard.js';

const CONFIRM_MS = 2000;

/** Copies `sheet`; the detail dialog's button labelled `label` confirms. `what` names the copy in the error log. */
export async function copySheet(sheet, label, what) {
  const button = [...document.querySelectorAll('#detail-modal .ma button')].find((b) => b.textContent === label) ?? null;
  if (!(await copyText(sheet))) {
    console.error(`[LX] ${what} : copie refusée`);
    return;
  }
  if (!button) return;
  fill(button, icon('check', 14), 'Copié !');
  setTimeout(() => fill(button, label), CONFIRM_MS);
}

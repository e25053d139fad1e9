// The copy buttons of the detail dialog: the record sheet goes to the
// clipboard, then the button says "Copié !" for two seconds. A failed write
// changes nothing.
import { fill, icon } from '../frame/kit.js';

const CONFIRM_MS = 2000;

/** Copies `sheet`; the detail dialog's button labelled `label` confirms. `what` names the copy in the error log. */
export async function copySheet(sheet, label, what) {
  const button = [...document.querySelectorAll('#detail-modal .ma button')].find((b) => b.textContent === label) ?? null;
  try {
    await navigator.clipboard.writeText(sheet);
  } catch (err) {
    console.error(`[LX] ${what}`, err);
    return;
  }
  if (!button) return;
  fill(button, icon('check', 14), 'Copié !');
  setTimeout(() => fill(button, label), CONFIRM_MS);
}

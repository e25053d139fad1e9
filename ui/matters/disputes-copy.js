// "Copier la fiche" of the dispute detail dialog: the sheet to the clipboard,
// then "Copié !" on the button for two seconds. A failed write changes nothing.
import { h, icon } from '../frame/kit.js';
import { DB } from '../records/index.js';
import { disputeSheet } from './disputes-sheet.js';

const LABEL = 'Copier la fiche';
const FEEDBACK_MS = 2000;

function copyButton() {
  return [...document.querySelectorAll('#detail-modal .ma button')].find((b) => b.textContent === LABEL) ?? null;
}

export async function copyLitSheet(i) {
  const r = DB.lit[i];
  if (!r) return;
  const btn = copyButton();
  try {
    await navigator.clipboard.writeText(disputeSheet(r));
  } catch (err) {
    console.error('[LX] copie fiche litige', err);
    return;
  }
  if (!btn) return;
  btn.replaceChildren(icon('check', 14), h('span', {}, 'Copié !'));
  setTimeout(() => btn.replaceChildren(LABEL), FEEDBACK_MS);
}

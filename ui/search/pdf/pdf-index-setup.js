// Keeps the PDF text index up to date in the background — when a profile opens
// and after each save, once saves pause — and shows its progress in a small corner pill.
import { DB, _pfActive, onPersist, pfOnActivate, pfOnRemove } from '../../records/index.js';
import { h, icon, setupStep } from '../../frame/kit.js';
import { forgetProfileText, onPdfIndexChange, paceIndexing, syncPdfIndex } from './pdf-indexer.js';
import { quietMoment } from './quiet-moment.js';

const START_DELAY_MS = 1500; // after the first drawings of the profile
const QUIET_MS = 1500; // without a save, before the next file is read

/** The progress line: "Indexation des PDF : 3 / 12". */
export const progressText = ({ done, total }) => `Indexation des PDF : ${Math.min(done + 1, total)} / ${total}`;

function showProgress(pill, progress) {
  const busy = progress.running && progress.total > 0;
  pill.hidden = !busy;
  if (!busy) return;
  pill.querySelector('.pdf-pill-text').textContent = progressText(progress);
  pill.querySelector('.pdf-pill-bar > span').style.width = `${Math.round((progress.done / progress.total) * 100)}%`;
}

setupStep('additions', 'PDF text index', () => {
  const pill = h('div', { id: 'pdf-index-pill', class: 'pdf-pill', role: 'status', hidden: true },
    icon('filePdf', 14), h('span', { class: 'pdf-pill-text' }), h('span', { class: 'pdf-pill-bar' }, h('span')));
  document.body.append(pill);
  onPdfIndexChange((progress) => showProgress(pill, progress));
  const sync = () => syncPdfIndex(DB, _pfActive);
  pfOnActivate(() => setTimeout(sync, START_DELAY_MS));
  const saves = quietMoment(QUIET_MS);
  paceIndexing(saves.whenQuiet);
  onPersist((saved) => {
    saves.noteActivity();
    saved.then((ok) => { if (ok) sync(); });
  });
  pfOnRemove(forgetProfileText);
});

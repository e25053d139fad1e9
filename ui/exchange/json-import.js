// "Importer JSON": a file chosen or dropped becomes the pending import, shown in the
// confirmation banner; confirming replaces the profile's records as a whole.
import { h, toast, goPage } from '../frame/kit.js';
import { backupFiles } from '../records/storage.js';
import { chunksOf, readBackupStream, settleMarkers } from './backup-stream.js';
import { dropArea } from './dropzone.js';
import { TEXTS, importDoneText, importSummary, importedState, isJsonFileName, prepareImport } from './backup.js';
import { dataCard } from './data-cards.js';
import { redrawRecordPages, replaceProfileData } from './replace-data.js';

const DONE_TOAST_DELAY_MS = 250;

// The prepared backup waiting for confirmation: at most one, replaced by a newer file.
let pending = null;

const el = (id) => document.getElementById(id);
const showBanner = (shown) => { el('import-json-confirm').hidden = !shown; };

/** Prepares a parsed file as the pending import and shows the banner, or toasts why not. */
export function _processImportPayload(payload, fileName) {
  pending = null;
  let backup;
  try {
    backup = prepareImport(payload);
    el('import-json-summary').textContent = importSummary(backup, fileName);
  } catch (err) {
    toast(TEXTS.invalidPrefix + err.message, 'err');
    return;
  }
  pending = backup;
  showBanner(true);
}

class NotJson extends Error {}

const parsed = (text) => {
  try {
    return JSON.parse(text);
  } catch (err) {
    throw new NotJson(err.message);
  }
};

// Inside the host the attachments' bytes go to the store while the file is read (see
// backup-stream.js); only the records are ever whole in the page.
async function readPayload(file) {
  const files = backupFiles();
  if (!files) return parsed(await file.text());
  let read;
  try {
    read = await readBackupStream(chunksOf(file.stream()), files.keep, crypto.randomUUID().replaceAll('-', ''));
  } catch (err) {
    if (err instanceof SyntaxError) throw new NotJson(err.message);
    throw err;
  }
  return settleMarkers(parsed(read.text), read.markers, files.read);
}

async function takeFile(file) {
  let payload;
  try {
    payload = await readPayload(file);
  } catch (err) {
    if (err instanceof NotJson) {
      toast(TEXTS.invalidPrefix + err.message, 'err');
    } else {
      console.error('[LX] lecture JSON', file.name, err);
      toast(TEXTS.readFailed, 'err');
    }
    return;
  }
  _processImportPayload(payload, file.name);
}

async function confirmImport() {
  if (!pending) return;
  const backup = pending;
  pending = null;
  showBanner(false);
  const state = importedState(backup);
  if (!(await replaceProfileData(state))) {
    // Nothing was replaced: the file is still there to confirm, unless a newer one took its place.
    if (!pending) {
      pending = backup;
      showBanner(true);
    }
    return;
  }
  redrawRecordPages();
  goPage('dashboard');
  setTimeout(() => toast(importDoneText(state.db)), DONE_TOAST_DELAY_MS);
}

function cancelImport() {
  pending = null;
  showBanner(false);
}

function takeChosenOrDropped(file, how) {
  if (how === 'drop' && !isJsonFileName(file.name)) {
    toast(TEXTS.jsonRequired, 'err');
    return;
  }
  takeFile(file);
}

export function jsonImportCard() {
  const zone = dropArea({
    id: 'json-dropzone',
    inputId: 'input-import-json',
    accept: '.json',
    text: 'Glissez un fichier JSON ici',
    ariaLabel: 'Importer un fichier JSON',
    onFile: takeChosenOrDropped,
    emptyAfterChoice: true,
  });
  const banner = h('div', { id: 'import-json-confirm', class: 'dx-confirm', hidden: true },
    h('div', { id: 'import-json-summary', class: 'dx-confirm-summary' }),
    h('div', { class: 'dx-actions' },
      h('button', { type: 'button', id: 'btn-import-json-ok', class: 'btn btn-g', onclick: confirmImport }, "✓ Confirmer l'import"),
      h('button', { type: 'button', id: 'btn-import-json-cancel', class: 'btn btn-o', onclick: cancelImport }, 'Annuler')));
  return dataCard('Importer JSON', "Restaurer une sauvegarde ou importer un fichier JSON généré depuis l'outil IA ci-dessous.", zone, banner);
}

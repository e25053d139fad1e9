// "Importer JSON": a file chosen or dropped becomes the pending import, shown in the
// confirmation banner; confirming replaces the profile's records as a whole. A file is
// looked over for the import limits before it is parsed, in steps with a progress bar,
// and the pending import belongs to the profile it was chosen in.
import { h, toast, goPage, setupStep } from '../frame/kit.js';
import { _pfActive, pfOnActivate, replaceAllRecords } from '../records/index.js';
import { backupFiles } from '../records/storage.js';
import { chunksOf, readBackupStream, settleMarkers } from './backup-stream.js';
import { dropArea } from './dropzone.js';
import { TEXTS, importDoneText, importSummary, importedState, isJsonFileName, prepareImport } from './backup.js';
import { dataCard } from './data-cards.js';
import { IMPORT_LIMITS, ImportRefused, LIMIT_TEXTS, recordCountProblem, shapeProblem } from './import-limits.js';
import { parseJson } from './json-syntax.js';
import { redrawRecordPages } from './replace-data.js';
import { hideResult, resultArea, showProgress } from './result-area.js';
import { decodeTextBytes } from './text-bytes.js';

const DONE_TOAST_DELAY_MS = 250;
const PROGRESS = 'import-json-progress';
const STEP_TEXTS = Object.freeze({
  reading: (percent) => `Lecture du fichier… ${percent} %`,
  checking: (percent) => `Vérification du fichier… ${percent} %`,
  parsing: 'Analyse du fichier…',
  saving: 'Enregistrement des données importées…',
});
const PROFILE_LEFT = "Fichier en attente abandonné : il avait été choisi dans un autre profil. Choisissez-le à nouveau dans celui-ci.";

// The prepared backup waiting for confirmation, with the profile it was chosen in:
// at most one, replaced by a newer file.
let pending = null;
// Each file read gets a number; only the latest one read may become the pending import.
let filesTaken = 0;

const el = (id) => document.getElementById(id);
const showBanner = (shown) => { el('import-json-confirm').hidden = !shown; };
const percent = (share) => Math.min(100, Math.round(share * 100));
const nextTurn = () => new Promise((resolve) => setTimeout(resolve, 0));

/** Prepares a parsed file as the pending import and shows the banner, or toasts why not. */
export function _processImportPayload(payload, fileName) {
  pending = null;
  let backup;
  try {
    backup = prepareImport(payload);
  } catch (err) {
    toast(TEXTS.invalidPrefix + err.message, 'err');
    return;
  }
  const tooMany = recordCountProblem(backup.db);
  if (tooMany) {
    toast(tooMany, 'err');
    return;
  }
  el('import-json-summary').textContent = importSummary(backup, fileName);
  pending = { backup, profile: _pfActive };
  showBanner(true);
}

// The file's text: inside the host the attachments' bytes go to the store while the file
// is read (see backup-stream.js), so only the records are ever whole in the page.
async function readText(file, files) {
  if (files) {
    const onRead = (bytes) => showProgress(PROGRESS, STEP_TEXTS.reading(percent(bytes / (file.size || 1))), bytes / (file.size || 1));
    return readBackupStream(chunksOf(file.stream()), files.keep, crypto.randomUUID().replaceAll('-', ''), { onRead });
  }
  if (file.size > IMPORT_LIMITS.textBytes) throw new ImportRefused(LIMIT_TEXTS.tooLarge(IMPORT_LIMITS.textBytes));
  showProgress(PROGRESS, STEP_TEXTS.reading(0));
  return { text: decodeTextBytes(new Uint8Array(await file.arrayBuffer())).text, markers: new Map() };
}

// The limits are checked in steps, the page drawing between them; only then is the text parsed.
async function parsedWithinLimits(text) {
  const steps = shapeProblem(text);
  for (;;) {
    const step = steps.next();
    if (step.done) {
      if (step.value) throw new ImportRefused(step.value);
      break;
    }
    showProgress(PROGRESS, STEP_TEXTS.checking(percent(step.value)), step.value);
    await nextTurn();
  }
  showProgress(PROGRESS, STEP_TEXTS.parsing);
  await nextTurn();
  return parseJson(text);
}

async function readPayload(file) {
  const files = backupFiles();
  const { text, markers } = await readText(file, files);
  const payload = await parsedWithinLimits(text);
  return markers.size ? settleMarkers(payload, markers, files.read) : payload;
}

function refusalText(err, fileName) {
  if (err instanceof ImportRefused) return err.message;
  if (err instanceof SyntaxError) return `${TEXTS.invalidPrefix}${err.message}.`;
  console.error('[LX] lecture JSON', fileName, err);
  return TEXTS.readFailed;
}

async function takeFile(file) {
  const taken = ++filesTaken;
  const profile = _pfActive;
  let payload;
  try {
    payload = await readPayload(file);
  } catch (err) {
    if (taken !== filesTaken) return;
    hideResult(PROGRESS);
    toast(refusalText(err, file.name), 'err');
    return;
  }
  if (taken !== filesTaken) return;
  hideResult(PROGRESS);
  // Its attachments' bytes went to the store of the profile it was chosen in.
  if (_pfActive !== profile) {
    toast(PROFILE_LEFT, 'err');
    return;
  }
  _processImportPayload(payload, file.name);
}

function dropPending() {
  pending = null;
  showBanner(false);
}

async function confirmImport() {
  if (!pending) return;
  if (pending.profile !== _pfActive) {
    dropPending();
    toast(PROFILE_LEFT, 'err');
    return;
  }
  const chosen = pending;
  dropPending();
  const state = importedState(chosen.backup);
  showProgress(PROGRESS, STEP_TEXTS.saving);
  const stored = await replaceAllRecords(state);
  hideResult(PROGRESS);
  if (!stored) {
    // Nothing was replaced: the file is still there to confirm, unless a newer one took its place.
    if (!pending && chosen.profile === _pfActive) {
      pending = chosen;
      showBanner(true);
    }
    return;
  }
  redrawRecordPages();
  goPage('dashboard');
  setTimeout(() => toast(importDoneText(state.db)), DONE_TOAST_DELAY_MS);
}

const cancelImport = dropPending;

// Another profile opened: a file chosen in the previous one is not applied here.
function dropPendingOfOtherProfile() {
  if (!pending || pending.profile === _pfActive) return;
  dropPending();
  toast(PROFILE_LEFT, 'err');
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
  return dataCard('Importer JSON', "Restaurer une sauvegarde ou importer un fichier JSON généré depuis l'outil IA ci-dessous.",
    zone, resultArea(PROGRESS), banner);
}

setupStep('pages', 'pending JSON import', () => pfOnActivate(dropPendingOfOtherProfile));

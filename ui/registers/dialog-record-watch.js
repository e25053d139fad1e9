// A record dialog left open while the same record changes elsewhere (a shared profile's
// server): what the user typed is never replaced; a note in the dialog says what happened
// and what "Enregistrer" will then do.
import { h, setupStep } from '../frame/kit.js';
import { onRecordsChanged, recordOf } from '../records/index.js';

export const NOTE_CHANGED = "Ce dossier vient d'être modifié par un autre juriste. Votre saisie est conservée : « Enregistrer » la fera passer sur sa version, « Annuler » garde la sienne.";
export const NOTE_REMOVED = "Ce dossier vient d'être supprimé par un autre juriste. Votre saisie est conservée : « Enregistrer » en fera un nouveau dossier.";

/** Marks dialog `m-<kind>` as showing record `key` (null for a new one); returns the key. */
export function holdDialogRecord(kind, key) {
  const dialog = document.getElementById(`m-${kind}`);
  if (dialog) {
    dialog.querySelector('.record-changed-note')?.remove();
    if (key) dialog.dataset.recordKey = key;
    else delete dialog.dataset.recordKey;
  }
  return key;
}

function tellOpenDialogs({ kind, keys, origin, state }) {
  if (origin !== 'elsewhere' || state !== 'stored') return;
  const dialog = document.getElementById(`m-${kind}`);
  const key = dialog?.dataset.recordKey;
  if (!key || !dialog.classList.contains('open') || !keys.includes(key)) return;
  const text = recordOf(kind, key) ? NOTE_CHANGED : NOTE_REMOVED;
  const note = dialog.querySelector('.record-changed-note');
  if (note) note.textContent = text;
  else dialog.querySelector('.modal-title')?.after(h('div', { class: 'record-changed-note kept-note', role: 'alert' }, text));
}

setupStep('records', 'open dialogs told of changes elsewhere', () => onRecordsChanged(tellOpenDialogs));

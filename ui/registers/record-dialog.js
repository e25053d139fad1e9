// The record dialogs (m-soc, m-ctr, m-cons, m-lit): their frame, title, tag
// field and save, and the controls that keep a stored value they cannot show.
import { h, fill, icon, closeM, toast, setupTagInput } from '../frame/kit.js';
import { pageByKey } from '../frame/pages.js';
import { currentPageKey } from '../frame/router.js';
import { addRecord, recordOf, updateRecord } from '../records/index.js';

/**
 * Puts a dialog made by `recordDialog` into the document and wires its tag box
 * (ids `<tagPrefix>-ti` and `<tagPrefix>-tw`). Dialogs are built on first use, not at start.
 */
export function mountRecordDialog(dialog, tagPrefix) {
  document.body.append(dialog);
  setupTagInput(tagPrefix, `${tagPrefix}-ti`, `${tagPrefix}-tw`);
}

/** The dialog `m-<kind>`: a title, the form `rows`, then "Annuler" and "Enregistrer", which calls `onSave`. */
export function recordDialog(kind, rows, onSave, boxClass = 'modal') {
  const save = h('button', { type: 'button', id: `btn-${kind}-save`, class: 'btn btn-g' }, 'Enregistrer');
  save.addEventListener('click', onSave);
  return h('div', { id: `m-${kind}`, class: 'modal-bg', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': `m-${kind}-title` },
    h('div', { class: boxClass },
      h('h3', { id: `m-${kind}-title`, class: 'modal-title' }),
      rows,
      h('div', { class: 'ma' }, h('button', { type: 'button', id: `btn-${kind}-cancel`, class: 'btn btn-o' }, 'Annuler'), save)));
}

/** Titles the dialog `m-<kind>`: an icon, then `text`. */
export function setDialogTitle(kind, iconName, text) {
  fill(document.getElementById(`m-${kind}-title`), icon(iconName, 18), h('span', {}, text));
}

/** The tags group: its label, then the tag box `<prefix>-tw` around its input `<prefix>-ti`. */
export function tagsField(prefix, label, placeholder) {
  return h('div', { class: 'fg' },
    h('label', { for: `${prefix}-ti` }, label),
    h('div', { id: `${prefix}-tw`, class: 'tag-wrap' }, h('input', { id: `${prefix}-ti`, type: 'text', placeholder })));
}

// Kinds whose dialog is saving: a second click waits for the first save's outcome.
const saving = new Set();

/**
 * Saves the form `fields`: over record `editKey` (its stored identity) while it still
 * exists, else as a new record with the next reference and `newOnly` fields.
 * Once stored, closes the dialog, redraws the kind's register if shown, and toasts `updated` or `created`. A save
 * that is not stored (the failure is already shown) is undone in memory and the
 * dialog stays open with what was typed. Resolves with whether it was stored.
 */
export async function saveRecord(kind, editKey, fields, { redraw, updated, created, newOnly = {} }) {
  if (saving.has(kind)) return false;
  const editing = recordOf(kind, editKey) !== null;
  saving.add(kind);
  let stored = false;
  try {
    stored = await (editing ? updateRecord(kind, editKey, fields) : addRecord(kind, { ...fields, ...newOnly }));
  } finally {
    saving.delete(kind);
  }
  if (!stored) return false;
  closeM(`m-${kind}`);
  // a register out of sight is drawn when it is shown: drawing 10 000 rows now would hold the page
  if (pageByKey(currentPageKey())?.list?.body === `list-${kind}`) redraw();
  toast(editing ? updated : created);
  return true;
}

/** A labelled field group of a dialog. */
export function field(label, control) {
  return h('div', { class: 'fg' }, h('label', { for: control.id }, label), control);
}

/**
 * Selects `value` in a dialog select; a value outside its options is shown as
 * one extra option, selected, so that saving untouched keeps it.
 */
export function selectKeeping(select, value) {
  for (const extra of select.querySelectorAll('option[data-extra]')) extra.remove();
  const text = String(value ?? '');
  if (![...select.options].some((o) => o.value === text)) {
    select.append(h('option', { value: text, dataset: { extra: '1' } }, text));
  }
  select.value = text;
}

/** A number or date input for `fillKeeping`: once the user types, the kept text is dropped. */
export function keepingInput(id, type, props = {}) {
  const input = h('input', { id, type, ...props, dataset: { hint: props.placeholder ?? '' } });
  input.addEventListener('input', () => {
    delete input.dataset.kept;
    input.placeholder = input.dataset.hint;
    showKept(input);
  });
  return input;
}

// The warning under an input that keeps a stored text it cannot show (a date input
// shows no placeholder): the text as stored, and that it stays unless replaced.
function showKept(input) {
  const note = input.nextElementSibling?.classList.contains('kept-note') ? input.nextElementSibling : null;
  const kept = input.dataset.kept;
  if (kept === undefined) {
    note?.remove();
    return;
  }
  const text = `Valeur enregistrée non reconnue : « ${kept} », conservée tant qu’aucune autre n’est saisie.`;
  if (note) note.textContent = text;
  else input.after(h('div', { class: 'kept-note', role: 'note' }, icon('alert', 12), h('span', {}, text)));
}

/**
 * Fills a number or date input. Such an input refuses text it cannot hold (an
 * imported "1 000 000 €" or "31/12/2025"); that text is then shown as the
 * placeholder and under the input, and kept on save unless the user types a value.
 */
export function fillKeeping(input, value) {
  const text = String(value ?? '');
  input.value = text;
  if (input.value === text) {
    delete input.dataset.kept;
    input.placeholder = input.dataset.hint ?? '';
  } else {
    input.dataset.kept = text;
    input.placeholder = text;
  }
  showKept(input);
}

/** The value to save from an input filled by `fillKeeping`. */
export function readKeeping(input) {
  return input.value === '' && input.dataset.kept !== undefined ? input.dataset.kept : input.value;
}

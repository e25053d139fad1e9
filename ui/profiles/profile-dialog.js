// The profile dialog: create a profile (local, or shared on the department's server) or
// edit one (name, role, colour, PIN).
import { h, fill, toast } from '../frame/kit.js';
import { closeOnBackdrop, layerClosed, layerOpened } from '../frame/layers.js';
import { _pfActive } from '../records/env.js';
import { PF_COLORS, PF_MAX, pfAll, pfNewId, pfSave } from '../records/profiles.js';
import { pinHash } from '../records/pin.js';
import { PF_NAME_MAX, PF_ROLE_MAX, readProfileForm, removePinQuestion } from '../records/profile-form.js';
import { redrawProfileScreen } from './screen-drawing.js';
import { pfUpdateSidebar } from './sidebar-profile.js';
import { pfDeleteFromScreen } from './profile-delete.js';
import { joinShared, readSharedFields, resetShared, sharedChosen, sharedSection } from './shared-fields.js';

const FOCUS_DELAY_MS = 100;

/** Profile being edited, or null for a new one. */
let editing = null;
let selectedColor = null;
let saving = false;
/** "Retirer le PIN" was confirmed: the save removes the PIN unless a new one is typed. */
let removePin = false;

const el = (id) => document.getElementById(id);

function field(id, label, props) {
  const input = h('input', { id, autocomplete: 'off', ...props });
  input.addEventListener('input', () => input.classList.remove('invalid'));
  return h('div', { class: 'fg' }, h('label', { for: id }, label), input);
}

function build() {
  if (el('pf-modal')) return;
  const colors = h('div', { id: 'pf-colors', class: 'pf-colors', role: 'radiogroup', 'aria-label': 'Couleur' },
    PF_COLORS.map((color) => h('button', {
      type: 'button', class: 'pf-color', role: 'radio', title: color, 'aria-label': color,
      dataset: { color }, style: { background: color },
    })));
  colors.addEventListener('click', (e) => {
    const disc = e.target.closest('.pf-color');
    if (disc) selectColor(disc.dataset.color);
  });
  const dialog = h('div', { id: 'pf-modal', class: 'modal-bg', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'pf-modal-title' },
    h('div', { class: 'modal pf-modal' },
      h('div', { id: 'pf-modal-title', class: 'modal-title' }),
      field('pf-name', 'Nom', { type: 'text', maxLength: PF_NAME_MAX, placeholder: 'Ex : Camille' }),
      field('pf-role', 'Rôle (optionnel)', { type: 'text', maxLength: PF_ROLE_MAX, placeholder: 'Ex : Juriste, Associé...' }),
      h('div', { class: 'fg' }, h('label', {}, 'Couleur'), colors),
      field('pf-pin', 'Code PIN (optionnel, 4 chiffres)', {
        type: 'password', maxLength: 4, inputMode: 'numeric', placeholder: 'Laisser vide = pas de PIN',
      }),
      h('div', { id: 'pf-pin-remove-row', class: 'pf-pin-remove', hidden: true },
        h('button', { type: 'button', id: 'pf-pin-remove', class: 'btn btn-sm btn-o', onclick: askRemovePin }, 'Retirer le PIN'),
        h('span', { id: 'pf-pin-note', class: 'pf-pin-note' })),
      sharedSection((on) => dialog.firstChild.classList.toggle('sharing', on)),
      h('div', { id: 'pf-modal-actions', class: 'ma' })));
  closeOnBackdrop(dialog, pfModalClose);
  document.body.append(dialog);
}

function askRemovePin() {
  if (!editing || !window.confirm(removePinQuestion(editing))) return;
  removePin = true;
  el('pf-pin-remove').hidden = true;
  el('pf-pin-note').textContent = 'Le PIN sera retiré à l’enregistrement.';
}

// An edited profile with a PIN keeps it when the field is left empty; removing it is asked for.
function showPinChoice() {
  const hasPin = Boolean(editing?.pin);
  removePin = false;
  el('pf-pin').placeholder = hasPin ? 'Laisser vide = PIN inchangé' : 'Laisser vide = pas de PIN';
  el('pf-pin-remove-row').hidden = !hasPin;
  el('pf-pin-remove').hidden = false;
  el('pf-pin-note').textContent = '';
}

function selectColor(color) {
  selectedColor = color;
  for (const disc of el('pf-colors').children) {
    const on = disc.dataset.color === color;
    disc.classList.toggle('sel', on);
    disc.setAttribute('aria-checked', String(on));
  }
}

function button(label, cls, onclick, id) {
  return h('button', { type: 'button', id, class: `btn ${cls}`, onclick }, label);
}

/** Opens the dialog to edit `profile`, or to create one when it is null. */
export function pfModalOpen(profile) {
  build();
  editing = profile ?? null;
  el('pf-modal-title').textContent = editing ? 'Modifier le profil' : 'Nouveau profil';
  el('pf-name').value = editing?.name ?? '';
  el('pf-role').value = editing?.role ?? '';
  el('pf-pin').value = '';
  showPinChoice();
  resetShared(!editing);
  el('pf-modal').firstChild.classList.remove('sharing');
  for (const id of ['pf-name', 'pf-pin']) el(id).classList.remove('invalid');
  selectColor(editing ? editing.color : PF_COLORS[Math.floor(Math.random() * PF_COLORS.length)]);
  fill(el('pf-modal-actions'), editing
    ? [button('Supprimer', 'btn-d pf-modal-del', pfDelete, 'pf-modal-delete'),
      button('Annuler', 'btn-o', pfModalClose, 'pf-modal-cancel'),
      button('Enregistrer', 'btn-g', pfModalSave, 'pf-modal-save')]
    : [button('Annuler', 'btn-o', pfModalClose, 'pf-modal-cancel'),
      button('Créer', 'btn-g', pfModalSave, 'pf-modal-save')]);
  el('pf-modal').classList.add('open');
  layerOpened(el('pf-modal'), pfModalClose, { focus: false });
  setTimeout(() => el('pf-name').focus(), FOCUS_DELAY_MS);
}

export function pfModalClose() {
  const dialog = el('pf-modal');
  dialog?.classList.remove('open');
  layerClosed(dialog);
  editing = null;
}

export async function pfModalSave() {
  if (saving) return;
  const form = readProfileForm({
    name: el('pf-name').value, role: el('pf-role').value, color: selectedColor, pin: el('pf-pin').value, removePin,
  });
  if (form.invalid) {
    el(`pf-${form.invalid}`).classList.add('invalid');
    return;
  }
  const target = editing;
  const sharing = !target && sharedChosen();
  const settings = sharing ? readSharedFields() : null;
  if (sharing && !settings) return;
  let storedPin = null;
  if (form.pinChange === 'set') {
    saving = true;
    try {
      storedPin = await pinHash(form.pin);
    } catch (err) {
      toast(err.message, 'err');
      return;
    } finally {
      saving = false;
    }
    if (editing !== target || !el('pf-modal').classList.contains('open')) return; // cancelled meanwhile
  }
  let list = pfAll();
  let joined = null;
  if (target) {
    const current = list.find((p) => p.id === target.id);
    if (!current) return pfModalClose();
    Object.assign(current, { name: form.name, role: form.role, color: form.color });
    if (form.pinChange === 'set') current.pin = storedPin;
    else if (form.pinChange === 'remove') current.pin = '';
  } else if (list.length < PF_MAX) {
    const profile = { id: pfNewId(list), name: form.name, role: form.role, color: form.color, pin: storedPin ?? '' };
    if (settings) {
      // the profile is listed only once the host has joined it: a refusal leaves nothing behind
      joined = await joinWhileWaiting(profile.id, settings);
      if (!joined) return;
      profile.shared = true;
      list = pfAll();
    }
    list.push(profile);
  }
  if (!pfSave(list)) return;
  pfModalClose();
  redrawProfileScreen();
  if (target?.id === _pfActive) pfUpdateSidebar();
  if (joined) toast(joined, 'ok');
}

async function joinWhileWaiting(profileId, settings) {
  const create = el('pf-modal-save');
  saving = true;
  create.disabled = true;
  create.textContent = 'Connexion…';
  try {
    return await joinShared(profileId, settings);
  } finally {
    saving = false;
    create.disabled = false;
    create.textContent = 'Créer';
  }
}

/** The dialog's "Supprimer": closes it, then starts the deletion. */
export function pfDelete() {
  const target = editing;
  pfModalClose();
  if (target) pfDeleteFromScreen(target);
}

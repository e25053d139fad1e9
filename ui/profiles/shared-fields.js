// The profile dialog's "Profil partagé" part, for a new profile: the department's server,
// the account, the lawyer's name shown to others, and whether the profile is created on an
// empty database or joins one. The password goes to the host in the join call only.
import { h } from '../frame/kit.js';
import { SHARED_AUTHOR_MAX, SHARED_DEFAULT_PORT, joinedMessage, readSharedForm } from '../records/shared-form.js';

const FIELDS = ['host', 'port', 'database', 'user', 'password', 'caFile', 'author'];
const idOf = (name) => `pf-sh-${name}`;
const el = (id) => document.getElementById(id);

function field(name, label, props) {
  const input = h('input', { id: idOf(name), autocomplete: 'off', spellcheck: false, ...props });
  input.addEventListener('input', () => {
    input.classList.remove('invalid');
    showSharedError('');
  });
  return h('div', { class: 'fg' }, h('label', { for: input.id }, label), input);
}

function modeChoice(value, label) {
  return h('label', { class: 'pf-sh-mode' },
    h('input', { type: 'radio', name: 'pf-sh-mode', value, id: `pf-sh-mode-${value}` }), h('span', {}, label));
}

/** The part's elements: the switch, then the fields it shows. */
export function sharedSection(onToggle) {
  const toggle = h('input', { type: 'checkbox', id: 'pf-shared' });
  toggle.addEventListener('change', () => {
    el('pf-shared-fields').hidden = !toggle.checked;
    showSharedError('');
    onToggle(toggle.checked);
  });
  return h('div', { id: 'pf-shared-part', class: 'pf-shared-part' },
    h('label', { class: 'pf-shared-switch' }, toggle,
      h('span', {}, h('strong', {}, 'Profil partagé'), h('small', {}, 'Dossiers communs au service, sur son serveur PostgreSQL'))),
    h('fieldset', { id: 'pf-shared-fields', class: 'pf-shared-fields', hidden: true },
      h('div', { class: 'pf-sh-modes', role: 'radiogroup', 'aria-label': 'Base du service' },
        modeChoice('join', 'Rejoindre'), modeChoice('create', 'Créer sur une base vide')),
      h('div', { class: 'pf-sh-grid' },
        field('host', 'Adresse du serveur', { type: 'text', placeholder: 'Ex : pg.juridique.interne' }),
        field('port', 'Port', { type: 'number', min: 1, max: 65535, step: 1, inputMode: 'numeric' })),
      h('div', { class: 'pf-sh-grid' },
        field('database', 'Base de données', { type: 'text', placeholder: 'Ex : lexivo' }),
        field('user', "Nom d'utilisateur", { type: 'text' })),
      field('password', 'Mot de passe', { type: 'password', autocomplete: 'new-password' }),
      field('caFile', "Certificat de l'autorité (optionnel)", { type: 'text', placeholder: 'Chemin du fichier — vide = autorités du système' }),
      field('author', 'Votre nom, tel que les autres juristes le verront', { type: 'text', maxLength: SHARED_AUTHOR_MAX, placeholder: 'Ex : Me Camille Martin' }),
      h('div', { id: 'pf-shared-err', class: 'pf-shared-err', role: 'alert' })));
}

/** Empties the part and closes it: shown only when a new profile is made. */
export function resetShared(creating) {
  el('pf-shared-part').hidden = !creating;
  el('pf-shared').checked = false;
  el('pf-shared-fields').hidden = true;
  for (const name of FIELDS) {
    el(idOf(name)).value = name === 'port' ? String(SHARED_DEFAULT_PORT) : '';
    el(idOf(name)).classList.remove('invalid');
  }
  el('pf-sh-mode-join').checked = true;
  showSharedError('');
}

export const sharedChosen = () => el('pf-shared')?.checked === true && !el('pf-shared-part').hidden;

export function showSharedError(message) {
  const line = el('pf-shared-err');
  if (line) line.textContent = message;
}

/** The join's settings when the fields pass their checks; else the first wrong field is outlined, its message shown, and null. */
export function readSharedFields() {
  const raw = Object.fromEntries(FIELDS.map((name) => [name, el(idOf(name)).value]));
  const form = readSharedForm({ ...raw, mode: document.querySelector('input[name="pf-sh-mode"]:checked')?.value });
  if (form.invalid) {
    el(idOf(form.invalid)).classList.add('invalid');
    el(idOf(form.invalid)).focus();
    showSharedError(form.message);
    return null;
  }
  return form.settings;
}

/**
 * Asks the host to join profile `profileId` to the server. Resolves with the toast to
 * show once it answered success, or null after showing its French refusal in the form.
 */
export async function joinShared(profileId, settings) {
  const shared = globalThis.LX_Shared;
  try {
    const answer = await shared.join({ profileId, ...settings });
    el(idOf('password')).value = '';
    return joinedMessage(settings, Number(answer?.records) || 0);
  } catch (err) {
    showSharedError(String(err?.message ?? err));
    return null;
  }
}

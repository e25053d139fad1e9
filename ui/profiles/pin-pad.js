// The PIN pad: four digits typed with the mouse or the keyboard, checked 150 ms
// after the fourth. A correct PIN opens the profile, or hands it to the pending
// deletion; a wrong one shows "PIN incorrect" and clears the digits 600 ms later.
import { h } from '../frame/kit.js';
import { pfActivate, pfAll, pfSave } from '../records/profiles.js';
import { pfInitials, pinHash, pinVerify } from '../records/pin.js';

const PIN_LENGTH = 4;
const AUTO_CONFIRM_MS = 150;
const ERROR_RESET_MS = 600;
const KEYS = ['1', '2', '3', '4', '5', '6', '7', '8', '9', 'del', '0', 'ok'];
const KEY_LABELS = { del: '⌫', ok: '✓' };
const TEXT_UNLOCK = 'Entrez votre code PIN';
const TEXT_DELETE = 'Entrez le PIN pour supprimer';
const TEXT_WRONG = 'PIN incorrect';

let digits = '';
let profile = null;
/** Runs with the profile once its PIN is right, instead of opening it. */
let pendingDeletion = null;
let checking = false;
let autoTimer = null;
let resetTimer = null;

const el = (id) => document.getElementById(id);

function build() {
  if (el('pin-overlay')) return;
  const keys = KEYS.map((key) => h('button', {
    type: 'button', class: `pin-key${key in KEY_LABELS ? ' pin-key-fn' : ''}`, dataset: { key },
    'aria-label': key === 'del' ? 'Effacer' : key === 'ok' ? 'Valider' : key,
  }, KEY_LABELS[key] ?? key));
  const pad = h('div', { class: 'pin-keys' }, keys);
  pad.addEventListener('click', (e) => {
    const key = e.target.closest('.pin-key')?.dataset.key;
    if (key) pinKey(key);
  });
  const cancel = h('button', { type: 'button', id: 'pin-cancel', class: 'btn btn-o pin-cancel' }, 'Annuler');
  cancel.addEventListener('click', pinClose);
  document.body.append(h('div', { id: 'pin-overlay', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'pin-title' },
    h('div', { class: 'pin-box' },
      h('div', { id: 'pin-av', class: 'pin-av' }),
      h('div', { id: 'pin-title', class: 'pin-title' }),
      h('div', { id: 'pin-sub', class: 'pin-sub' }),
      h('div', { id: 'pin-err', class: 'pin-err', 'aria-live': 'assertive' }),
      h('div', { id: 'pin-dots', class: 'pin-dots' }, Array.from({ length: PIN_LENGTH }, () => h('span', { class: 'pin-dot' }))),
      pad,
      cancel)));
  // Capture phase, so the application's own shortcuts do not see keys meant for the pad.
  window.addEventListener('keydown', onKeyDown, true);
}

const isOpen = () => el('pin-overlay')?.classList.contains('open') ?? false;

function onKeyDown(e) {
  if (!isOpen()) return;
  let key = null;
  if (/^[0-9]$/.test(e.key)) key = e.key;
  else if (e.key === 'Backspace') key = 'del';
  else if (e.key === 'Enter') key = 'ok';
  else if (e.key !== 'Escape') return;
  e.preventDefault();
  e.stopImmediatePropagation();
  if (key) pinKey(key);
  else pinClose();
}

function drawDots() {
  el('pin-dots').querySelectorAll('.pin-dot').forEach((dot, i) => dot.classList.toggle('on', i < digits.length));
}

function setWrong(wrong) {
  el('pin-err').textContent = wrong ? TEXT_WRONG : '';
  el('pin-dots').classList.toggle('wrong', wrong);
}

/** Opens the pad for a profile; with `deletion`, a correct PIN runs it instead of opening the profile. */
export function pinOpen(target, deletion = null) {
  build();
  pinClose();
  profile = target;
  pendingDeletion = deletion;
  const av = el('pin-av');
  av.textContent = pfInitials(target.name);
  av.style.background = target.color ?? '';
  el('pin-title').textContent = target.name ?? '';
  el('pin-sub').textContent = deletion ? TEXT_DELETE : TEXT_UNLOCK;
  el('pin-overlay').classList.toggle('deleting', Boolean(deletion));
  el('pin-overlay').classList.add('open');
  document.activeElement?.blur?.(); // keys must not also reach the card or button underneath
}

/** Closes the pad and forgets the digits, the profile and any pending deletion. */
export function pinClose() {
  clearTimeout(autoTimer);
  clearTimeout(resetTimer);
  digits = '';
  profile = null;
  pendingDeletion = null;
  if (!el('pin-overlay')) return;
  setWrong(false);
  drawDots();
  el('pin-overlay').classList.remove('open');
}

/** One key of the pad: "0" to "9", "del" or "ok". */
export function pinKey(key) {
  if (key === 'del') {
    digits = digits.slice(0, -1);
    setWrong(false);
    drawDots();
  } else if (key === 'ok') {
    confirmPin();
  } else if (/^[0-9]$/.test(key) && digits.length < PIN_LENGTH && !checking) {
    digits += key;
    drawDots();
    if (digits.length === PIN_LENGTH) {
      clearTimeout(autoTimer);
      autoTimer = setTimeout(() => pinKey('ok'), AUTO_CONFIRM_MS);
    }
  }
}

async function confirmPin() {
  if (digits.length !== PIN_LENGTH || !profile || checking) return;
  clearTimeout(autoTimer);
  const entered = digits;
  const target = profile;
  const deletion = pendingDeletion;
  checking = true;
  el('pin-dots').classList.add('checking'); // the salted check takes a moment
  let result;
  try {
    result = await pinVerify(entered, target.pin);
  } catch (err) {
    console.error('[LX] pinVerify', err);
    result = { ok: false, upgrade: false };
  } finally {
    checking = false;
    el('pin-dots').classList.remove('checking');
  }
  if (profile !== target || digits !== entered) return; // closed or changed meanwhile
  if (!result.ok) {
    showWrong();
    return;
  }
  pinClose();
  if (deletion) {
    deletion(target);
    return;
  }
  await pfActivate(target.id);
  if (result.upgrade) upgradeStoredPin(target, entered);
}

function showWrong() {
  setWrong(true);
  clearTimeout(resetTimer);
  resetTimer = setTimeout(() => {
    digits = '';
    el('pin-dots').classList.remove('wrong');
    drawDots();
  }, ERROR_RESET_MS);
}

// An old quick hash is replaced by the salted form once the PIN is known to be right.
async function upgradeStoredPin(target, pin) {
  try {
    const stored = await pinHash(pin);
    const list = pfAll();
    const current = list.find((p) => p.id === target.id);
    if (!current || current.pin !== target.pin) return; // changed meanwhile: keep the newer PIN
    current.pin = stored;
    pfSave(list);
  } catch (err) {
    console.error('[LX] PIN upgrade', err);
  }
}

// A shared profile as the document follows it, from the host's `lx-shared` events: its
// state under the profile's name in the sidebar, the server's changes applied through the
// one door, and the user's refused versions kept and offered back.
import { h, setupStep, toast, whenComplete } from '../frame/kit.js';
import { _pfActive, setChangeAuthor } from '../records/env.js';
import { DB, applyChangesFromElsewhere, pfOnActivate } from '../records/index.js';
import { changesFromEntries } from '../records/shared-entries.js';
import { sharedStateText } from '../records/shared-form.js';
import { keepVersion } from '../records/shared-versions.js';
import { showRefusedVersions } from './refused-versions.js';

const shared = () => globalThis.LX_Shared;
const isObject = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// the profile whose records are loaded and drawn, and its state as last heard
let ready = null;
let state = null;
// changes heard while their profile was still loading, applied once it is
const waiting = [];
let applying = Promise.resolve();

function showState() {
  let line = document.getElementById('sbp-shared');
  if (!line) {
    const name = document.getElementById('sbp-name');
    if (!name) return;
    line = h('span', { id: 'sbp-shared', class: 'sbp-shared', 'aria-live': 'polite' });
    name.after(line);
  }
  line.hidden = !state;
  if (!state) return;
  line.textContent = sharedStateText(state);
  line.title = line.textContent; // the narrow sidebar may cut it
  line.classList.toggle('offline', !state.online);
}

function applyChanges(entries) {
  applying = applying
    .then(() => applyChangesFromElsewhere(changesFromEntries(entries, DB), { save: true }))
    .catch((err) => console.error('[LX] changements du serveur partagé', err));
}

function onEvent(detail) {
  if (!isObject(detail)) return;
  const { type, profileId } = detail;
  if (type === 'refused') {
    if (!keepVersion(profileId, detail, Date.now())) return;
    if (profileId !== _pfActive) return;
    toast(String(detail.message ?? ''), 'err');
    showRefusedVersions();
  } else if (profileId !== _pfActive) {
    // another profile's: the host gives its changes again when that profile is opened
  } else if (type === 'status') {
    state = { ...state, online: detail.online === true, pending: Number(detail.pending) || 0 };
    showState();
  } else if (type === 'changes' && isObject(detail.entries)) {
    if (ready === profileId) applyChanges(detail.entries);
    else waiting.push(detail);
  }
}

async function onActivate(profile) {
  if (shared()?.available !== true) return;
  const id = profile?.id ?? null;
  ready = id;
  state = null;
  showState();
  showRefusedVersions();
  for (const detail of waiting.splice(0)) if (detail.profileId === id) applyChanges(detail.entries);
  // a local profile has nothing to ask the host
  if (profile?.shared !== true) return;
  const answer = await shared().status(id).catch((err) => {
    console.error('[LX] état du profil partagé', err);
    return null;
  });
  if (_pfActive !== id || !isObject(answer)) return;
  setChangeAuthor(answer.author);
  state = { ...answer, ...state };
  showState();
}

setupStep('records', 'shared profile activation', () => pfOnActivate(onActivate));
// the bridge publishes its facades after the document's script
whenComplete('shared profile events', () => {
  if (shared()?.available === true) shared().listen(onEvent);
});

// The frame's own start-up steps, at their places in the start-up order.
import { configureRecords, onRecordsChanged, pfInit, pfLoadLegacy, pfOnActivate, recordsBeingCompared } from '../records/index.js';
import { pfInitials } from '../records/pin.js';
import { applySavedHue, applySavedLook } from './theme.js';
import { setupStep, whenComplete, whenLoaded } from './boot.js';
import { wireCollapse, wireNarrowSidebar, wireNavigation } from './sidebar.js';
import { wireThemeButton } from './theme-button.js';
import { closeRecordDialogs, wireRecordDialogs } from './dialogs.js';
import { drawPage } from './drawers.js';
import { currentPageKey } from './router.js';
import { toast } from './toast.js';
import { holdWarmingWhile, warmWhenIdle } from './idle-warming.js';
import { showReadOnlyNotice } from './read-only-notice.js';
import { showStoreNotice } from './store-notice.js';

const ACTIVATION_REDRAW_MS = 50;
const DASHBOARD_SECOND_PASS_MS = 150;

function showProfile(profile) {
  const av = document.getElementById('sbp-av');
  const name = document.getElementById('sbp-name');
  if (!profile || !av || !name) return;
  av.textContent = pfInitials(profile.name ?? '');
  av.style.background = profile.color ?? '';
  name.textContent = profile.name ?? 'Profil';
}

// Only the page on display: every other page draws itself when it is shown.
function redrawAfterActivation() {
  drawPage(currentPageKey() || 'dashboard');
}

// Every overlay starts closed, whatever an earlier step left open.
function resetOverlays() {
  for (const id of ['ev-modal-overlay', 'rapport-overlay']) {
    const el = document.getElementById(id);
    if (el) el.style.display = 'none';
  }
  document.getElementById('cmd-overlay')?.classList.remove('open');
  closeRecordDialogs();
  document.body.classList.remove('no-scroll');
  document.body.style.overflow = '';
}

// Every bundled face is fetched in an idle moment after start: a face first needed when a
// page opens would be fetched then, and that page laid out again once it arrives.
function loadEveryFontFace() {
  // A face that cannot be read leaves its text in the fallback font, as it would on first use.
  for (const face of document.fonts ?? []) face.load().catch(() => {});
  return true;
}

setupStep('records', 'records environment', () => configureRecords({
  notify: (message, kind, { lasting = false } = {}) => (lasting ? showStoreNotice(message) : toast(message, kind)),
  pageOnDisplay: () => document.querySelector('.page.active')?.id ?? '',
}));
setupStep('records', 'records compared before preparation', () => holdWarmingWhile(recordsBeingCompared));
setupStep('records', 'profile activation', () => pfOnActivate((profile) => {
  showProfile(profile);
  setTimeout(redrawAfterActivation, ACTIVATION_REDRAW_MS);
}));
// A change made elsewhere (another window, a shared server) is drawn as the user's own are:
// the page on display is drawn again from the records.
setupStep('records', 'records changed elsewhere', () => onRecordsChanged(({ origin, state }) => {
  if (origin === 'elsewhere' && state !== 'applied') drawPage(currentPageKey());
}));
setupStep('legacy records', 'legacy records', pfLoadLegacy);
setupStep('frame', 'navigation', wireNavigation);
setupStep('frame', 'theme button', wireThemeButton);
setupStep('frame', 'record dialogs', wireRecordDialogs);
setupStep('first drawing', 'first dashboard drawing', () => setTimeout(() => {
  drawPage('dashboard');
  setTimeout(() => { if (currentPageKey() === 'dashboard') drawPage('dashboard'); }, DASHBOARD_SECOND_PASS_MS);
}, 0));
setupStep('sidebar', 'sidebar collapse', wireCollapse);
setupStep('sidebar', 'narrow sidebar', wireNarrowSidebar);
setupStep('accent and graph', 'accent hue', applySavedHue);
whenComplete('profile start-up', pfInit);
whenLoaded('palette and theme', applySavedLook);
whenLoaded('overlays closed', resetOverlays);
whenLoaded('every font face', () => warmWhenIdle(loadEveryFontFace));
whenLoaded('read-only notice', showReadOnlyNotice);

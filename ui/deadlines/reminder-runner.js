// Shows the open profile's due reminders through the desktop's notification
// service (host commands), at the profile's opening and then at each reminder
// time and each midnight while the window stays open. Which reminders were shown
// is kept by the host per profile: `reminders_claim` answers only the keys no
// window claimed before, so a restart or a second window never shows one twice.
// A click on a notification comes back as the `lx-notification` event.
// On a large profile the reminders take a while to compute: they are computed in
// the page's idle moments (reminder-passes.js), so the window never stops answering.
import { DB, _pfActive, onPersist, pfAll, pfOnActivate } from '../records/index.js';
import { setupStep } from '../frame/boot.js';
import { reminderNotices } from './reminders.js';
import { reminderPasses } from './reminder-passes.js';
import { readReminderSettings } from './reminder-settings.js';
import { openDue, showDigest } from './digest-panel.js';
import { goPage } from '../frame/router.js';

const desktop = () => globalThis.LX_Desktop;
const DAY_MS = 86400000;
let timer = null;
// notification id → its target (null: the day's digest), for the clicks
const targets = new Map();
const passes = reminderPasses({ records: () => DB, profile: () => _pfActive });

// The next moment something may fall due: today's reminder time if still ahead, else midnight.
function nextCheck(now, time) {
  const [h, m] = time.split(':').map(Number);
  const at = new Date(now.getFullYear(), now.getMonth(), now.getDate(), h, m);
  if (at > now) return at - now;
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1) - now;
}

/** Claims and shows the reminders due now for the open profile; answers the notifications shown. */
export async function showDueReminders(now = new Date()) {
  const profileId = _pfActive;
  if (!profileId || desktop()?.available !== true) return [];
  const due = await passes.due(profileId, readReminderSettings(), now);
  if (!due?.length) return [];
  const answer = await desktop().claimReminders(profileId, due.map((r) => r.key));
  const claimed = new Set(Array.isArray(answer) ? answer : []);
  if (_pfActive !== profileId) return [];
  const locked = Boolean(pfAll().find((p) => p.id === profileId)?.pin);
  const notices = reminderNotices(due.filter((r) => claimed.has(r.key)), { locked });
  for (const notice of notices) {
    targets.set(notice.id, notice.target);
    await desktop().notify(notice);
  }
  return notices;
}

function schedule() {
  clearTimeout(timer);
  const now = new Date();
  timer = setTimeout(() => {
    showDueReminders().catch((err) => console.error('[LX] rappels', err)).finally(schedule);
  }, Math.min(nextCheck(now, readReminderSettings().time), DAY_MS) + 1000);
}

function onClick(event) {
  const id = event.detail?.id;
  if (!targets.has(id)) return;
  const target = targets.get(id);
  if (target) openDue(target);
  else {
    goPage('dashboard');
    showDigest(true);
  }
}

setupStep('pages', 'desktop reminders', () => {
  document.addEventListener('lx-notification', onClick);
  onPersist(() => passes.recordsChanged());
  pfOnActivate(() => {
    showDueReminders().catch((err) => console.error('[LX] rappels', err)).finally(schedule);
  });
});

// The sidebar block that shows the active profile.
import { _pfActive } from '../records/env.js';
import { pfAll } from '../records/profiles.js';
import { pfInitials } from '../records/pin.js';

/** Shows the active profile in the sidebar block. */
export function pfUpdateSidebar() {
  const profile = pfAll().find((p) => p.id === _pfActive);
  const av = document.getElementById('sbp-av');
  const name = document.getElementById('sbp-name');
  if (!profile || !av || !name) return;
  av.textContent = pfInitials(profile.name);
  av.style.background = profile.color ?? '';
  name.textContent = profile.name ?? '';
}

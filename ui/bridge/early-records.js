// Run before the document's own script is even parsed: asks the host for the records of
// the profile start-up opens by itself (the only one, without a PIN), so the host reads
// them and they cross to the page while the page starts. The bridge hands them to the
// records layer's first load of that profile; a load of any other profile drops them.
import { openRecords } from './facades.js';

const host = window.__LX_HOST__;

function profileOpenedAtStart() {
  try {
    const list = JSON.parse(window.localStorage.getItem('lx-profiles'));
    return Array.isArray(list) && list.length === 1 && !list[0]?.pin && typeof list[0].id === 'string' ? list[0].id : null;
  } catch {
    return null;
  }
}

const profileId = host && typeof host.invoke === 'function' ? profileOpenedAtStart() : null;
if (profileId) {
  const loading = openRecords((command, args) => host.invoke(command, args), profileId);
  // a failure is told to the load that takes it
  loading.then((opened) => opened?.parts.forEach((part) => part.catch(() => {})), () => {});
  window.__LX_EARLY_RECORDS__ = { profileId, loading };
}

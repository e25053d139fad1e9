// Bridge script, loaded last by the document: publishes LX_Files and LX_DB and,
// inside the host, mirrors profile database writes to the host's database file.
// A bundle of its own: it reads only page globals, never the app's modules.
import { createHostFacades, createInertFacades, currentProfileId, installStorageHook } from './facades.js';

function readDataUrl(file) {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(file);
  });
}

const host = window.__LX_HOST__;
if (!host || typeof host.invoke !== 'function') {
  Object.assign(window, createInertFacades());
  console.log('[LX-Bridge] Mode navigateur : hôte absent, facades inertes');
} else {
  console.log('[LX-Bridge] Hôte Lexivo détecté');
  const facades = createHostFacades({
    invoke: (command, args) => host.invoke(command, args),
    profileId: () => currentProfileId(window, window.localStorage),
    readDataUrl,
  });
  Object.assign(window, facades);
  installStorageHook(Storage.prototype, window.localStorage, (value) => facades.LX_DB.save(value));
  console.log('[LX-Bridge] Bridge initialisé — LX_Files et LX_DB disponibles');
}

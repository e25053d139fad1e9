// Bridge script, loaded last by the document: publishes the facades (LX_Files, LX_DB,
// LX_Records, LX_Keys, LX_AI, LX_Desktop, LX_Shared). A bundle of its own: it reads only page
// globals, never the app's modules.
import { createHostFacades, createInertFacades, currentProfileId } from './facades.js';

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
    takeEarlyRecords() {
      const early = window.__LX_EARLY_RECORDS__ ?? null;
      delete window.__LX_EARLY_RECORDS__;
      return early;
    },
  });
  Object.assign(window, facades);
  console.log('[LX-Bridge] Bridge initialisé — LX_Files, LX_DB et LX_Records disponibles');
}

// Which records store holds the profiles: the host's inside the host (the bridge
// publishes LX_Records there), IndexedDB in a browser. Resolved at first use, since
// the bridge script runs after the document's modules.
import { env } from '../env.js';
import { createHostBackend } from './host-backend.js';
import { createIdbBackend } from './idb-backend.js';

let chosen = null;

export function recordsBackend() {
  if (env.records) return env.records;
  if (chosen) return chosen;
  const host = globalThis.LX_Records;
  if (host?.available) chosen = createHostBackend(host);
  else if (globalThis.indexedDB) chosen = createIdbBackend(globalThis.indexedDB);
  return chosen;
}

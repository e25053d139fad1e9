// The records store inside the host, over the bridge's LX_Records facade (the host's
// records_* and blob_* commands). The host writes on one thread in call order, so
// the bytes sent before a batch are on disk before the batch that references them.
import { readEntryPart } from './entry-parts.js';

/** The batch as the host takes it: entry texts are spliced in as they are, never parsed again. */
export function batchText({ seq, base, put, del }) {
  const parts = [];
  for (const [key, text] of put) parts.push(`${JSON.stringify(key)}:${text}`);
  return `{"seq":${seq},"base":${base},"put":{${parts.join(',')}},"del":${JSON.stringify(del)}}`;
}

// The host writes each part when it is asked for: a commit landing between two parts
// (another instance of the records layer on the same store) makes the load start again.
const CHANGED_WHILE_READ = /^Records changed while being read/;
const LOAD_TRIES = 3;

async function loadOnce(host, pid, loaded, repaired) {
  const stored = await host.load(pid);
  if (stored === null || stored === undefined) return null;
  if (stored.recovery) repaired(stored.recovery);
  const values = {};
  const texts = new Map();
  await Promise.all(stored.parts.map((part) => part.then((text) => {
    for (const key of readEntryPart(text, values, texts)) loaded(key, values[key], texts.get(key));
  })));
  return { seq: stored.seq, values, texts };
}

const nullWhenMissing = (err) => {
  if (/^Blob not found/.test(String(err?.message ?? err))) return null;
  throw err;
};

export function createHostBackend(host) {
  let readOnly = null;
  return {
    kind: 'host',
    // Why the host's data folder cannot be written (the system's words), or null; asked once.
    readOnlyReason() {
      readOnly ??= host.dataFolderState().then(
        (state) => (state?.writable === false ? String(state.reason ?? '') : null),
        (err) => {
          console.error('[LX] état du dossier de données', err);
          return null;
        },
      );
      return readOnly;
    },
    // `loaded(key, value, text)` is told of each entry as its part is read, while later parts still travel.
    // `recovery`: what the host repaired when it opened the store, given by its first opening only.
    async load(pid, loaded = () => {}) {
      let recovery = null;
      for (let tries = 1; ; tries++) {
        try {
          const stored = await loadOnce(host, pid, loaded, (told) => { recovery ??= told; });
          return stored && { ...stored, recovery };
        } catch (err) {
          if (tries >= LOAD_TRIES || !CHANGED_WHILE_READ.test(String(err?.message ?? err))) throw err;
        }
      }
    },
    async commit(pid, batch) {
      await Promise.all(batch.blobs.map(({ id, base64 }) => host.blobPut(pid, id, base64)));
      await host.commit(pid, batchText(batch));
    },
    blobGet: (pid, id) => host.blobGet(pid, id).catch(nullWhenMissing),
    blobGetRange: (pid, id, offset, length) => host.blobGetRange(pid, id, offset, length).catch(nullWhenMissing),
    blobPut: (pid, id, base64) => host.blobPut(pid, id, base64),
    blobDelete: (pid, id) => host.blobDelete(pid, id),
    blobList: (pid) => host.blobList(pid),
    // The host keeps a deleted profile's files; its daily snapshots can bring them back.
    dropProfile: async () => {},
    legacyLoad: (pid) => host.legacyLoad(pid),
    // The host writes the backup file itself, each marker replaced by its blob's bytes.
    backupExport: (pid, fileName, text, marker) => host.backupExport(pid, fileName, text, marker),
    profileList: Object.freeze({
      read: () => host.profileListRead(),
      save: (listJson) => host.profileListSave(listJson),
    }),
    snapshots: Object.freeze({
      list: (pid) => host.snapshotsList(pid),
      restore: (pid, id) => host.snapshotRestore(pid, id),
    }),
  };
}

// The facades the bridge publishes (LX_Files, LX_DB, LX_Keys), in host and browser form,
// and the storage hook that mirrors profile database writes to the host.

export const NO_HOST = "Hôte Lexivo non disponible";
const NO_DIALOG = 'Dialog non disponible';

const reject = (message) => Promise.reject(new Error(message));

/** Profile folder of a host call, found at the moment of the call. */
export function currentProfileId(page, storage) {
  if (page._pfActive) return page._pfActive;
  try {
    return storage.getItem('lx-last-pf') || 'default';
  } catch {
    return 'default';
  }
}

/**
 * Facades over the host's commands. `invoke(command, args)` is the shell's entry,
 * `profileId()` the folder of each call, `readDataUrl(file)` reads a file as a data URL.
 */
export function createHostFacades({ invoke, profileId, readDataUrl }) {
  const stats = () => invoke('get_storage_stats', { profileId: profileId() });
  const LX_Files = Object.freeze({
    available: true,
    async save(opts = {}) {
      const { file } = opts;
      if (!file) throw new Error('Fichier manquant');
      const folder = profileId();
      const dataUrl = await readDataUrl(file);
      return invoke('save_attachment', {
        profileId: folder,
        litigeRef: opts.litigeRef || 'unknown',
        eventId: opts.eventId || '',
        fileName: opts.fileName || file.name || 'document.pdf',
        fileDataBase64: dataUrl.slice(dataUrl.indexOf(',') + 1),
        mimeType: file.type || 'application/pdf',
      });
    },
    read: (storedName) => invoke('read_attachment', { profileId: profileId(), storedName }),
    remove: (storedName, attachmentId) =>
      invoke('delete_attachment', { profileId: profileId(), storedName, attachmentId }).then(() => true),
    list: (litigeRef) => invoke('list_attachments', { profileId: profileId(), litigeRef: litigeRef || null }),
    // The shell offers no file dialogs to the document.
    exportTo: () => reject(NO_DIALOG),
    stats,
    openFolder: () => stats().then((s) => invoke('open_in_explorer', { path: s.attachments_path })),
    pickFile: () => reject(NO_DIALOG),
  });
  const LX_DB = Object.freeze({
    available: true,
    save: (data) =>
      invoke('save_database', {
        profileId: profileId(),
        dataJson: typeof data === 'string' ? data : JSON.stringify(data),
      }).then(() => true),
    async load() {
      const text = await invoke('load_database', { profileId: profileId() });
      if (text === null || text === undefined || text === '') return null;
      try {
        return JSON.parse(text);
      } catch (err) {
        console.error('[LX-Bridge] Erreur parsing database:', err);
        return null;
      }
    },
  });
  // Language-model service keys, kept in the system's credential store.
  const LX_Keys = Object.freeze({
    available: true,
    read: (service) => invoke('read_service_key', { service }),
    save: (service, key) => invoke('save_service_key', { service, key }).then(() => true),
  });
  return { LX_Files, LX_DB, LX_Keys };
}

/** Outside the host: the same members, answering without failing where they can. */
export function createInertFacades() {
  const unavailable = () => reject(NO_HOST);
  return {
    LX_Files: Object.freeze({
      available: false,
      save: unavailable,
      read: unavailable,
      remove: unavailable,
      list: () => Promise.resolve([]),
      exportTo: unavailable,
      stats: () => Promise.resolve({ total_files: 0, total_size_bytes: 0 }),
      openFolder: unavailable,
    }),
    LX_DB: Object.freeze({
      available: false,
      save: unavailable,
      load: () => Promise.resolve(null),
    }),
    LX_Keys: Object.freeze({ available: false, read: unavailable, save: unavailable }),
  };
}

/** Profile database keys ("lxp-<id>-data") and the pre-profile database key. */
export function isMirroredKey(key) {
  const text = String(key);
  return text.includes('-data') || text === 'lx1';
}

/**
 * Replaces `proto.setItem` so that every write of a database key to `store` is also
 * handed to `mirror`, without waiting and ignoring its failures. The mirror is sent
 * even when the store's own write throws (a full store): the host copy then holds the
 * only current text. The store's error still reaches the caller.
 */
export function installStorageHook(proto, store, mirror) {
  const write = proto.setItem;
  proto.setItem = function setItem(key, value) {
    let failure = null;
    try {
      write.call(this, key, value);
    } catch (err) {
      failure = err;
    }
    if (this === store && isMirroredKey(key)) {
      try {
        Promise.resolve(mirror(value)).catch(() => {});
      } catch {
        // a mirror that cannot even start never affects the save
      }
    }
    if (failure) throw failure;
  };
}

// The facades the bridge publishes, in host and browser form: LX_Files (the host's
// attachment store of the nine commands), LX_DB (the host's legacy database file,
// read once when a profile moves to its records store), LX_Records (the host's
// records store, attachment bytes and automatic snapshots), LX_Keys (language-model
// service keys in the system's credential store), LX_AI (the assistant's requests,
// carried by the host to the service addresses it keeps), LX_Desktop (what the desktop
// does for the document: saving the view as PDF, desktop reminders, start at login) and
// LX_Shared (a profile kept on the department's server: joining it, its state, and the
// host's `lx-shared` events).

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
export function createHostFacades({ invoke, profileId, readDataUrl, takeEarlyRecords = () => null, events = globalThis.document }) {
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
  // The host sends to the configured address of `service` itself; the page names only the path.
  const LX_AI = Object.freeze({
    available: true,
    request: ({ service, path, headers, body }) =>
      invoke('ai_request', { service, path, headersJson: JSON.stringify(headers), body })
        .then((answer) => ({ status: answer.status, text: answer.body })),
    readEndpoints: () => invoke('ai_endpoints_read', {}),
    saveEndpoints: (endpoints) => invoke('ai_endpoints_save', { endpointsJson: JSON.stringify(endpoints) }),
  });
  const LX_Desktop = Object.freeze({
    available: true,
    // the path of the PDF saved in the downloads folder
    printToPdf: (fileName) => invoke('print_to_pdf', { fileName }),
    // the keys of `keys` no start has claimed before for the profile
    claimReminders: (profileId, keys) => invoke('reminders_claim', { profileId, keysJson: JSON.stringify(keys) }),
    notify: ({ id, title, body }) => invoke('notify_show', { id, title, body }),
    // whether Lexivo starts at login, as the host found or left it
    startsAtLogin: () => invoke('autostart_read', {}),
    setStartAtLogin: (on) => invoke('autostart_set', { state: on ? 'on' : 'off' }),
  });
  const LX_Shared = Object.freeze({
    available: true,
    // The password goes to the host in this call only; the host keeps it in the keyring.
    join: ({ profileId: id, host, port, database, user, password, caFile = '', author, create }) =>
      invoke('shared_join', { profileId: id, host, port, database, user, password, caFile, author, create }),
    // null for a profile that is not shared, else `{ online, pending, author, server }`
    status: (id) => invoke('shared_status', { profileId: id }),
    listen: (listener) => listenShared(events, listener),
  });
  return { LX_Files, LX_DB, LX_Records: createHostRecords(invoke, takeEarlyRecords), LX_Keys, LX_AI, LX_Desktop, LX_Shared };
}

/** Calls `listener(detail)` for each `lx-shared` event the host dispatches; returns the function that stops it. */
function listenShared(events, listener) {
  const heard = (event) => listener(event.detail);
  events.addEventListener('lx-shared', heard);
  return () => events.removeEventListener('lx-shared', heard);
}

// Parts asked for with the opening itself, before its answer gives their number: the host
// writes and sends the first ones while the page is still busy starting.
export const PARTS_ASKED_AHEAD = 4;

/**
 * A profile's records from the host: null for a profile without a store, else `{ seq, parts, recovery }`,
 * each part a promise of a JSON object of entries; `recovery` what the host repaired when it
 * opened a damaged store (told once), else null. In parts asked for side by side: WebKit
 * carries several answers of a few MB much faster than one of tens of MB, and each part's
 * text can be read as soon as it comes. The parts of this reading are "<reading>/<index>".
 */
export async function openRecords(invoke, profileId) {
  const reading = `r${Math.random().toString(36).slice(2, 12)}${Date.now().toString(36)}`;
  const opening = invoke('records_open', { profileId, reading });
  const ahead = new Map();
  for (let i = 0; i < PARTS_ASKED_AHEAD; i++) {
    const token = `${reading}/${i}`;
    const part = invoke('records_part', { token });
    part.catch(() => {}); // past the last part: not found, and not needed
    ahead.set(token, part);
  }
  const opened = await opening;
  if (opened === null || opened === undefined) return null;
  return {
    seq: opened.seq,
    parts: opened.parts.map((token) => ahead.get(token) ?? invoke('records_part', { token })),
    recovery: opened.recovery ?? null,
  };
}

/**
 * The host's records store. `load` answers as openRecords; the first load may take the
 * records asked for before the document's script ran (`takeEarlyRecords()` gives them
 * once: `{ profileId, loading }` or null). `commit` takes the batch as JSON text;
 * `legacyLoad` the old database.json text or null.
 */
export function createHostRecords(invoke, takeEarlyRecords = () => null) {
  return Object.freeze({
    available: true,
    load(profileId) {
      const early = takeEarlyRecords();
      return early?.profileId === profileId ? early.loading : openRecords(invoke, profileId);
    },
    commit: (profileId, batchJson) => invoke('records_commit', { profileId, batchJson }),
    blobPut: (profileId, id, dataBase64) => invoke('blob_put', { profileId, id, dataBase64 }),
    blobGet: (profileId, id) => invoke('blob_get', { profileId, id }),
    // `length` bytes from `offset`, as base64: a large file crosses in pieces
    blobGetRange: (profileId, id, offset, length) => invoke('blob_get', { profileId, id, offset, length }),
    blobDelete: (profileId, id) => invoke('blob_delete', { profileId, id }),
    blobList: (profileId) => invoke('blob_list', { profileId }),
    snapshotsList: (profileId) => invoke('snapshots_list', { profileId }),
    snapshotRestore: (profileId, id) => invoke('snapshot_restore', { profileId, id }),
    backupExport: (profileId, fileName, text, marker) => invoke('backup_export', { profileId, fileName, text, marker }),
    // `{ writable, reason }`: a data folder the host could not write at start is read-only for the whole run
    dataFolderState: () => invoke('data_folder_state', {}),
    // The host's copy of the profile list (null when it has none), and its replacement.
    profileListRead: () => invoke('profile_list_read', {}),
    profileListSave: (listJson) => invoke('profile_list_save', { listJson }),
    async legacyLoad(profileId) {
      const text = await invoke('load_database', { profileId });
      return typeof text === 'string' && text !== '' ? text : null;
    },
  });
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
    LX_Records: Object.freeze({ available: false }),
    LX_Keys: Object.freeze({ available: false, read: unavailable, save: unavailable }),
    LX_AI: Object.freeze({ available: false, request: unavailable, readEndpoints: unavailable, saveEndpoints: unavailable }),
    LX_Desktop: Object.freeze({
      available: false,
      printToPdf: unavailable,
      claimReminders: unavailable,
      notify: unavailable,
      startsAtLogin: unavailable,
      setStartAtLogin: unavailable,
    }),
    LX_Shared: Object.freeze({ available: false, join: unavailable, status: () => Promise.resolve(null), listen: () => () => {} }),
  };
}

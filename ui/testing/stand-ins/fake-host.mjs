// A stand-in for the shell's invoke entry, injected before the document runs, so the
// page behaves as inside the host. It records every call (long texts by length) and
// keeps, per profile, the legacy database file, the records store (seq and entries,
// refusing a batch whose base is not its seq, as the host does), the attachment
// bytes, a list of snapshots (window.__hostSnapshots, set by a test), the reminders
// claimed per profile and the profile list's copy. It refuses a command the host lacks,
// so a misspelt name fails the page tests as it fails in the host;
// window.__hostCommandNames lists the ones it answers.
export function installFakeHost(page, { failing = false } = {}) {
  return page.addInitScript((failing) => {
    const calls = [];
    const files = {};
    const stores = {};
    const blobs = {};
    const parts = {};
    const short = (text) => (typeof text === 'string' && text.length > 4096 ? `<${text.length} chars>` : text);
    window.__hostCalls = calls;
    window.__hostStores = stores;
    window.__hostBlobs = blobs;
    window.__hostSnapshots = {};
    const ascii = (text) => text.replace(/[^\x00-\x7f]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);
    // As the host writes a part: entries separated by ",\n", everything past ASCII escaped,
    // each record's history replaced by 0 and given on a line after the object.
    const hostPart = (entries) => {
      const lines = [];
      const texts = entries.map(([key, value], index) => {
        if (!key.startsWith('r:') || !Array.isArray(value?.hist) || !value.hist.length) return `${JSON.stringify(key)}:${ascii(JSON.stringify(value))}`;
        const marked = ascii(JSON.stringify({ ...value, hist: '\0' }));
        const offset = marked.indexOf('"hist":"\\u0000"') + 7;
        lines.push(`${index} ${offset} ${ascii(JSON.stringify(value.hist))}`);
        return `${JSON.stringify(key)}:${marked.slice(0, offset)}0${marked.slice(offset + 8)}`;
      });
      return [`{${texts.join(',\n')}}`, ...lines].join('\n');
    };
    // One answer per command the document sends; a name not here is refused as the host does.
    const answers = {
      save_database: ({ profileId, dataJson }) => { files[profileId] = dataJson; return true; },
      load_database: ({ profileId }) => files[profileId] ?? null,
      // The records come in two parts, as the host sends a large profile in several.
      records_open: ({ profileId, reading }) => {
        const store = stores[profileId];
        if (!store) return null;
        const keys = Object.keys(store.entries);
        const halves = [keys.slice(0, keys.length >> 1), keys.slice(keys.length >> 1)];
        return {
          seq: store.seq,
          parts: halves.map((part, i) => {
            const token = `${reading ?? Math.random()}/${i}`;
            parts[token] = hostPart(part.map((key) => [key, store.entries[key]]));
            return token;
          }),
        };
      },
      records_part: ({ token }) => {
        const text = parts[token];
        if (text === undefined) throw 'Records part not found: it was taken already or let go';
        delete parts[token];
        return text;
      },
      records_commit: ({ profileId, batchJson }) => {
        const batch = JSON.parse(batchJson);
        const store = stores[profileId] ?? { seq: 0, entries: {} };
        if (batch.base !== store.seq) throw `Conflict: stored copy is newer (seq ${store.seq})`;
        Object.assign(store.entries, batch.put);
        for (const key of batch.del) delete store.entries[key];
        store.seq = batch.seq;
        stores[profileId] = store;
        return { seq: store.seq };
      },
      blob_put: ({ profileId, id, dataBase64 }) => { blobs[`${profileId}/${id}`] = dataBase64; return true; },
      blob_get: ({ profileId, id, offset, length }) => {
        if (!(`${profileId}/${id}` in blobs)) throw `Blob not found: ${id}`;
        const base64 = blobs[`${profileId}/${id}`];
        if (offset === undefined && length === undefined) return base64;
        return btoa(atob(base64).slice(offset ?? 0, (offset ?? 0) + (length ?? Infinity)));
      },
      blob_delete: ({ profileId, id }) => { delete blobs[`${profileId}/${id}`]; return true; },
      blob_list: ({ profileId }) => Object.keys(blobs).filter((k) => k.startsWith(`${profileId}/`)).map((k) => k.slice(profileId.length + 1)),
      snapshots_list: ({ profileId }) => window.__hostSnapshots[profileId] ?? [],
      // Kept in the tab's session storage, so a reload (a restart) still knows them.
      reminders_claim: ({ profileId, keysJson }) => {
        const key = `fake-host-reminders-${profileId}`;
        const seen = new Set(JSON.parse(sessionStorage.getItem(key) ?? '[]'));
        const fresh = JSON.parse(keysJson).filter((k) => !seen.has(k));
        sessionStorage.setItem(key, JSON.stringify([...seen, ...fresh]));
        return fresh;
      },
      profile_list_read: () => JSON.parse(sessionStorage.getItem('fake-host-profile-list') ?? 'null'),
      profile_list_save: ({ listJson }) => { sessionStorage.setItem('fake-host-profile-list', listJson); return true; },
      autostart_read: () => sessionStorage.getItem('fake-host-autostart') === 'on',
      autostart_set: ({ state }) => { sessionStorage.setItem('fake-host-autostart', state); return state === 'on'; },
    };
    // Sent by the document, but no page test needs more than an acceptance from them.
    for (const command of [
      'save_attachment', 'read_attachment', 'delete_attachment', 'list_attachments', 'get_storage_stats',
      'open_in_explorer', 'snapshot_restore', 'backup_export', 'data_folder_state', 'print_to_pdf',
      'read_service_key', 'save_service_key', 'ai_request', 'ai_endpoints_read', 'ai_endpoints_save', 'notify_show',
    ]) answers[command] = () => true;
    window.__hostCommandNames = Object.freeze(Object.keys(answers));
    window.__LX_HOST__ = Object.freeze({
      invoke(command, args = {}) {
        const { dataJson, batchJson, dataBase64, ...rest } = args;
        const texts = { dataJson, batchJson, dataBase64 };
        for (const [k, v] of Object.entries(texts)) if (v !== undefined) rest[k] = short(v);
        calls.push({ command, ...rest });
        if (!Object.hasOwn(answers, command)) return Promise.reject(`Unknown command '${command}'`);
        if (failing) return Promise.reject('Cannot write database: Read-only file system');
        try {
          return Promise.resolve(answers[command](args));
        } catch (err) {
          return Promise.reject(err);
        }
      },
    });
  }, failing);
}

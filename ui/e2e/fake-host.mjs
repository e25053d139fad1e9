// A stand-in for the shell's invoke entry, injected before the document runs, so the
// page behaves as inside the host. It records every call (long texts by length) and
// keeps, per profile, the legacy database file, the records store (seq and entries,
// refusing a batch whose base is not its seq, as the host does), the attachment
// bytes and a list of snapshots (window.__hostSnapshots, set by a test), and the
// reminders claimed per profile.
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
    const answer = (command, args) => {
      const pid = args.profileId;
      switch (command) {
        case 'save_database': files[pid] = args.dataJson; return true;
        case 'load_database': return files[pid] ?? null;
        // The records come in two parts, as the host sends a large profile in several.
        case 'records_open': {
          const store = stores[pid];
          if (!store) return null;
          const keys = Object.keys(store.entries);
          const halves = [keys.slice(0, keys.length >> 1), keys.slice(keys.length >> 1)];
          return {
            seq: store.seq,
            parts: halves.map((part, i) => {
              const token = `${args.reading ?? Math.random()}/${i}`;
              parts[token] = hostPart(part.map((key) => [key, store.entries[key]]));
              return token;
            }),
          };
        }
        case 'records_part': {
          const text = parts[args.token];
          if (text === undefined) throw 'Records part not found: it was taken already or let go';
          delete parts[args.token];
          return text;
        }
        case 'records_commit': {
          const batch = JSON.parse(args.batchJson);
          const store = stores[pid] ?? { seq: 0, entries: {} };
          if (batch.base !== store.seq) throw `Conflict: stored copy is newer (seq ${store.seq})`;
          Object.assign(store.entries, batch.put);
          for (const key of batch.del) delete store.entries[key];
          store.seq = batch.seq;
          stores[pid] = store;
          return { seq: store.seq };
        }
        case 'blob_put': blobs[`${pid}/${args.id}`] = args.dataBase64; return true;
        case 'blob_get': {
          if (!(`${pid}/${args.id}` in blobs)) throw `Blob not found: ${args.id}`;
          const base64 = blobs[`${pid}/${args.id}`];
          if (args.offset === undefined && args.length === undefined) return base64;
          const offset = args.offset ?? 0;
          return btoa(atob(base64).slice(offset, offset + (args.length ?? Infinity)));
        }
        case 'blob_delete': delete blobs[`${pid}/${args.id}`]; return true;
        case 'blob_list': return Object.keys(blobs).filter((k) => k.startsWith(`${pid}/`)).map((k) => k.slice(pid.length + 1));
        case 'snapshots_list': return window.__hostSnapshots[pid] ?? [];
        // Kept in the tab's session storage, so a reload (a restart) still knows them.
        case 'reminders_claim': {
          const key = `fake-host-reminders-${pid}`;
          const seen = new Set(JSON.parse(sessionStorage.getItem(key) ?? '[]'));
          const fresh = JSON.parse(args.keysJson).filter((k) => !seen.has(k));
          sessionStorage.setItem(key, JSON.stringify([...seen, ...fresh]));
          return fresh;
        }
        case 'autostart_read': return sessionStorage.getItem('fake-host-autostart') === 'on';
        case 'autostart_set': sessionStorage.setItem('fake-host-autostart', args.state); return args.state === 'on';
        default: return true;
      }
    };
    window.__LX_HOST__ = Object.freeze({
      invoke(command, args = {}) {
        const { dataJson, batchJson, dataBase64, ...rest } = args;
        const texts = { dataJson, batchJson, dataBase64 };
        for (const [k, v] of Object.entries(texts)) if (v !== undefined) rest[k] = short(v);
        calls.push({ command, ...rest });
        if (failing) return Promise.reject('Cannot write database: Read-only file system');
        try {
          return Promise.resolve(answer(command, args));
        } catch (err) {
          return Promise.reject(err);
        }
      },
    });
  }, failing);
}

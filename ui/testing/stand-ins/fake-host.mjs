// A stand-in for the shell's invoke entry, injected before the document runs, so the
// page behaves as inside the host. It records every call (long texts by length) and
// keeps, per profile, the legacy database file, the records store and the attachment
// bytes (window.__hostRecords, the node tests' MemoryRecords: it refuses a batch whose base
// is not its seq, as the host does, and hands the records out in parts laid out as the
// host's), a list of snapshots (window.__hostSnapshots, set by a test), the reminders
// claimed per profile and the profile list's copy. Shared profiles are steered through
// window.__hostShared: `joinFailure` (the host's French message, refused at join),
// `server` (the entries the server holds, brought into the store at join), `profiles`
// (shared_status per profile id) and `send(detail)`, which dispatches an `lx-shared`
// event as the host does. It refuses a command the host lacks,
// so a misspelt name fails the page tests as it fails in the host;
// window.__hostCommandNames lists the ones it answers.
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';

// The node tests' records store and part layout, bundled once for the page as globalThis.__lxFakes.
const FAKES = fileURLToPath(new URL('../../records/fakes.mjs', import.meta.url));
let fakesScript;
const pageFakes = () => (fakesScript ??= build({
  stdin: { contents: `import * as fakes from ${JSON.stringify(FAKES)}; globalThis.__lxFakes = fakes;`, resolveDir: dirname(FAKES) },
  bundle: true, format: 'iife', write: false, logLevel: 'silent',
}).then(({ outputFiles }) => outputFiles[0].text));

export async function installFakeHost(page, { failing = false } = {}) {
  await page.addInitScript({ content: await pageFakes() });
  return page.addInitScript((failing) => {
    const { MemoryRecords, partWithHistories } = globalThis.__lxFakes;
    const calls = [];
    const files = {};
    const records = new MemoryRecords();
    const parts = {};
    const short = (text) => (typeof text === 'string' && text.length > 4096 ? `<${text.length} chars>` : text);
    window.__hostCalls = calls;
    window.__hostRecords = records;
    window.__hostSnapshots = {};
    const shared = {
      joinFailure: null,
      server: {},
      profiles: {},
      send: (detail) => document.dispatchEvent(new CustomEvent('lx-shared', { detail })),
    };
    window.__hostShared = shared;
    const blobKey = (profileId, id) => `${profileId}/${id}`;
    // One answer per command the document sends; a name not here is refused as the host does.
    const answers = {
      save_database: ({ profileId, dataJson }) => { files[profileId] = dataJson; return true; },
      load_database: ({ profileId }) => files[profileId] ?? null,
      // The records come in two parts, as the host sends a large profile in several; they are
      // made at once, since the document asks for the first parts beside the opening.
      records_open: ({ profileId, reading }) => {
        const stored = records.profiles.get(profileId);
        if (!stored) return null;
        const keys = [...stored.entries.keys()];
        const halves = [keys.slice(0, keys.length >> 1), keys.slice(keys.length >> 1)];
        return {
          seq: stored.seq,
          parts: halves.map((part, i) => {
            const token = `${reading ?? Math.random()}/${i}`;
            parts[token] = partWithHistories(part.map((key) => [key, JSON.parse(stored.entries.get(key))]));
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
      // The batch is taken before the answer, as the host takes it; a refusal is the host's text.
      records_commit: ({ profileId, batchJson }) => {
        const { seq, base, put, del } = JSON.parse(batchJson);
        const texts = new Map(Object.entries(put).map(([key, value]) => [key, JSON.stringify(value)]));
        return records.commit(profileId, { seq, base, put: texts, del, blobs: [] })
          .then(() => ({ seq }), (err) => { throw err.message; });
      },
      blob_put: ({ profileId, id, dataBase64 }) => { records.blobs.set(blobKey(profileId, id), dataBase64); return true; },
      blob_get: ({ profileId, id, offset, length }) => {
        const base64 = records.blobs.get(blobKey(profileId, id));
        if (base64 === undefined) throw `Blob not found: ${id}`;
        if (offset === undefined && length === undefined) return base64;
        return btoa(atob(base64).slice(offset ?? 0, (offset ?? 0) + (length ?? Infinity)));
      },
      blob_delete: ({ profileId, id }) => { records.blobs.delete(blobKey(profileId, id)); return true; },
      blob_list: ({ profileId }) => [...records.blobs.keys()].filter((k) => k.startsWith(`${profileId}/`)).map((k) => k.slice(profileId.length + 1)),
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
      shared_join: ({ profileId, host, port, database, author }) => {
        if (shared.joinFailure) throw shared.joinFailure;
        shared.profiles[profileId] = { online: true, pending: 0, author, server: `${host}:${port}/${database}` };
        const entries = { ...shared.server };
        if (Object.keys(entries).length) {
          records.profiles.set(profileId, { seq: 1, entries: new Map(Object.entries(entries).map(([key, value]) => [key, JSON.stringify(value)])) });
        }
        return { joined: true, records: Object.keys(entries).filter((key) => key.startsWith('r:')).length };
      },
      shared_status: ({ profileId }) => shared.profiles[profileId] ?? null,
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

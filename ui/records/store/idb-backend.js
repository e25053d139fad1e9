// The records store of a browser without the host: IndexedDB database
// "lexivo-records", stores `entries` ([pid, key] -> JSON text), `meta` (pid -> seq)
// and `blobs` ([pid, id] -> base64). A batch and the bytes it references are
// written in one transaction, so they land together or not at all.
import { ConflictError } from './conflict.js';
import { idbOpener, idbRequest as request } from '../idb.js';

const DB_NAME = 'lexivo-records';
const STORES = ['entries', 'meta', 'blobs'];

const ofProfile = (pid) => IDBKeyRange.bound([pid, ''], [pid, '\uffff']);

export function createIdbBackend(idb) {
  const open = idbOpener(idb, DB_NAME, STORES);

  /** Runs `body(stores, abort)` in one transaction; resolves with its result once the transaction is complete. */
  async function transact(mode, names, body) {
    const tx = (await open()).transaction(names, mode, { durability: 'strict' });
    let failure = null;
    const done = new Promise((resolve, reject) => {
      tx.oncomplete = resolve;
      tx.onabort = tx.onerror = () => reject(failure ?? tx.error ?? new Error('IndexedDB transaction aborted'));
    });
    const stores = Object.fromEntries(names.map((n) => [n, tx.objectStore(n)]));
    const abort = (err) => {
      failure = err;
      tx.abort();
    };
    const result = await Promise.all([body(stores, abort), done]);
    return result[0];
  }

  return {
    kind: 'browser',
    async load(pid) {
      return transact('readonly', ['entries', 'meta'], async ({ entries, meta }) => {
        const [seq, keys, values] = await Promise.all([
          request(meta.get(pid)), request(entries.getAllKeys(ofProfile(pid))), request(entries.getAll(ofProfile(pid))),
        ]);
        if (seq === undefined) return null;
        return { seq, texts: new Map(keys.map((k, i) => [k[1], values[i]])) };
      });
    },
    commit(pid, { seq, base, put, del, blobs = [] }) {
      return transact('readwrite', STORES, ({ entries, meta, blobs: blobStore }, abort) => new Promise((resolve, reject) => {
        const read = meta.get(pid);
        read.onerror = () => reject(read.error);
        read.onsuccess = () => {
          const stored = read.result ?? 0;
          if (stored !== base) {
            const err = new ConflictError(stored);
            reject(err);
            abort(err);
            return;
          }
          for (const { id, base64 } of blobs) blobStore.put(base64, [pid, id]);
          for (const [key, text] of put) entries.put(text, [pid, key]);
          for (const key of del) entries.delete([pid, key]);
          meta.put(seq, pid);
          resolve();
        };
      }));
    },
    blobGet: (pid, id) => transact('readonly', ['blobs'], ({ blobs }) => request(blobs.get([pid, id])))
      .then((v) => (typeof v === 'string' ? v : null)),
    blobDelete: (pid, id) => transact('readwrite', ['blobs'], ({ blobs }) => request(blobs.delete([pid, id]))),
    blobList: (pid) => transact('readonly', ['blobs'], ({ blobs }) => request(blobs.getAllKeys(ofProfile(pid))))
      .then((keys) => keys.map((k) => k[1])),
    dropProfile: (pid) => transact('readwrite', STORES, ({ entries, meta, blobs }) => Promise.all([
      request(entries.delete(ofProfile(pid))), request(meta.delete(pid)), request(blobs.delete(ofProfile(pid))),
    ])),
  };
}

// IndexedDB the way the stores of this document use it: one opening per database
// and page, shared by every call, tried again after a failure; requests as promises.

/** A request's result as a promise. */
export const idbRequest = (req) => new Promise((resolve, reject) => {
  req.onsuccess = () => resolve(req.result);
  req.onerror = () => reject(req.error);
});

/** A function resolving with the database `name` of `idb` (an IDBFactory), its `stores` made at creation. */
export function idbOpener(idb, name, stores) {
  let opening = null;
  return () => {
    opening ??= new Promise((resolve, reject) => {
      const req = idb.open(name, 1);
      req.onupgradeneeded = () => { for (const store of stores) req.result.createObjectStore(store); };
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
    opening.catch(() => { opening = null; });
    return opening;
  };
}

/** Runs one request `action(objectStore)` on `store`; resolves with its result once the transaction is complete. */
export async function idbRun(open, store, mode, action) {
  const tx = (await open()).transaction(store, mode);
  const done = new Promise((resolve, reject) => {
    tx.oncomplete = resolve;
    tx.onabort = tx.onerror = () => reject(tx.error ?? new Error('IndexedDB transaction aborted'));
  });
  const [value] = await Promise.all([idbRequest(action(tx.objectStore(store))), done]);
  return value;
}

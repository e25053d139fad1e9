// A text store in IndexedDB for database texts the key-value store cannot hold
// (its 5 MiB per origin is far below a database carrying PDF attachments).
const DB_NAME = 'lexivo';
const STORE = 'texts';

function request(req) {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

/** `{ put(key, text), get(key), remove(key) }`, each a promise settled once the transaction is done. */
export function createIdbTextStore(idb) {
  let opening = null;
  const open = () => {
    opening ??= new Promise((resolve, reject) => {
      const req = idb.open(DB_NAME, 1);
      req.onupgradeneeded = () => req.result.createObjectStore(STORE);
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
    opening.catch(() => { opening = null; });
    return opening;
  };
  const run = async (mode, action) => {
    const tx = (await open()).transaction(STORE, mode);
    const done = new Promise((resolve, reject) => {
      tx.oncomplete = resolve;
      tx.onabort = tx.onerror = () => reject(tx.error ?? new Error('IndexedDB transaction aborted'));
    });
    const [value] = await Promise.all([request(action(tx.objectStore(STORE))), done]);
    return value;
  };
  return {
    put: (key, text) => run('readwrite', (s) => s.put(text, key)).then(() => undefined),
    get: (key) => run('readonly', (s) => s.get(key)).then((v) => (typeof v === 'string' ? v : null)),
    remove: (key) => run('readwrite', (s) => s.delete(key)).then(() => undefined),
  };
}

// The extracted text of attached PDFs, kept in the web view's large store
// (IndexedDB) apart from the records: the saved database and its exports never
// carry it, and it can be rebuilt from the attachments at any time.
const DB_NAME = 'lexivo-pdf-text';
const STORE = 'files';
const SEP = '\u0001';

let opening = null;

function open() {
  opening ??= new Promise((resolve, reject) => {
    const req = indexedDB.open(DB_NAME, 1);
    req.onupgradeneeded = () => req.result.createObjectStore(STORE);
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
  opening.catch(() => { opening = null; });
  return opening;
}

async function run(mode, action) {
  const tx = (await open()).transaction(STORE, mode);
  const done = new Promise((resolve, reject) => {
    tx.oncomplete = resolve;
    tx.onabort = tx.onerror = () => reject(tx.error ?? new Error('IndexedDB transaction aborted'));
  });
  const req = action(tx.objectStore(STORE));
  const [value] = await Promise.all([new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  }), done]);
  return value;
}

const profileRange = (pid) => IDBKeyRange.bound(`${pid}${SEP}`, `${pid}${SEP}\uffff`);

/** Every entry kept for profile `pid`: [{ key, name, status, pages }]. */
export const loadEntries = (pid) => run('readonly', (s) => s.getAll(profileRange(pid)));

/** Keeps `entry` ({ key, name, status, pages }) for profile `pid`. */
export const saveEntry = (pid, entry) => run('readwrite', (s) => s.put(entry, `${pid}${SEP}${entry.key}`));

/** Forgets every entry of profile `pid` (a deleted profile). */
export const dropProfileEntries = (pid) => run('readwrite', (s) => s.delete(profileRange(pid)));

/** Forgets the entry `key` of profile `pid`. */
export const dropEntry = (pid, key) => run('readwrite', (s) => s.delete(`${pid}${SEP}${key}`));

// A text store in IndexedDB for database texts the key-value store cannot hold
// (its 5 MiB per origin is far below a database carrying PDF attachments).
import { idbOpener, idbRun } from './idb.js';

const DB_NAME = 'lexivo';
const STORE = 'texts';

/** `{ put(key, text), get(key), remove(key) }`, each a promise settled once the transaction is done. */
export function createIdbTextStore(idb) {
  const open = idbOpener(idb, DB_NAME, [STORE]);
  const run = (mode, action) => idbRun(open, STORE, mode, action);
  return {
    put: (key, text) => run('readwrite', (s) => s.put(text, key)).then(() => undefined),
    get: (key) => run('readonly', (s) => s.get(key)).then((v) => (typeof v === 'string' ? v : null)),
    remove: (key) => run('readwrite', (s) => s.delete(key)).then(() => undefined),
  };
}

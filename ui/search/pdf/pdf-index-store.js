// The extracted text of attached PDFs, kept in the web view's large store
// (IndexedDB) apart from the records: the saved database and its exports never
// carry it, and it can be rebuilt from the attachments at any time.
import { idbOpener, idbRun } from '../../records/idb.js';

const DB_NAME = 'lexivo-pdf-text';
const STORE = 'files';
const SEP = '\u0001';

const open = idbOpener(globalThis.indexedDB, DB_NAME, [STORE]);
const run = (mode, action) => idbRun(open, STORE, mode, action);

const profileRange = (pid) => IDBKeyRange.bound(`${pid}${SEP}`, `${pid}${SEP}\uffff`);

/** Every entry kept for profile `pid`: [{ key, name, status, pages }]. */
export const loadEntries = (pid) => run('readonly', (s) => s.getAll(profileRange(pid)));

/** Keeps `entry` ({ key, name, status, pages }) for profile `pid`. */
export const saveEntry = (pid, entry) => run('readwrite', (s) => s.put(entry, `${pid}${SEP}${entry.key}`));

/** Forgets every entry of profile `pid` (a deleted profile). */
export const dropProfileEntries = (pid) => run('readwrite', (s) => s.delete(profileRange(pid)));

/** Forgets the entry `key` of profile `pid`. */
export const dropEntry = (pid, key) => run('readwrite', (s) => s.delete(`${pid}${SEP}${key}`));

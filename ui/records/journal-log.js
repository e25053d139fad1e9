// The live journal: `_lxLog` on the active profile's DB, fed by the toasts' wording.
import { onToast, setupStep } from '../frame/kit.js';
import { env } from './env.js';
import { DB, persist } from './storage.js';
import { createLxLog, journalToast } from './journal.js';

/** Appends a journal entry to the active profile's DB; it rides on the next save. */
export const _lxLog = createLxLog({ getDb: () => DB, persist: () => persist({ lazy: true, changed: [] }), now: () => new Date(env.now()) });

setupStep(10, 'journal from toasts', () => {
  globalThis._lxLog = _lxLog;
  onToast((message) => journalToast(message, _lxLog));
});

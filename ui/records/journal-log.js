// The live journal: `_lxLog` on the active profile's DB. The journal page feeds it the toasts' wording.
import { changeAuthor, env } from './env.js';
import { DB, persist } from './storage.js';
import { createLxLog } from './journal.js';

/** Appends a journal entry to the active profile's DB; it rides on the next save. */
export const _lxLog = createLxLog({ getDb: () => DB, persist: () => persist({ lazy: true, changed: [] }), now: () => new Date(env.now()),
  author: () => changeAuthor });

// The short activity log of saves: entries of the last 24 hours, at most 100, oldest first.
import { env, pfDataKey } from './env.js';
import { readStored, setAside, writeStored } from './kv.js';

const DAY_MS = 86400000;
const MAX_ENTRIES = 100;

/** In-memory activity log of the active profile: `{ t, l }` entries. */
export let ACT = [];

export function loadActivity() {
  const key = pfDataKey('lx1-act');
  const read = readStored(key, Array.isArray);
  if (read.unreadable !== undefined) setAside(key, read.unreadable);
  ACT = read.value ?? [];
}

export function logActivity(label) {
  const now = env.now();
  ACT = [...ACT.filter((entry) => now - entry?.t < DAY_MS), { t: now, l: label }].slice(-MAX_ENTRIES);
  writeStored(pfDataKey('lx1-act'), JSON.stringify(ACT));
}

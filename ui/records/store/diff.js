// The change a save has to store: entries whose text differs from the stored one
// (put) and stored entries no longer made (del). Serialising tens of megabytes
// would freeze the page, so the work pauses for the page between slices.
const SLICE_MS = 10;

/** Lets the page run: the scheduler's yield where there is one, else a message round trip. */
export function yieldToPage() {
  if (globalThis.scheduler?.yield) return globalThis.scheduler.yield();
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}

/**
 * Walks `entries` ([key, text] pairs, made lazily) against `stored` (key -> text)
 * and resolves with `{ put: Map, del: [] }`. No slice runs longer than `sliceMs`
 * plus one entry.
 */
export async function diffEntries(entries, stored, { sliceMs = SLICE_MS, clock = () => performance.now(), pause = yieldToPage } = {}) {
  const put = new Map();
  const seen = new Set();
  let sliceEnd = clock() + sliceMs;
  for (const [key, text] of entries) {
    seen.add(key);
    if (stored.get(key) !== text) put.set(key, text);
    if (clock() > sliceEnd) {
      await pause();
      sliceEnd = clock() + sliceMs;
    }
  }
  const del = [];
  for (const key of stored.keys()) if (!seen.has(key)) del.push(key);
  return { put, del };
}

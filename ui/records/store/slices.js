// Walks over every record of a large profile pause for the page between short
// slices, so no task holds the page for long.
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
 * Calls `visit(item)` for each of `items` (any iterable, made lazily or not), pausing
 * once a slice has run `sliceMs`. Stops at a pause after which `wanted()` is false.
 * Resolves true when every item was visited.
 */
export async function forEachInSlices(items, visit, { sliceMs = SLICE_MS, clock = () => performance.now(), pause = yieldToPage, wanted = () => true } = {}) {
  let sliceEnd = clock() + sliceMs;
  for (const item of items) {
    visit(item);
    if (clock() > sliceEnd) {
      await pause();
      if (!wanted()) return false;
      sliceEnd = clock() + sliceMs;
    }
  }
  return true;
}

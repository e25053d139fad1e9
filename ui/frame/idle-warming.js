// Work prepared in the page's idle moments (search texts, the dispute page), so the first
// keystroke or the first opening does not pay for tens of thousands of records.
const IDLE_SLICE_MS = 8;

// While this says so (the records being compared with their stored texts, for a save or
// after a load), preparation waits: storing the user's work comes first.
let heldWhile = () => false;

/** Preparation waits while `busy()` is true. */
export function holdWarmingWhile(busy) {
  heldWhile = busy;
}

/**
 * Calls `warm(shouldStop)` in idle moments until it returns true (everything
 * prepared) or `wanted()` turns false; `warm` stops when `shouldStop()` says so.
 */
export function warmWhenIdle(warm, wanted = () => true) {
  // WebKit has no requestIdleCallback: a task of its own then gets a slice that ends.
  const idle = globalThis.requestIdleCallback ?? ((fn) => setTimeout(() => {
    const end = performance.now() + IDLE_SLICE_MS;
    fn({ timeRemaining: () => Math.max(0, end - performance.now()) });
  }, 0));
  const step = (deadline) => {
    if (!wanted()) return;
    if (heldWhile() || !warm(() => deadline.timeRemaining() < 1)) idle(step);
  };
  idle(step);
}

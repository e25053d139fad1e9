// Work prepared in the page's idle moments (search texts, the dispute page), so the first
// keystroke or the first opening does not pay for tens of thousands of records; and
// computations written as generators (the day's reminders), run there a slice at a time.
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

// A slice of stepped work ends after this long even when the page stays idle longer:
// a keystroke arriving meanwhile waits no more than that.
const STEP_SLICE_MS = 10;

/** Runs a generator's steps to its end at once; answers what it returns. */
export function runToEnd(steps) {
  for (;;) {
    const { done, value } = steps.next();
    if (done) return value;
  }
}

/**
 * Runs the steps of the generator made by `start()` in idle moments, a slice at a
 * time; resolves with what it returns, or null once `wanted()` turns false. When
 * `stale()` says, before a slice, that the generator's inputs changed since
 * `start()`, it is made again and its work begins anew.
 */
export function stepWhenIdle(start, { wanted = () => true, stale = () => false } = {}) {
  return new Promise((resolve, reject) => {
    let steps = null;
    warmWhenIdle((shouldStop) => {
      try {
        if (!steps || stale()) steps = start();
        const end = performance.now() + STEP_SLICE_MS;
        for (;;) {
          const { done, value } = steps.next();
          if (done) {
            resolve(value);
            return true;
          }
          if (shouldStop() || performance.now() >= end) return false;
        }
      } catch (err) {
        reject(err);
        return true;
      }
    }, () => {
      if (wanted()) return true;
      resolve(null);
      return false;
    });
  });
}

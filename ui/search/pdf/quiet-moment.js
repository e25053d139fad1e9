// Reading a PDF for the index keeps a worker busy and writes to the browser's store:
// done while the saves of a run of edits follow each other, it slows every one of them
// (on disk as well as in the page). The index waits for a quiet moment instead.

/**
 * `noteActivity()` marks a save; `whenQuiet()` resolves once `quietMs` have passed
 * without one, waiting longer for each save noted meanwhile.
 */
export function quietMoment(quietMs, { now = () => performance.now(), sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms)) } = {}) {
  let last = -Infinity;
  return {
    noteActivity() {
      last = now();
    },
    async whenQuiet() {
      for (let left = last + quietMs - now(); left > 0; left = last + quietMs - now()) await sleep(left);
    },
  };
}

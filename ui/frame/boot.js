// Start-up. Parts register their set-up under the numbered phase of the
// start-up order; each step is guarded so that one failing never stops the
// others. Steps for "document complete" and "page loaded" run at those moments.

const phases = new Map(); // phase number → [{ name, fn }]
const onComplete = [];
const onLoaded = [];

function guarded(name, fn) {
  try {
    const result = fn();
    if (result && typeof result.catch === 'function') result.catch((err) => console.error(`[LX] ${name}`, err));
  } catch (err) {
    console.error(`[LX] ${name}`, err);
  }
}

/**
 * Registers a set-up step. `phase` is its place in the start-up order:
 *  1 state and profile engine, 2 legacy records, 3 navigation/theme/dialogs/tags,
 *  4 record pages and their tools, 5 palette/checklists/360/popovers,
 *  6 activity log, shortcuts, timeline zoom, 7 first dashboard drawing and click wiring,
 *  8 sidebar, 9 indicator settings, graph/forecast/limitation/CSV, accent hue,
 *  10 detail dialog, page improvements, notes, journal, 11 conversion prompts,
 *  13 attachment panels, 14 column resize, AI, date-field fallback.
 */
export function setupStep(phase, name, fn) {
  if (!phases.has(phase)) phases.set(phase, []);
  phases.get(phase).push({ name, fn });
}

/** Registers a step for the moment the document is complete (profile start-up and after). */
export function whenComplete(name, fn) {
  onComplete.push({ name, fn });
}

/** Registers a step for the moment the page has fully loaded. */
export function whenLoaded(name, fn) {
  onLoaded.push({ name, fn });
}

/** Runs the registered set-up in phase order, then arms the complete and loaded steps. */
export function boot() {
  for (const phase of [...phases.keys()].sort((a, b) => a - b)) {
    for (const { name, fn } of phases.get(phase)) guarded(name, fn);
  }
  const runAll = (steps) => { for (const { name, fn } of steps) guarded(name, fn); };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', () => runAll(onComplete), { once: true });
  else runAll(onComplete);
  if (document.readyState === 'complete') runAll(onLoaded);
  else window.addEventListener('load', () => runAll(onLoaded), { once: true });
}

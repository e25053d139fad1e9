// Start-up. Parts register their set-up under a named phase of the start-up
// order; each step is guarded so that one failing never stops the others.
// Steps for "document complete" and "page loaded" run at those moments.

/** The start-up phases, in the order they run. */
const PHASES = Object.freeze([
  'records', // the records environment, profile activation and the profile screen
  'legacy records', // the records kept from before profiles
  'frame', // navigation, theme button, record dialogs
  'pages', // the record pages and their tools, with their profile-switch hooks
  'overlays', // command palette, 360 view
  'keys', // keyboard shortcuts, once the palette exists
  'first drawing', // the first dashboard drawing and its click wiring
  'sidebar', // collapse and narrow sidebar
  'accent and graph', // the saved accent hue, the relationship graph
  'additions', // journal, quick notes, dispute history, PDF text index, page names
  'fields', // column resize, French date fields
]);

const phases = new Map(PHASES.map((phase) => [phase, []]));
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

/** Registers a set-up step under one of the `PHASES`. */
export function setupStep(phase, name, fn) {
  if (!phases.has(phase)) throw new Error(`Unknown start-up phase "${phase}" for ${name}`);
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
  for (const steps of phases.values()) {
    for (const { name, fn } of steps) guarded(name, fn);
  }
  const runAll = (steps) => { for (const { name, fn } of steps) guarded(name, fn); };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', () => runAll(onComplete), { once: true });
  else runAll(onComplete);
  if (document.readyState === 'complete') runAll(onLoaded);
  else window.addEventListener('load', () => runAll(onLoaded), { once: true });
}

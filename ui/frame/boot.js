// Start-up. Parts register their set-up under a named phase of the start-up
// order; each step is guarded so that one failing never stops the others.
// Steps for "document complete" and "page loaded" run at those moments.
// A part loaded after start (a page fetched when first shown) registers the same
// way: a step whose moment has passed runs at once.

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
const passed = { phases: false, complete: false, loaded: false };

function guarded({ name, fn }) {
  try {
    const result = fn();
    if (result && typeof result.catch === 'function') result.catch((err) => console.error(`[LX] ${name}`, err));
  } catch (err) {
    console.error(`[LX] ${name}`, err);
  }
}

function runAll(steps) {
  for (const step of steps) guarded(step);
}

/** Registers a set-up step under one of the `PHASES`. */
export function setupStep(phase, name, fn) {
  if (!phases.has(phase)) throw new Error(`Unknown start-up phase "${phase}" for ${name}`);
  if (passed.phases) guarded({ name, fn });
  else phases.get(phase).push({ name, fn });
}

/** Registers a step for the moment the document is complete (profile start-up and after). */
export function whenComplete(name, fn) {
  if (passed.complete) guarded({ name, fn });
  else onComplete.push({ name, fn });
}

/** Registers a step for the moment the page has fully loaded. */
export function whenLoaded(name, fn) {
  if (passed.loaded) guarded({ name, fn });
  else onLoaded.push({ name, fn });
}

// Whether DOMContentLoaded has been dispatched. The document's script runs before it as a
// module (deferred until the mark-up is parsed) or inline, and after it when a document
// opened from disk falls back to its single script: the ready state reads "interactive"
// in both, the navigation's timing tells them apart.
function contentLoaded() {
  if (document.readyState !== 'interactive') return document.readyState === 'complete';
  const navigation = performance.getEntriesByType?.('navigation')[0];
  return (navigation?.domContentLoadedEventStart ?? 0) > 0;
}

/** Runs the registered set-up in phase order, then arms the complete and loaded steps. */
export function boot() {
  for (const steps of phases.values()) runAll(steps);
  passed.phases = true;
  const complete = () => { passed.complete = true; runAll(onComplete); };
  const loaded = () => { passed.loaded = true; runAll(onLoaded); };
  if (contentLoaded()) complete();
  else document.addEventListener('DOMContentLoaded', complete, { once: true });
  if (document.readyState === 'complete') loaded();
  else window.addEventListener('load', loaded, { once: true });
}

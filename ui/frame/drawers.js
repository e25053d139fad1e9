// Page drawing functions, registered by the pages under the names of the page
// table and looked up at the moment of drawing, so the current version runs.
// A part that is not needed at start names its drawing functions with the loading
// of its module (a separate file of the bundle): the first use fetches the module,
// which registers them, and then draws.
import { pageByKey } from './pages.js';
import { toast } from './toast.js';

const LOAD_FAILED = "Cette partie de Lexivo n'a pas pu être chargée. Relancez Lexivo pour la retrouver.";

const drawers = new Map();
const modules = new Map(); // name → { load, loading } for drawing functions not yet registered

/** Registers (or replaces) the drawing function known by `name`, e.g. "renderSoc". */
export function setDrawer(name, fn) {
  drawers.set(name, fn);
}

/** Declares that the module `load()` imports registers the drawing functions `names`. */
export function drawersLoadedOnFirstUse(names, load) {
  const module = { load, loading: null };
  for (const name of names) modules.set(name, module);
}

/**
 * Resolves once the drawing function `name` is registered: at once when it is, after
 * its module has come when it is not yet. A failed load rejects, and the next call tries again.
 */
export function drawerReady(name) {
  const module = drawers.has(name) ? null : modules.get(name);
  if (!module) return Promise.resolve();
  module.loading ??= Promise.resolve().then(module.load).catch((err) => {
    module.loading = null;
    throw err;
  });
  return module.loading;
}

/** Whether `name` waits for its module (registered nowhere yet, but known). */
export function drawerPending(name) {
  return Boolean(name) && !drawers.has(name) && modules.has(name);
}

function call(name, fn, args) {
  try {
    fn(...args);
    return true;
  } catch (err) {
    console.error(`[LX] ${name}`, err);
    return false;
  }
}

/**
 * Runs the drawing function `name` once its module has come (at once when it is there).
 * Resolves to whether it ran; a module that cannot be fetched is told in a toast.
 */
export function runDrawerWhenReady(name, ...args) {
  if (drawers.has(name)) return Promise.resolve(runDrawer(name, ...args));
  return drawerReady(name).then(() => {
    const fn = drawers.get(name);
    return fn ? call(name, fn, args) : false;
  }, (err) => {
    console.error(`[LX] ${name}`, err);
    toast(LOAD_FAILED, 'err');
    return false;
  });
}

/**
 * Runs the drawing function `name`; a failure is logged and stops nothing else.
 * One whose module has not come yet runs once it has (true: it is on its way).
 */
export function runDrawer(name, ...args) {
  const fn = drawers.get(name);
  if (fn) return call(name, fn, args);
  if (!modules.has(name)) return false;
  runDrawerWhenReady(name, ...args);
  return true;
}

/** Draws the page `key` with its drawing function, when it has one. */
export function drawPage(key) {
  const name = pageByKey(key)?.draw;
  return name ? runDrawer(name) : false;
}

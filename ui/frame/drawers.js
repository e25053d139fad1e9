// Page drawing functions, registered by the pages under the names of the page
// table and looked up at the moment of drawing, so the current version runs.
import { pageByKey } from './pages.js';

const drawers = new Map();

/** Registers (or replaces) the drawing function known by `name`, e.g. "renderSoc". */
export function setDrawer(name, fn) {
  drawers.set(name, fn);
}

/** Runs the drawing function `name`; a failure is logged and stops nothing else. */
export function runDrawer(name, ...args) {
  const fn = drawers.get(name);
  if (!fn) return false;
  try {
    fn(...args);
    return true;
  } catch (err) {
    console.error(`[LX] ${name}`, err);
    return false;
  }
}

/** Draws the page `key` with its drawing function, when it has one. */
export function drawPage(key) {
  const name = pageByKey(key)?.draw;
  return name ? runDrawer(name) : false;
}

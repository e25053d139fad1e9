// The user's settings of the window (look, sidebar, column widths, model, reminders), kept
// in the web view's local storage. Storage may be refused (a private window, a full store):
// a setting then holds for this session only.
const store = () => globalThis.localStorage;

/** The saved text of `key`, or null when there is none or storage is refused. */
export function readPreference(key) {
  try {
    return store().getItem(key);
  } catch {
    return null;
  }
}

/** Saves `value` as text under `key`; answers whether it was stored. */
export function savePreference(key, value) {
  try {
    store().setItem(key, String(value));
    return true;
  } catch (err) {
    console.error('[LX] saving', key, err);
    return false;
  }
}

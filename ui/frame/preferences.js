// The user's settings of the window (look, sidebar, column widths, model, reminders), kept
// in the web view's local storage. Storage may be refused (a private window, a full store):
// a setting then holds for this session only. Reaching the storage may itself throw,
// so it is reached inside the guard. `store` stands in for it in tests.

/** The saved text of `key`, or null when there is none or storage is refused. */
export function readPreference(key, store = undefined) {
  try {
    return (store === undefined ? globalThis.localStorage : store).getItem(key);
  } catch {
    return null;
  }
}

/** Saves `value` as text under `key`; answers whether it was stored. */
export function savePreference(key, value, store = undefined) {
  try {
    (store === undefined ? globalThis.localStorage : store).setItem(key, String(value));
    return true;
  } catch (err) {
    console.error('[LX] saving', key, err);
    return false;
  }
}

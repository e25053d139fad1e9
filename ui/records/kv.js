// Guarded access to the key-value store. A value that cannot be read is set aside
// under a backup key before anything may replace it; while no copy exists the key
// refuses writes. A refused or failed write is always told to the user.
// (Messages avoid the words the journal picks up from toasts.)
import { env } from './env.js';

export const MSG = Object.freeze({
  full: "Échec de l'enregistrement : l'espace de stockage est plein. Vos données restent affichées mais ne sont pas sauvegardées.",
  failed: "Échec de l'enregistrement : le stockage a refusé l'écriture. Vos données restent affichées mais ne sont pas sauvegardées.",
  guarded: "Enregistrement refusé : des données illisibles de ce profil n'ont pas pu être mises de côté et ne seront pas écrasées.",
  setAside: (key, backup) => `Données illisibles dans « ${key} » : le texte d'origine est conservé sous « ${backup} ».`,
  uncopied: (key) => `Données illisibles dans « ${key} » : aucune copie n'a pu en être faite, elles ne seront pas écrasées.`,
});

const guardedKeys = new Set();
const setAsideTexts = new Map();

export function isQuotaError(err) {
  return err?.name === 'QuotaExceededError' || err?.name === 'NS_ERROR_DOM_QUOTA_REACHED' || err?.code === 22;
}

/**
 * Reads a JSON datum. Returns `{ value }` (null when missing or JSON null) or
 * `{ unreadable: text }` when the text does not parse or `accepts` refuses its shape.
 */
export function readStored(key, accepts) {
  return parseStored(env.kv.getItem(key), accepts);
}

export function parseStored(text, accepts) {
  if (text === null || text === undefined) return { value: null };
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    return { unreadable: text };
  }
  if (value === null) return { value: null };
  return accepts(value) ? { value } : { unreadable: text };
}

/** Backup key of a datum; never contains "-data", so the host mirror leaves it alone. */
function backupKey(key) {
  const base = key === 'lx1' ? 'lx1-db' : key.replace(/-data$/, '-db');
  return `${base}-illisible-${env.now()}`;
}

/**
 * Keeps an unreadable text recoverable and tells the user. The key refuses writes
 * until a copy exists (key-value store first, the large store for texts too big for it).
 */
export function setAside(key, text) {
  if (setAsideTexts.get(key) === text) return;
  setAsideTexts.set(key, text);
  const backup = backupKey(key);
  try {
    env.kv.setItem(backup, text);
    env.notify(MSG.setAside(key, backup), 'err');
    return;
  } catch {
    guardedKeys.add(key);
  }
  if (!env.large) {
    env.notify(MSG.uncopied(key), 'err');
    return;
  }
  env.large.put(backup, text).then(
    () => {
      guardedKeys.delete(key);
      env.notify(MSG.setAside(key, backup), 'err');
    },
    () => env.notify(MSG.uncopied(key), 'err'),
  );
}

/** Marks a key as not to be written (its true content could not be loaded). */
export function guardKey(key) {
  guardedKeys.add(key);
}

export function isGuarded(key) {
  return guardedKeys.has(key);
}

/** Writes without telling anyone: "ok", "full", "failed" or "guarded". */
export function tryWrite(key, text) {
  if (guardedKeys.has(key)) return 'guarded';
  try {
    env.kv.setItem(key, text);
    return 'ok';
  } catch (err) {
    return isQuotaError(err) ? 'full' : 'failed';
  }
}

/** Writes a small datum; a refusal is told to the user. Returns whether it was stored. */
export function writeStored(key, text) {
  const outcome = tryWrite(key, text);
  if (outcome !== 'ok') env.notify(MSG[outcome], 'err');
  return outcome === 'ok';
}

// Where the service addresses are kept: the host's setting through `host` (the bridge's
// LX_AI) in the application, the web view's storage (`kv`, ENDPOINTS_KEY) in a browser.
// Addresses an earlier version left in the application's web storage move to the host once.
import { SERVICES, SERVICE_IDS } from './catalogue.js';
import { DEFAULT_ENDPOINTS, ENDPOINTS_KEY, isAcceptedAddress, readEndpoints } from './endpoints.js';

export const REFUSED_ADDRESS = "utilisez une adresse https://… (ou http:// sur cet ordinateur : 127.0.0.1, localhost), sans identifiant, paramètres (?) ni ancre (#).";

/** The first service whose address may not carry a key, or null when all may. */
export const refusedService = (endpoints) => SERVICE_IDS.find((id) => !isAcceptedAddress(endpoints[id])) ?? null;

export const refusalMessage = (service) => `Adresse refusée pour ${SERVICES[service].name} : ${REFUSED_ADDRESS}`;

function storedText(kv) {
  try {
    return kv.getItem(ENDPOINTS_KEY);
  } catch {
    return null;
  }
}

/** The accepted addresses of a stored setting, without the defaults. */
function savedAddresses(text) {
  const chosen = readEndpoints(text);
  return Object.fromEntries(SERVICE_IDS.filter((id) => chosen[id] !== DEFAULT_ENDPOINTS[id]).map((id) => [id, chosen[id]]));
}

/**
 * `host`: { available, readEndpoints(), saveEndpoints(endpoints) } or null; `kv`: the
 * web view's key-value store. `all()` holds the last loaded or saved addresses.
 */
export function createEndpointsStore({ host, kv }) {
  const inHost = Boolean(host?.available);
  let current = { ...DEFAULT_ENDPOINTS };
  let loading = null;

  /** The move keeps the storage key until the host has saved, so a failure loses nothing. */
  async function moveStoredAddresses() {
    const text = storedText(kv);
    if (text === null) return;
    const moved = savedAddresses(text);
    if (Object.keys(moved).length) await host.saveEndpoints({ ...(await host.readEndpoints()), ...moved });
    kv.removeItem(ENDPOINTS_KEY);
  }

  async function loadOnce() {
    if (!inHost) {
      current = readEndpoints(storedText(kv));
      return;
    }
    try {
      await moveStoredAddresses();
    } catch (err) {
      console.error('[LX] AI addresses: move to the host setting failed:', err?.message ?? err);
    }
    current = { ...DEFAULT_ENDPOINTS, ...(await host.readEndpoints()) };
  }

  /** Loads the addresses once (the first call moves the old setting); resolves with the current ones. */
  function load() {
    loading ??= loadOnce().catch((err) => {
      loading = null;
      throw err;
    });
    return loading.then(() => ({ ...current }));
  }

  /** Saves the four addresses; rejects with the French refusal before anything is stored. */
  async function save(endpoints) {
    const chosen = { ...DEFAULT_ENDPOINTS, ...endpoints };
    const refused = refusedService(chosen);
    if (refused) throw new Error(refusalMessage(refused));
    if (inHost) current = { ...DEFAULT_ENDPOINTS, ...(await host.saveEndpoints(chosen)) };
    else {
      kv.setItem(ENDPOINTS_KEY, JSON.stringify(chosen));
      current = chosen;
    }
    return { ...current };
  }

  return { inHost, load, save, all: () => ({ ...current }), get: (service) => current[service] };
}

let shared = null;

/** The document's store. Kept once the bridge has published LX_AI (after the modules run). */
export function aiEndpoints() {
  if (shared) return shared;
  const store = createEndpointsStore({ host: globalThis.LX_AI ?? null, kv: globalThis.localStorage });
  if (globalThis.LX_AI) shared = store;
  return store;
}

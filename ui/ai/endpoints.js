// The services' addresses: a setting shared by all profiles (a JSON object from service
// identifier to address; in a browser under `lx_ai_endpoints`, in the application the
// host's own, see endpoints-store.js), the public addresses when unset. Only https
// addresses, or http on this machine, are taken: a key never travels in the clear.

export const ENDPOINTS_KEY = 'lx_ai_endpoints';

export const DEFAULT_ENDPOINTS = Object.freeze({
  anthropic: 'https://api.anthropic.com',
  openai: 'https://api.openai.com',
  google: 'https://generativelanguage.googleapis.com',
  mistral: 'https://api.mistral.ai',
});

const LOOPBACK = new Set(['127.0.0.1', 'localhost', '[::1]']);

/** True for an address a key may be sent to. */
export function isAcceptedAddress(text) {
  let url;
  try {
    url = new URL(text);
  } catch {
    return false;
  }
  if (url.username || url.password || url.search || url.hash) return false;
  return url.protocol === 'https:' || (url.protocol === 'http:' && LOOPBACK.has(url.hostname));
}

/** The address of each service from the stored setting text (null or unreadable: the defaults). */
export function readEndpoints(storedText) {
  let stored = {};
  try {
    stored = JSON.parse(storedText ?? '{}') ?? {};
  } catch {
    stored = {};
  }
  const chosen = { ...DEFAULT_ENDPOINTS };
  for (const service of Object.keys(DEFAULT_ENDPOINTS)) {
    const value = stored[service];
    if (typeof value === 'string' && isAcceptedAddress(value)) chosen[service] = value;
  }
  return chosen;
}

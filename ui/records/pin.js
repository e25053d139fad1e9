// Profile initials and PIN storage.
//
// A four-digit PIN has only 10,000 values, so no hash makes it unguessable for
// someone who can read the store; a salted, deliberately slow derivation at
// least makes every guess cost real work and keeps equal PINs from showing as
// equal hashes across profiles. Older profiles hold the quick "h…" hash; it is
// still accepted and flagged so the caller stores the new form instead.

/** Initials of a profile name: first letter of each space-separated piece, two at most, upper case. */
export function pfInitials(name) {
  return String(name ?? '')
    .split(' ')
    .map((piece) => piece.charAt(0))
    .join('')
    .slice(0, 2)
    .toUpperCase();
}

/** Legacy 32-bit string hash: "h" + |h| in base 36, h = h*31 + code wrapped to signed 32 bits. */
export function pfHash(pin) {
  const text = String(pin);
  let h = 0;
  for (let i = 0; i < text.length; i++) h = ((h << 5) - h + text.charCodeAt(i)) | 0;
  return 'h' + Math.abs(h).toString(36);
}

export const PIN_ITERATIONS = 600000;
const SCHEME = 'pbkdf2';
const SALT_BYTES = 16;
const HASH_BITS = 256;
const MAX_ITERATIONS = 10000000;
const LEGACY_FORM = /^h[0-9a-z]+$/;

/** Raised by `pinHash` when the web view offers no key derivation (page not served as a secure context). */
export const MSG_PIN_CRYPTO = 'Protection du code PIN indisponible : le code PIN ne peut pas être enregistré.';

const subtleCrypto = () => globalThis.crypto?.subtle ?? null;

/** True for a stored PIN written in the old quick-hash form. */
export function isLegacyPinHash(stored) {
  return typeof stored === 'string' && LEGACY_FORM.test(stored);
}

/** New stored form of a PIN: "pbkdf2$<iterations>$<salt base64>$<hash base64>". */
export async function pinHash(pin, { iterations = PIN_ITERATIONS, salt } = {}) {
  if (!subtleCrypto()) throw new Error(MSG_PIN_CRYPTO);
  const saltBytes = salt ?? globalThis.crypto.getRandomValues(new Uint8Array(SALT_BYTES));
  const hash = await derive(pin, saltBytes, iterations);
  return [SCHEME, iterations, toBase64(saltBytes), toBase64(hash)].join('$');
}

/**
 * Checks an entered PIN against a stored one of either form.
 * `upgrade` is true when the PIN is right but stored in the old form and the new
 * one can be made: the caller then replaces it with `await pinHash(pin)`.
 */
export async function pinVerify(pin, stored) {
  if (isLegacyPinHash(stored)) {
    const ok = pfHash(pin) === stored;
    return { ok, upgrade: ok && subtleCrypto() !== null };
  }
  const parsed = parseStored(stored);
  if (!parsed || !subtleCrypto()) return { ok: false, upgrade: false };
  const hash = await derive(pin, parsed.salt, parsed.iterations);
  return { ok: sameBytes(hash, parsed.hash), upgrade: false };
}

function parseStored(stored) {
  if (typeof stored !== 'string') return null;
  const parts = stored.split('$');
  if (parts.length !== 4 || parts[0] !== SCHEME || !/^\d+$/.test(parts[1])) return null;
  const iterations = Number(parts[1]);
  if (iterations < 1 || iterations > MAX_ITERATIONS) return null;
  try {
    const salt = fromBase64(parts[2]);
    const hash = fromBase64(parts[3]);
    return salt.length && hash.length * 8 === HASH_BITS ? { iterations, salt, hash } : null;
  } catch {
    return null;
  }
}

async function derive(pin, salt, iterations) {
  const subtle = subtleCrypto();
  const key = await subtle.importKey('raw', new TextEncoder().encode(String(pin)), 'PBKDF2', false, ['deriveBits']);
  const bits = await subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt, iterations }, key, HASH_BITS);
  return new Uint8Array(bits);
}

// Compares every byte so the time taken does not depend on where they differ.
function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  let diff = 0;
  for (let i = 0; i < a.length; i++) diff |= a[i] ^ b[i];
  return diff === 0;
}

function toBase64(bytes) {
  return btoa(String.fromCharCode(...bytes));
}

function fromBase64(text) {
  return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

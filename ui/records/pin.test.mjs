import test from 'node:test';
import assert from 'node:assert/strict';
import { pfInitials, pfHash, pinHash, pinVerify, isLegacyPinHash, MSG_PIN_CRYPTO } from './pin.js';

// Few iterations keep the tests quick; the stored form carries its own count.
const FAST = { iterations: 1000 };

test('initials: first letter of each space-separated piece, two at most, upper case', () => {
  const cases = [
    ['Profil 1', 'P1'],
    ['Cabinet Conseil Paris', 'CC'],
    ['juriste', 'J'],
    ['  double  espace', 'DE'],
    ['', ''],
    ['élise martin', 'ÉM'],
  ];
  for (const [name, expected] of cases) assert.equal(pfInitials(name), expected, name);
});

test('legacy hash gives the historical values, including after 32-bit wrap-around', () => {
  const cases = [
    ['abc', 'h22ci'],
    ['1234', 'hwcoy'],
    ['0000', 'hvo5c'],
    ['9999', 'h11lxc'],
    ['', 'h0'],
    ['hello world', 'hto5x38'],
    ['123456789', 'huvsekr'], // negative before the absolute value
  ];
  for (const [pin, expected] of cases) assert.equal(pfHash(pin), expected, pin);
});

test('new form is salted, recognisable and never mistaken for the old one', async () => {
  const a = await pinHash('1234', FAST);
  const b = await pinHash('1234', FAST);
  assert.match(a, /^pbkdf2\$1000\$[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+$/);
  assert.notEqual(a, b, 'each hash draws its own salt');
  assert.equal(isLegacyPinHash(a), false);
  assert.equal(isLegacyPinHash(pfHash('1234')), true);
});

test('default strength is a high iteration count', async () => {
  const stored = await pinHash('0000');
  assert.ok(Number(stored.split('$')[1]) >= 600000);
  assert.deepEqual(await pinVerify('0000', stored), { ok: true, upgrade: false });
});

test('verification of both stored forms', async () => {
  const modern = await pinHash('4821', FAST);
  const cases = [
    ['right PIN, new form', '4821', modern, { ok: true, upgrade: false }],
    ['wrong PIN, new form', '4812', modern, { ok: false, upgrade: false }],
    ['right PIN, old form: accepted and flagged', '4821', pfHash('4821'), { ok: true, upgrade: true }],
    ['wrong PIN, old form', '4820', pfHash('4821'), { ok: false, upgrade: false }],
    ['no PIN stored', '4821', '', { ok: false, upgrade: false }],
    ['damaged new form', '4821', modern.slice(0, -6), { ok: false, upgrade: false }],
    ['unknown scheme', '4821', 'md5$1$abc$def', { ok: false, upgrade: false }],
    ['not a string', '4821', null, { ok: false, upgrade: false }],
  ];
  for (const [label, pin, stored, expected] of cases) {
    assert.deepEqual(await pinVerify(pin, stored), expected, label);
  }
});

test('a fixed salt and count give a reproducible stored value', async () => {
  const salt = new Uint8Array(16).fill(7);
  const one = await pinHash('1234', { iterations: 1000, salt });
  assert.equal(one, await pinHash('1234', { iterations: 1000, salt }));
  assert.notEqual(one, await pinHash('1235', { iterations: 1000, salt }));
});

test('without the web view key derivation: old PINs still open, nothing is upgraded, new PINs are refused', async () => {
  const saved = Object.getOwnPropertyDescriptor(globalThis, 'crypto');
  Object.defineProperty(globalThis, 'crypto', { value: { getRandomValues: (a) => a }, configurable: true });
  try {
    assert.deepEqual(await pinVerify('1234', pfHash('1234')), { ok: true, upgrade: false });
    assert.deepEqual(await pinVerify('1234', 'pbkdf2$1000$AAAA$' + 'A'.repeat(43) + '='), { ok: false, upgrade: false });
    await assert.rejects(pinHash('1234'), { message: MSG_PIN_CRYPTO });
  } finally {
    Object.defineProperty(globalThis, 'crypto', saved);
  }
});

// Search-as-you-type over whole records.
//
// A record matches when the lower-cased search text occurs in the lower-cased
// JSON text of the whole record (field names, events, history and attachments
// included). Serialising 10,000 disputes on every key is far too slow, so each
// record's text is prepared once and kept until the record changes:
//   - the text is cut around the base64 bodies of attached files ("payloads");
//     the rest ("light" text) is searched directly;
//   - a payload holds only [a-z0-9+/=] once lower-cased and is framed by "," and
//     '"', so a search containing other characters can only touch it at its
//     edges, and an all-base64 search is first checked against a small sketch of
//     the payload's three-letter sequences before the payload itself is read.
// The answer is always exactly the one of the plain serialise-and-search.

import { matchesSnapshot } from '../records/store/value-snapshot.js';
import { warmWhenIdle } from '../frame/idle-warming.js';

const cache = new WeakMap(); // record object -> prepared text

const PAYLOAD_MIN = 256;
const DATA_URL = /^(data:[\x20\x21\x23-\x2b\x2d-\x5b\x5d-\x7e]*;base64,)([A-Za-z0-9+/=]+)$/;
const PAYLOAD_CHARS = /^[a-z0-9+/=]*$/;
const SEP = '\0'; // a raw NUL never occurs in JSON text
const GRAM_BITS_PER_CHAR = 2;

/**
 * Predicate for one search text, prepared once per keystroke:
 * `const matches = searchPredicate(text); list.filter(matches)`.
 * Each record is checked for changes made in place since its text was prepared;
 * a caller redrawing only because the search text changed, with no record
 * changed since its previous call, passes `{ unchanged: true }` to skip that check.
 */
export function searchPredicate(query, { unchanged = false } = {}) {
  const q = String(query ?? '').toLowerCase();
  if (!q) return () => true;
  if (q.includes(SEP)) return () => false;
  const pattern = payloadPattern(q);
  return (record) => {
    const entry = prepared(record, unchanged);
    if (entry.miss !== null && q.includes(entry.miss)) return false;
    if (entry.hit !== null && entry.hit.includes(q)) return true;
    const found = matchPrepared(entry, pattern);
    if (found) entry.hit = q;
    else entry.miss = q;
    return found;
  };
}

function payloadPattern(q) {
  if (!PAYLOAD_CHARS.test(q)) return { text: q, insidePayload: false };
  if (q.length > 2) {
    return { text: q, insidePayload: true, pair: -1, grams: gramCodes(q), regex: new RegExp(q.replace(/[+/]/g, '\\$&'), 'i') };
  }
  const first = q.length === 2 ? SYMBOL[q.charCodeAt(0)] : BLANK;
  return { text: q, insidePayload: true, pair: pairSlot(first, SYMBOL[q.charCodeAt(q.length - 1)]) };
}

/**
 * Prepares the text of records not prepared yet, ahead of the first keystroke.
 * Stops early when `shouldStop()` says so (an idle-time budget); returns true
 * once every record is prepared, so the caller can go on at the next idle moment.
 */
export function warmSearch(records, shouldStop = () => false) {
  for (const record of records) {
    if (record && typeof record === 'object' && !cache.has(record)) {
      if (shouldStop()) return false;
      cache.set(record, prepare(record));
    }
  }
  return true;
}

const warming = new Set();

/**
 * Prepares, at idle moments of the page, the text of the records `getRecords()`
 * returns then, so the first keystroke does not pay for it.
 */
export function warmSearchWhenIdle(getRecords) {
  if (warming.has(getRecords)) return;
  warming.add(getRecords);
  warmWhenIdle((shouldStop) => {
    const done = warmSearch(getRecords(), shouldStop);
    if (done) warming.delete(getRecords);
    return done;
  });
}

function prepared(record, unchanged) {
  let entry = cache.get(record);
  if (!entry || (!unchanged && !matchesSnapshot(record, entry.snapshot))) {
    entry = prepare(record);
    if (record && typeof record === 'object') cache.set(record, entry);
  }
  return entry;
}

// ---- preparation -----------------------------------------------------------
// One walk writes the record's JSON text (as JSON.stringify would), leaving out
// the payload bodies, and keeps the flat copy used to notice later changes.

function prepare(record) {
  const state = { out: [], lights: [], payloads: [], flat: [], exotic: false };
  write(record, state, true);
  if (state.exotic) {
    return { light: String(JSON.stringify(record)).toLowerCase(), payloads: [], snapshot: state.flat, hit: null, miss: null };
  }
  state.lights.push(state.out.join(''));
  const light = state.lights.join(SEP).toLowerCase();
  return { light, payloads: state.payloads.map(sketchPayload), snapshot: state.flat, hit: null, miss: null };
}

function write(value, state, inArray) {
  const { out, flat } = state;
  flat.push(value);
  if (typeof value === 'string') {
    const m = value.length >= PAYLOAD_MIN ? DATA_URL.exec(value) : null;
    if (m && m[2].length >= PAYLOAD_MIN) {
      out.push('"', m[1]);
      state.lights.push(out.join(''));
      out.length = 0;
      state.payloads.push(m[2]);
      out.push('"');
    } else {
      out.push(JSON.stringify(value));
    }
    return;
  }
  if (value === null || typeof value !== 'object') {
    const text = JSON.stringify(value);
    out.push(text === undefined ? (inArray ? 'null' : '') : text);
    return;
  }
  if (typeof value.toJSON === 'function') {
    state.exotic = true; // serialised by its own rule: the whole record takes the plain path
    return;
  }
  if (Array.isArray(value)) {
    flat.push(value.length);
    out.push('[');
    for (let i = 0; i < value.length; i++) {
      if (i) out.push(',');
      write(value[i], state, true);
    }
    out.push(']');
    return;
  }
  const keys = Object.keys(value);
  flat.push(keys.length);
  out.push('{');
  let first = true;
  for (const key of keys) {
    flat.push(key);
    const item = value[key];
    if (item === undefined || typeof item === 'function' || typeof item === 'symbol') {
      flat.push(item);
      continue;
    }
    out.push(first ? '' : ',', JSON.stringify(key), ':');
    first = false;
    write(item, state, false);
  }
  out.push('}');
}

// Lower-cased base64 has 39 symbols; every three-symbol sequence of a payload
// sets one bit of its sketch, so a search whose sequences are not all set
// cannot occur in it.
const SYMBOL = new Uint8Array(128).fill(63);
'abcdefghijklmnopqrstuvwxyz0123456789+/='.split('').forEach((c, i) => {
  SYMBOL[c.charCodeAt(0)] = i;
  SYMBOL[c.toUpperCase().charCodeAt(0)] = i;
});

// Pairs (and single symbols, as a pair with a blank) are kept exactly, so a
// search of one or two symbols needs no reading of the payload at all.
function sketchPayload(body) {
  const bits = nextPowerOfTwo(body.length * GRAM_BITS_PER_CHAR);
  const shift = 32 - Math.log2(bits);
  const sketch = new Int32Array(bits >>> 5);
  const pairs = new Int32Array(PAIR_WORDS);
  let code = 0;
  for (let i = 0; i < body.length; i++) {
    const symbol = SYMBOL[body.charCodeAt(i) & 127];
    code = ((code << 6) | symbol) & 0x3ffff;
    setBit(pairs, pairSlot(BLANK, symbol));
    if (i >= 1) setBit(pairs, pairSlot((code >>> 6) & 63, symbol));
    if (i >= 2) setBit(sketch, Math.imul(code, 0x9e3779b1) >>> shift);
  }
  return { body, length: body.length, sketch, shift, pairs };
}

const BLANK = 63;
const PAIR_WORDS = (64 * 64) >>> 5;
const pairSlot = (a, b) => (a << 6) | b;

function setBit(words, slot) {
  words[slot >>> 5] |= 1 << (slot & 31);
}

function hasBit(words, slot) {
  return (words[slot >>> 5] & (1 << (slot & 31))) !== 0;
}

function gramCodes(text) {
  const codes = [];
  let code = 0;
  for (let i = 0; i < text.length; i++) {
    code = ((code << 6) | SYMBOL[text.charCodeAt(i) & 127]) & 0x3ffff;
    if (i >= 2) codes.push(Math.imul(code, 0x9e3779b1));
  }
  return codes;
}

function nextPowerOfTwo(n) {
  let p = 64;
  while (p < n) p *= 2;
  return p;
}

// ---- matching --------------------------------------------------------------

function matchPrepared(entry, pattern) {
  if (entry.light.includes(pattern.text)) return true;
  if (!entry.payloads.length) return false;
  // A payload is framed by "," and '"', which are not base64: a search made only
  // of base64 symbols lies inside one payload or nowhere in them, and any other
  // search can reach a payload only across one of those framing characters.
  if (!pattern.insidePayload) {
    return (pattern.text.includes(',') || pattern.text.includes('"')) && matchAcrossEdges(entry, pattern.text);
  }
  return entry.payloads.some((p) => payloadHolds(p, pattern));
}

function sketchMayHold(payload, grams) {
  for (let i = 0; i < grams.length; i++) {
    if (!hasBit(payload.sketch, grams[i] >>> payload.shift)) return false;
  }
  return true;
}

function payloadHolds(payload, pattern) {
  if (payload.length < pattern.text.length) return false;
  if (pattern.pair >= 0) return hasBit(payload.pairs, pattern.pair);
  if (!sketchMayHold(payload, pattern.grams)) return false;
  // Case-blind search on the stored body: no lower-cased copy is made.
  return pattern.regex.test(payload.body);
}

// Rebuilds the whole text and looks only around each payload edge, just wide enough for the search.
function matchAcrossEdges(entry, q) {
  const parts = [];
  entry.light.split(SEP).forEach((piece, i) => {
    parts.push(piece);
    if (i < entry.payloads.length) parts.push(entry.payloads[i].body.toLowerCase());
  });
  const full = parts.join('');
  let offset = 0;
  for (let i = 0; i < parts.length - 1; i++) {
    offset += parts[i].length;
    if (full.slice(Math.max(0, offset - q.length + 1), offset + q.length - 1).includes(q)) return true;
  }
  return false;
}


// Reading a backup file of any size. A backup carries every attachment as a base64 data
// URL; a gigabyte of PDF files read as one text and parsed whole would need several times
// that in memory. Here the file is read piece by piece: each data URL's base64 is handed
// to the store as soon as it is complete, and only the rest of the text is kept and
// parsed, each data URL replaced by a marker that is then swapped back. No DOM.
import { itemsOf, joinedBytes } from '../records/store/attachment-data.js';
import { IMPORT_LIMITS, ImportRefused, LIMIT_TEXTS } from './import-limits.js';
import { decodeTextBytes } from './text-bytes.js';

const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const PDF = 'application/pdf';
// Enough bytes after an opening quote to tell a data URL's head.
const HEAD_BYTES = 256;
const STORES_AT_ONCE = 3;
const DATA_HEAD = /^data:([^,;"\\]*);base64,/;
const DATA_BYTES = [...'data:'].map((c) => c.charCodeAt(0));

const latin1 = new TextDecoder('latin1');
const encoder = new TextEncoder();

/** The chunks of a ReadableStream (a chosen file's `stream()`), one by one. */
export async function* chunksOf(stream) {
  const reader = stream.getReader();
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return;
      yield value;
    }
  } finally {
    reader.releaseLock();
  }
}

/**
 * Reads `chunks` (an async iterable of Uint8Array) as a JSON text. Each string that is a
 * base64 data URL is not kept: its base64 goes to `store(base64)`, which resolves with the
 * id it was stored under, and the string becomes a marker. Resolves with `{ text, markers }`,
 * markers: marker -> { id, mime }. The caller parses `text` and settles the markers.
 * `onRead(bytes)` hears how many bytes were read so far; a text past `maxTextBytes`
 * (the data URLs' bytes aside) throws ImportRefused. The text is decoded as text-bytes.js does.
 */
export async function readBackupStream(chunks, store, nonce, { onRead = () => {}, maxTextBytes = IMPORT_LIMITS.textBytes } = {}) {
  const kept = [];
  let keptBytes = 0;
  let readBytes = 0;
  const keep = (bytes) => {
    kept.push(bytes);
    keptBytes += bytes.length;
  };
  const markers = new Map();
  let inString = false;
  let escaped = false;
  let carry = null;
  let data = null; // { mime, pieces } while inside a data URL's base64

  // The file goes on being read while the last bytes are stored: a few stores at a time.
  const storing = [];
  const finishData = async () => {
    const found = { id: null, mime: data.mime };
    const marker = `@@lx-in:${nonce}:${markers.size}@@`;
    markers.set(marker, found);
    const stored = store(latin1.decode(joinedBytes(data.pieces))).then((id) => { found.id = id; });
    stored.catch(() => {}); // told where it is awaited; not an unhandled rejection meanwhile
    storing.push(stored);
    keep(encoder.encode(`${marker}"`));
    data = null;
    if (storing.length >= STORES_AT_ONCE) await storing.shift();
  };

  for await (const piece of chunks) {
    const chunk = carry ? joinedBytes([carry, piece]) : piece;
    carry = null;
    let pos = 0;
    let keptFrom = 0;
    while (pos < chunk.length) {
      if (data) {
        const end = chunk.indexOf(QUOTE, pos);
        // Copies, so the chunk itself is not held while the rest of the file is read.
        data.pieces.push(chunk.slice(pos, end < 0 ? chunk.length : end));
        if (end < 0) {
          pos = chunk.length;
        } else {
          await finishData();
          pos = end + 1;
        }
        keptFrom = pos;
        continue;
      }
      const byte = chunk[pos];
      if (inString) {
        if (escaped) escaped = false;
        else if (byte === BACKSLASH) escaped = true;
        else if (byte === QUOTE) inString = false;
        pos += 1;
        continue;
      }
      if (byte !== QUOTE) {
        pos += 1;
        continue;
      }
      // Only a string starting "data:" (or cut by the chunk's end) is looked at more closely.
      const rest = chunk.length - pos - 1;
      if (!DATA_BYTES.every((b, i) => i >= rest || chunk[pos + 1 + i] === b)) {
        inString = true;
        pos += 1;
        continue;
      }
      const ahead = chunk.subarray(pos + 1, pos + 1 + HEAD_BYTES);
      const head = DATA_HEAD.exec(latin1.decode(ahead));
      if (!head && ahead.length < HEAD_BYTES && ahead.indexOf(QUOTE) < 0) {
        // the chunk ends too soon to tell: the quote is looked at again with the next one
        carry = chunk.slice(pos);
        break;
      }
      if (head) {
        keep(chunk.slice(keptFrom, pos + 1));
        data = { mime: head[1] || PDF, pieces: [] };
        pos += 1 + head[0].length;
        keptFrom = pos;
      } else {
        inString = true;
        pos += 1;
      }
    }
    if (!data) keep(chunk.slice(keptFrom, carry ? chunk.length - carry.length : chunk.length));
    readBytes += piece.length;
    onRead(readBytes);
    if (keptBytes > maxTextBytes) throw new ImportRefused(LIMIT_TEXTS.tooLarge(maxTextBytes));
  }
  await Promise.all(storing);
  if (carry) keep(carry);
  if (data) throw new SyntaxError('texte entre guillemets non terminé à la fin du fichier');
  return { text: decodeTextBytes(joinedBytes(kept)).text, markers };
}

const isPlainObject = (v) => typeof v === 'object' && v !== null && !Array.isArray(v);

/**
 * Settles the markers left in a parsed backup: an attachment item's marker becomes the
 * item as the store keeps it (its bytes' id, `mime` when not PDF, no `data`); a marker
 * anywhere else gets its data URL back, read with `readBase64(id)`.
 */
export async function settleMarkers(payload, markers, readBase64) {
  if (!markers.size) return payload;
  const collections = [payload, isPlainObject(payload?.db) ? payload.db : null]
    .filter(isPlainObject)
    .flatMap((holder) => Object.values(holder).filter(Array.isArray));
  for (const list of collections) {
    for (const record of list) {
      for (const item of itemsOf(record)) {
        const found = markers.get(item.data);
        if (!found) continue;
        delete item.data;
        delete item.mime;
        item.id = found.id;
        if (found.mime !== PDF) item.mime = found.mime;
      }
    }
  }
  return restoreLeft(payload, markers, readBase64);
}

async function restoreLeft(payload, markers, readBase64) {
  const left = [];
  const walk = (holder, key) => {
    const value = holder[key];
    if (typeof value === 'string') {
      if (markers.has(value)) left.push([holder, key, markers.get(value)]);
    } else if (Array.isArray(value) || isPlainObject(value)) {
      for (const inner of Object.keys(value)) walk(value, inner);
    }
  };
  const root = { payload };
  walk(root, 'payload');
  for (const [holder, key, { id, mime }] of left) holder[key] = `data:${mime};base64,${await readBase64(id)}`;
  return root.payload;
}

// Attachment bytes kept out of the records. An item holding its file as a base64
// data URL (`data`) is saved without it: the bytes go to the profile's blob store
// under the item's id, and the item keeps `mime` when its media type is not PDF,
// so the very same data URL can be given back.
import { entryText, randomId } from './entries.js';

const PDF = 'application/pdf';
const DATA_URL = /^data:([^,]*);base64,/;
// A blob id is also a file name in the host's store.
const SAFE_ID = /^[A-Za-z0-9][A-Za-z0-9_-]{0,127}$/;

/** The attachment items of a record: its own list and its events' lists. */
export function itemsOf(record) {
  const items = Array.isArray(record?.attachments) ? record.attachments.filter(isItem) : [];
  if (Array.isArray(record?.events)) {
    for (const event of record.events) {
      if (Array.isArray(event?.attachments)) items.push(...event.attachments.filter(isItem));
    }
  }
  return items;
}

const isItem = (v) => typeof v === 'object' && v !== null && !Array.isArray(v);

/** `{ mime, base64 }` of an item whose `data` is a base64 data URL, else null. */
export function movableData(item) {
  const data = item?.data;
  if (typeof data !== 'string') return null;
  const head = DATA_URL.exec(data);
  return head ? { mime: head[1] || PDF, base64: data.slice(head[0].length) } : null;
}

export function newItemId(now, random = Math.random) {
  return `pj-${now}-${randomId(random, 6)}`;
}

export const isSafeBlobId = (id) => typeof id === 'string' && SAFE_ID.test(id);

/** The item as saved: without `data`, with `mime` when not PDF. */
function savedItem(item, mime) {
  const { data, mime: _previous, ...rest } = item;
  return mime === PDF ? rest : { ...rest, mime };
}

const mapItems = (list, swap) => (Array.isArray(list) ? list.map((it) => swap.get(it) ?? it) : list);

/**
 * The JSON text of a record as saved, and the bytes it carries: `{ text, moves }`,
 * each move `{ item, id, mime, base64, data }`. An item to move whose id is missing,
 * unsafe as a file name or already taken by other bytes in `taken` (id -> data)
 * gets a new id, written into the record in memory at once.
 */
export function savedRecord(record, taken, now) {
  const moves = [];
  for (const item of itemsOf(record)) {
    const found = movableData(item);
    if (!found) continue;
    if (!isSafeBlobId(item.id) || (taken.has(item.id) && taken.get(item.id) !== item.data)) {
      do item.id = newItemId(now); while (taken.has(item.id));
    }
    taken.set(item.id, item.data);
    moves.push({ item, id: item.id, mime: found.mime, base64: found.base64, data: item.data });
  }
  if (!moves.length) return { text: entryText(record), moves };
  const swap = new Map(moves.map((m) => [m.item, savedItem(m.item, m.mime)]));
  const copy = { ...record };
  if (Array.isArray(record.attachments)) copy.attachments = mapItems(record.attachments, swap);
  if (Array.isArray(record.events)) {
    copy.events = record.events.map((event) => (Array.isArray(event?.attachments)
      ? { ...event, attachments: mapItems(event.attachments, swap) }
      : event));
  }
  return { text: entryText(copy), moves };
}

/** Once its bytes are stored: the item in memory becomes the saved item (unless changed since). */
export function settleMove({ item, mime, data }) {
  if (item.data !== data) return;
  delete item.data;
  delete item.mime;
  if (mime !== PDF) item.mime = mime;
}

/** The bytes a base64 text stands for. */
export function bytesOfBase64(base64) {
  const binary = atob(base64);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

/** The byte arrays `pieces` one after the other, in one array. */
export function joinedBytes(pieces) {
  const out = new Uint8Array(pieces.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const piece of pieces) {
    out.set(piece, at);
    at += piece.length;
  }
  return out;
}

/**
 * `base64` in pieces of `pieceBytes` bytes (a multiple of 3, so each piece decodes on its
 * own; the last may be shorter): a large file handed on piece by piece.
 */
export function* base64Pieces(base64, pieceBytes) {
  const pieceChars = (pieceBytes / 3) * 4;
  for (let at = 0; at < base64.length; at += pieceChars) yield base64.slice(at, at + pieceChars);
}

/** The data URL of stored bytes for an item. */
export function dataUrlOf(item, base64) {
  return `data:${typeof item?.mime === 'string' && item.mime ? item.mime : PDF};base64,${base64}`;
}

/** A copy of the item carrying `data` where the app puts it (before `date`), without `mime`. */
export function itemWithData(item, dataUrl) {
  const out = {};
  let placed = false;
  for (const [key, value] of Object.entries(item)) {
    if (key === 'mime' || key === 'data') continue;
    if (key === 'date' && !placed) {
      out.data = dataUrl;
      placed = true;
    }
    out[key] = value;
  }
  if (!placed) out.data = dataUrl;
  return out;
}

/** Ids of every item of `db` whose bytes are kept in the blob store. */
export function referencedBlobIds(db) {
  const found = new Set();
  for (const value of Object.values(db ?? {})) {
    if (!Array.isArray(value)) continue;
    for (const record of value) for (const item of itemsOf(record)) if (isSafeBlobId(item.id)) found.add(item.id);
  }
  return found;
}

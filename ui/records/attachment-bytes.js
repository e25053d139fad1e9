// Reading an attachment item's bytes. Every page that opens, downloads, indexes
// or exports a file goes through here. An item added a moment ago still carries
// its data URL until its save has stored the bytes; after that the bytes are in
// the profile's blob store, under the item's id.
import { readBlob, readBlobPieces } from './storage.js';
import { base64Pieces, bytesOfBase64, dataUrlOf, isSafeBlobId, itemsOf, itemWithData, movableData } from './store/attachment-data.js';

// 768 Kio: a piece crosses from the host and on to a worker in a few milliseconds
const PIECE_BYTES = 3 * 256 * 1024;

// The data URL an item added a moment ago still carries (plain base64 counts as a PDF).
function carriedDataUrl(item) {
  const data = item?.data;
  if (typeof data !== 'string' || !data) return null;
  return data.startsWith('data:') ? data : `data:application/pdf;base64,${data}`;
}

/** The item's content as a data URL, or null when its bytes are missing. */
export async function attachmentDataUrl(item) {
  const carried = carriedDataUrl(item);
  if (carried) return carried;
  if (!isSafeBlobId(item?.id)) return null;
  const base64 = await readBlob(item.id);
  return base64 === null ? null : dataUrlOf(item, base64);
}

/** The item's content as `{ mime, base64 }` (PDF unless the data URL says otherwise), or null. */
async function attachmentBase64(item) {
  const url = await attachmentDataUrl(item);
  return (url && movableData({ data: url })) || null;
}

/**
 * The item's bytes as base64 pieces, each decodable on its own (see base64Pieces), for
 * reading a file in the background without holding the page. Throws when they are missing.
 */
export async function* attachmentBase64Pieces(item) {
  const carried = carriedDataUrl(item);
  if (carried) {
    const found = movableData({ data: carried });
    if (!found) throw new Error('Attachment data is not base64');
    yield* base64Pieces(found.base64, PIECE_BYTES);
    return;
  }
  if (!isSafeBlobId(item?.id)) throw new Error('Attachment without bytes');
  yield* readBlobPieces(item.id, PIECE_BYTES);
}

/** The item's content as a Blob, or null (decoded on the page's thread: for a file the user opens). */
export async function attachmentBlob(item) {
  const found = await attachmentBase64(item);
  if (!found) return null;
  return new Blob([bytesOfBase64(found.base64)], { type: found.mime });
}

/**
 * A copy of `db` whose attachment items all carry their bytes as `data` data URLs:
 * what backups and standalone exports write. Items whose bytes are missing are
 * copied as they are. Only the records holding attachments are copied.
 */
export function withAttachmentData(db) {
  return withItemsFilled(db, attachmentDataUrl);
}

/**
 * Like withAttachmentData, but an item whose bytes are in the store (its id in `storedIds`)
 * carries `markerOf(id)` in place of its base64, for the host to put the bytes there as
 * it writes the file: a backup of a gigabyte of PDFs never has to be whole in the page.
 */
export function withAttachmentMarkers(db, storedIds, markerOf) {
  return withItemsFilled(db, async (item) => {
    if (typeof item.data === 'string' && item.data) return attachmentDataUrl(item);
    return storedIds.has(item.id) ? dataUrlOf(item, markerOf(item.id)) : null;
  });
}

// A copy of `db` where each attachment item is replaced by a copy carrying `urlOf(item)`
// as its data (the item as it is when that is null). Only records holding items are copied.
async function withItemsFilled(db, urlOf) {
  const filled = async (item) => {
    if (typeof item !== 'object' || item === null || Array.isArray(item)) return item;
    const url = await urlOf(item);
    return url === null ? item : itemWithData(item, url);
  };
  const filledList = (list) => (Array.isArray(list) ? Promise.all(list.map(filled)) : list);
  const recordFilled = async (record) => {
    const out = { ...record };
    if (Array.isArray(record.attachments)) out.attachments = await filledList(record.attachments);
    if (Array.isArray(record.events)) {
      out.events = await Promise.all(record.events.map(async (event) => (Array.isArray(event?.attachments)
        ? { ...event, attachments: await filledList(event.attachments) }
        : event)));
    }
    return out;
  };
  const copy = { ...db };
  for (const [name, value] of Object.entries(db)) {
    if (!Array.isArray(value)) continue;
    copy[name] = await Promise.all(value.map((record) => (itemsOf(record).length ? recordFilled(record) : record)));
  }
  return copy;
}

// Reading an attachment item's bytes. Every page that opens, downloads, indexes
// or exports a file goes through here, so the place the bytes are kept can change
// without touching the pages.

/** The item's content as a data URL, or null when its bytes are missing. */
export async function attachmentDataUrl(item) {
  return typeof item?.data === 'string' && item.data.startsWith('data:') ? item.data : null;
}

/** The item's content as a Blob (PDF unless the data URL says otherwise), or null. */
export async function attachmentBlob(item) {
  const url = await attachmentDataUrl(item);
  if (!url) return null;
  const comma = url.indexOf(',');
  const type = /^data:([^;,]+)/.exec(url)?.[1] || 'application/pdf';
  const binary = atob(url.slice(comma + 1));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return new Blob([bytes], { type });
}

/**
 * A copy of `db` whose attachment items all carry their bytes as `data` data URLs:
 * what backups and standalone exports write. Items whose bytes are missing are
 * copied as they are.
 */
export async function withAttachmentData(db) {
  return structuredClone(db);
}

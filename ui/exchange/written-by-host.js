// Files carrying the attachments' bytes (the JSON backup, the standalone copy), written by
// the host: the page sends the file's text with a marker standing for each stored
// attachment's bytes, and the host streams the bytes in. A gigabyte of PDFs is then never
// whole in the page.
import { DB } from '../records/index.js';
import { withAttachmentMarkers } from '../records/attachment-bytes.js';

/**
 * Resolves with the path of the file the host wrote. `writer` is backupFiles();
 * `textOf(db)` makes the file's text from a copy of DB whose stored bytes are markers.
 */
export async function writtenByHost(writer, fileName, textOf) {
  const marker = `@@lx-blob:${crypto.randomUUID().replaceAll('-', '')}:`;
  const stored = new Set(await writer.storedIds());
  const db = await withAttachmentMarkers(DB, stored, (id) => `${marker}${id}@@`);
  return writer.write(fileName, textOf(db), marker);
}

// The worker that reads attached PDFs: pdf.js and its own worker code run here
// together (pdf.js finds its worker code loaded and uses it in this thread), so
// the document's thread never loads the library. Bundled apart by build.mjs and
// carried inside the document.
import 'pdfjs-dist/build/pdf.worker.mjs';
import { getDocument } from 'pdfjs-dist/build/pdf.mjs';
import { extractPdfText } from './pdf-text.js';
import { bytesOfBase64, joinedBytes } from '../../records/store/attachment-data.js';

const files = new Map(); // request id -> the bytes of its pieces so far

// pdf.js's worker code also talks on this thread's port; our messages carry `lxPdf`:
// a file's base64 pieces, then its end (read it) or a drop (its reading failed).
self.addEventListener('message', async (event) => {
  const { lxPdf, piece, end, drop } = event.data ?? {};
  if (lxPdf === undefined) return;
  if (typeof piece === 'string') {
    if (!files.has(lxPdf)) files.set(lxPdf, []);
    files.get(lxPdf).push(bytesOfBase64(piece));
    return;
  }
  const parts = files.get(lxPdf) ?? [];
  files.delete(lxPdf);
  if (drop || !end) return;
  try {
    self.postMessage({ lxPdf, pages: await extractPdfText(getDocument, joinedBytes(parts)) });
  } catch (err) {
    self.postMessage({ lxPdf, error: String(err?.message ?? err) });
  }
});

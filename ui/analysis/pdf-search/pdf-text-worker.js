// The worker that reads attached PDFs: pdf.js and its own worker code run here
// together (pdf.js finds its worker code loaded and uses it in this thread), so
// the document's thread never loads the library. Bundled apart by build.mjs and
// carried inside the document.
import 'pdfjs-dist/build/pdf.worker.mjs';
import { getDocument } from 'pdfjs-dist/build/pdf.mjs';
import { extractPdfText } from './pdf-text.js';
import { bytesOfBase64 } from '../../records/store/attachment-data.js';

// pdf.js's worker code also talks on this thread's port; our messages carry `lxPdf`.
self.addEventListener('message', async (event) => {
  const { lxPdf, base64 } = event.data ?? {};
  if (lxPdf === undefined) return;
  try {
    self.postMessage({ lxPdf, pages: await extractPdfText(getDocument, bytesOfBase64(base64)) });
  } catch (err) {
    self.postMessage({ lxPdf, error: String(err?.message ?? err) });
  }
});

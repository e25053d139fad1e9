// The drawing side of pdf.js, for the attachment viewer. Bundled apart by build.mjs
// (the legacy build carries what older web views lack) and run on first use.
export { getDocument, PDFWorker } from 'pdfjs-dist/legacy/build/pdf.mjs';

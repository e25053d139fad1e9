// pdf.js is not part of the document: its code comes as texts from pdf-reader.js,
// loaded when a PDF is first read (the text index) or shown (the viewer). A standalone
// export carries the same texts in an inert element, as it is a single file.
const ASSET = 'pdf-reader.js';
const INLINE_ID = 'lx-pdf-reader';

let code = null; // Promise<{ worker, display }>
let display = null; // Promise<the pdf.js drawing module>

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = () => { script.remove(); resolve(); };
    script.onerror = () => { script.remove(); reject(new Error(`PDF reader not loaded (${src})`)); };
    document.head.append(script);
  });
}

async function readCode() {
  const inline = document.getElementById(INLINE_ID)?.textContent;
  if (inline) return JSON.parse(inline);
  await loadScript(ASSET);
  const loaded = globalThis.lxPdfReaderCode;
  delete globalThis.lxPdfReaderCode;
  if (!loaded?.worker || !loaded?.display) throw new Error('PDF reader missing');
  return loaded;
}

/** { worker, display }: the code texts, loaded once. */
export function pdfReaderCode() {
  code ??= readCode().catch((err) => {
    code = null; // a later use tries again
    throw err;
  });
  return code;
}

/** A new worker running pdf.js's reading side and the text extraction. */
export async function startPdfWorker() {
  const { worker } = await pdfReaderCode();
  const url = URL.createObjectURL(new Blob([worker], { type: 'text/javascript' }));
  try {
    return new Worker(url);
  } finally {
    URL.revokeObjectURL(url);
  }
}

/** The drawing side of pdf.js ({ getDocument, PDFWorker }). */
export function pdfDisplay() {
  display ??= pdfReaderCode().then(async ({ display: text }) => {
    const url = URL.createObjectURL(new Blob([text], { type: 'text/javascript' }));
    try {
      await loadScript(url);
    } finally {
      URL.revokeObjectURL(url);
    }
    const library = globalThis.lxPdfDisplay;
    // declared by the drawing script as a global variable, which cannot be deleted
    globalThis.lxPdfDisplay = undefined;
    if (!library?.getDocument) throw new Error('PDF drawing missing');
    return library;
  }).catch((err) => {
    display = null;
    throw err;
  });
  return display;
}

/** The inert element a standalone copy carries the reader in ('' when this document already holds it). */
export async function inlinePdfReaderElement() {
  if (document.getElementById(INLINE_ID)) return '';
  // no "<" in the text: nothing in it can end the element
  const text = JSON.stringify(await pdfReaderCode()).replace(/</g, '\\u003c');
  return `<script type="text/plain" id="${INLINE_ID}">${text}</script>`;
}

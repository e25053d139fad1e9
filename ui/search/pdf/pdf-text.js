// Text of a PDF file, page by page, read with pdf.js. The library is passed in
// (`getDocument`), so the same code runs in the document's worker and in node.

/** Text of each page of the PDF `bytes` (a Uint8Array); lines end with "\n". */
export async function extractPdfText(getDocument, bytes) {
  const task = getDocument({
    data: bytes,
    isEvalSupported: false, // never compile code found in a file
    disableFontFace: true,
    useSystemFonts: false,
    verbosity: 0,
  });
  try {
    const doc = await task.promise;
    const pages = [];
    for (let n = 1; n <= doc.numPages; n++) {
      const page = await doc.getPage(n);
      const content = await page.getTextContent();
      pages.push(content.items.map((item) => (item.str ?? '') + (item.hasEOL ? '\n' : '')).join(''));
      page.cleanup();
    }
    return pages;
  } finally {
    await task.destroy();
  }
}

/** True when no page holds any visible character: a scan without a text layer. */
export const isTextless = (pages) => pages.every((text) => !/\S/.test(text));

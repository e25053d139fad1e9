// Opening and downloading one attachment. Inside the host the PDF is shown in our
// own in-window viewer (pdf-viewer/); in a browser it opens in a new window, the
// viewer being the fallback. The bytes are read through the records layer; an item
// whose bytes are missing is said corrupted.
import { toast } from '../frame/kit.js';
import { attachmentBlob } from '../records/attachment-bytes.js';
import { ATTACHMENT_TEXTS } from './attachment-rules.js';
import { insideHost, offerDownload } from '../frame/download.js';
import { showPdfViewer } from './pdf-viewer/pdf-viewer.js';

const BROWSER_URL_LIFETIME_MS = 120000;

/** The file as a PDF object, or null (after telling the user) when its bytes are missing. */
async function pdfBlob(item) {
  const blob = await attachmentBlob(item);
  if (!blob) {
    toast(ATTACHMENT_TEXTS.corrupted, 'err');
    return null;
  }
  return blob.type === 'application/pdf' ? blob : new Blob([blob], { type: 'application/pdf' });
}

/** Starts a download of the item through a hidden link, the same way in the host and in a browser. */
export async function downloadPdf(item) {
  try {
    const blob = await pdfBlob(item);
    if (blob) offerDownload(blob, item.name || ATTACHMENT_TEXTS.defaultFileName);
  } catch (err) {
    console.error('[LX] downloadPdf', err);
    toast(ATTACHMENT_TEXTS.downloadFailed, 'err');
  }
}

/** The in-window viewer over everything; a second file opens a second layer on top. */
async function showViewer(item, blob) {
  try {
    showPdfViewer(item, new Uint8Array(await blob.arrayBuffer()), () => downloadPdf(item));
  } catch (err) {
    console.error('[LX] visionneuse PDF', err);
    toast(ATTACHMENT_TEXTS.viewerFailed, 'err');
  }
}

function openInBrowserWindow(item, blob) {
  let url = null;
  try {
    url = URL.createObjectURL(blob);
    const win = window.open(url, '_blank');
    if (!win) {
      URL.revokeObjectURL(url);
      showViewer(item, blob);
      return;
    }
    setTimeout(() => URL.revokeObjectURL(url), BROWSER_URL_LIFETIME_MS);
  } catch (err) {
    console.error('[LX] ouverture PDF', err);
    if (url) URL.revokeObjectURL(url);
    showViewer(item, blob);
  }
}

export async function openPdf(item) {
  try {
    const blob = await pdfBlob(item);
    if (!blob) return;
    if (insideHost()) showViewer(item, blob);
    else openInBrowserWindow(item, blob);
  } catch (err) {
    console.error('[LX] openPdf', err);
    toast(ATTACHMENT_TEXTS.openFailed, 'err');
  }
}

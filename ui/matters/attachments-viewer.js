// Opening and downloading one attachment. Inside the host the PDF is shown in an
// in-window layer (the web view's own PDF viewer draws it in a frame); in a browser
// it opens in a new window, the layer being the fallback. The bytes are read
// through the records layer; an item whose bytes are missing is said corrupted.
import { h, icon, toast } from '../frame/kit.js';
import { attachmentBlob } from '../records/attachment-bytes.js';
import { ATTACHMENT_TEXTS } from './attachment-rules.js';
import { insideHost, offerDownload } from './attachment-download.js';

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

// Open layers, newest last: Escape closes the top one.
const layers = [];

function closeTopLayerOnEscape(e) {
  if (e.key !== 'Escape' || !layers.length) return;
  e.preventDefault();
  e.stopImmediatePropagation();
  layers.at(-1).close();
}

/** The in-window viewer over everything; a second file opens a second layer on top. */
function showViewer(item, blob) {
  let url = null;
  try {
    url = URL.createObjectURL(blob);
    const name = item.name || ATTACHMENT_TEXTS.defaultFileName;
    const dl = h('button', { type: 'button', class: 'btn btn-sm btn-o pdf-viewer-dl' }, icon('download', 14), ATTACHMENT_TEXTS.download);
    const close = h('button', { type: 'button', class: 'btn btn-sm btn-g pdf-viewer-close' }, ATTACHMENT_TEXTS.close);
    const layer = h('div', { class: 'pdf-viewer', role: 'dialog', 'aria-modal': 'true', 'aria-label': name },
      h('div', { class: 'pdf-viewer-bar' },
        h('div', { class: 'pdf-viewer-name', title: name }, icon('filePdf', 18), h('span', {}, name)),
        h('div', { class: 'pdf-viewer-acts' }, dl, close)),
      h('iframe', { class: 'pdf-viewer-frame', src: url, title: name }));
    const entry = {
      close() {
        layer.remove();
        URL.revokeObjectURL(url);
        layers.splice(layers.indexOf(entry), 1);
        if (!layers.length) document.removeEventListener('keydown', closeTopLayerOnEscape, true);
      },
    };
    dl.addEventListener('click', () => downloadPdf(item));
    close.addEventListener('click', () => entry.close());
    document.body.append(layer);
    if (!layers.length) document.addEventListener('keydown', closeTopLayerOnEscape, true);
    layers.push(entry);
    close.focus();
  } catch (err) {
    console.error('[LX] visionneuse PDF', err);
    if (url) URL.revokeObjectURL(url);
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

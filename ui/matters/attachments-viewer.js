// Opening and downloading one attachment held as a data URL. Inside the host the
// PDF is shown in an in-window layer (the web view's own PDF viewer draws it in
// a frame); in a browser it opens in a new window, the layer being the fallback.
import { h, icon, toast } from '../frame/kit.js';
import { layerClosed, layerOpened } from '../frame/layers.js';
import { ATTACHMENT_TEXTS, base64Part } from './attachment-rules.js';
import { insideHost, offerDownload } from './attachment-download.js';

const BROWSER_URL_LIFETIME_MS = 120000;

/** The file as a PDF object, from the base64 part of its data URL. */
export function pdfBlob(item) {
  const binary = atob(base64Part(item.data));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return new Blob([bytes], { type: 'application/pdf' });
}

const hasData = (item) => Boolean(item?.data);

/** Starts a download of the item through a hidden link, the same way in the host and in a browser. */
export function downloadPdf(item) {
  if (!hasData(item)) {
    toast(ATTACHMENT_TEXTS.corrupted, 'err');
    return;
  }
  try {
    offerDownload(pdfBlob(item), item.name || ATTACHMENT_TEXTS.defaultFileName);
  } catch (err) {
    console.error('[LX] downloadPdf', err);
    toast(ATTACHMENT_TEXTS.downloadFailed, 'err');
  }
}

/** The in-window viewer over everything; a second file opens a second layer on top. */
function showViewer(item) {
  let url = null;
  try {
    url = URL.createObjectURL(pdfBlob(item));
    const name = item.name || ATTACHMENT_TEXTS.defaultFileName;
    const dl = h('button', { type: 'button', class: 'btn btn-sm btn-o pdf-viewer-dl' }, icon('download', 14), ATTACHMENT_TEXTS.download);
    const close = h('button', { type: 'button', class: 'btn btn-sm btn-g pdf-viewer-close' }, ATTACHMENT_TEXTS.close);
    const layer = h('div', { class: 'pdf-viewer', role: 'dialog', 'aria-modal': 'true', 'aria-label': name },
      h('div', { class: 'pdf-viewer-bar' },
        h('div', { class: 'pdf-viewer-name', title: name }, icon('filePdf', 18), h('span', {}, name)),
        h('div', { class: 'pdf-viewer-acts' }, dl, close)),
      h('iframe', { class: 'pdf-viewer-frame', src: url, title: name }));
    const closeViewer = () => {
      layer.remove();
      URL.revokeObjectURL(url);
      layerClosed(layer);
    };
    dl.addEventListener('click', () => downloadPdf(item));
    close.addEventListener('click', closeViewer);
    document.body.append(layer);
    close.focus();
    layerOpened(layer, closeViewer);
  } catch (err) {
    console.error('[LX] visionneuse PDF', err);
    if (url) URL.revokeObjectURL(url);
    toast(ATTACHMENT_TEXTS.viewerFailed, 'err');
  }
}

function openInBrowserWindow(item) {
  let url = null;
  try {
    url = URL.createObjectURL(pdfBlob(item));
    const win = window.open(url, '_blank');
    if (!win) {
      URL.revokeObjectURL(url);
      showViewer(item);
      return;
    }
    setTimeout(() => URL.revokeObjectURL(url), BROWSER_URL_LIFETIME_MS);
  } catch (err) {
    console.error('[LX] ouverture PDF', err);
    if (url) URL.revokeObjectURL(url);
    showViewer(item);
  }
}

export function openPdf(item) {
  if (!hasData(item)) {
    toast(ATTACHMENT_TEXTS.corrupted, 'err');
    return;
  }
  try {
    if (insideHost()) showViewer(item);
    else openInBrowserWindow(item);
  } catch (err) {
    console.error('[LX] openPdf', err);
    toast(ATTACHMENT_TEXTS.openFailed, 'err');
  }
}

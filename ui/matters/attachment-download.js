// Where a downloaded PDF went, inside the native host: the host saves the file in the
// user's downloads folder and then dispatches `lx-download` on the document with
// { ok, path, name, error }. In a browser no such event comes and the browser's own
// download handling is all the user sees.
import { toast } from '../frame/kit.js';

export const HOST_DOWNLOAD_EVENT = 'lx-download';

export const savedText = (path) => `PDF enregistré : ${path}`;
export const saveFailedText = (name) => `Erreur téléchargement : ${name}`;

/**
 * The toast for one host download report, or null when there is nothing to say:
 * only PDF files are this panel's (other pages' exports announce themselves).
 */
export function hostDownloadToast(detail) {
  const name = String(detail?.name ?? '');
  if (!/\.pdf$/i.test(name)) return null;
  if (detail.ok === true && detail.path) return { message: savedText(String(detail.path)), kind: 'ok' };
  return { message: saveFailedText(name), kind: 'err' };
}

let listening = false;

/** Toasts each PDF download the host reports; installing twice listens once. */
export function listenForHostDownloads() {
  if (listening) return;
  listening = true;
  document.addEventListener(HOST_DOWNLOAD_EVENT, (e) => {
    const notice = hostDownloadToast(e.detail);
    if (!notice) return;
    if (notice.kind === 'err') console.error('[LX] téléchargement', e.detail?.error);
    toast(notice.message, notice.kind);
  });
}

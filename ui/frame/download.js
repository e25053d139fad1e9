// Downloads of generated files. A download goes through a hidden link to a temporary
// address, the same way everywhere. Inside the native host the host saves the file in
// the user's downloads folder and then dispatches `lx-download` on the document with
// { ok, path, name, error }; each kind of file announces the outcome with its own words.
// In a browser no such event comes and the browser's own download handling is all the
// user sees.
import { h, toast } from './kit.js';

export const HOST_DOWNLOAD_EVENT = 'lx-download';
const DOWNLOAD_CLEANUP_MS = 3000;

/** True inside the native host, which reports where each download went. */
export const insideHost = () => globalThis.LX_Desktop?.available === true;

/** Starts the download of `blob` under `fileName`; the link and address go 3 s later. */
export function offerDownload(blob, fileName) {
  const url = URL.createObjectURL(blob);
  const link = h('a', { href: url, download: fileName, hidden: true });
  document.body.append(link);
  link.click();
  setTimeout(() => {
    link.remove();
    URL.revokeObjectURL(url);
  }, DOWNLOAD_CLEANUP_MS);
}

/**
 * An announcer says which downloads are its own (`matches(name)`) and the words for
 * a file saved at `path` (`saved(path)`) or not saved (`failed(name)`).
 */
export const PDF_DOWNLOADS = Object.freeze({
  matches: (name) => /\.pdf$/i.test(name),
  saved: (path) => `PDF enregistré : ${path}`,
  failed: (name) => `Erreur téléchargement : ${name}`,
});

/** The toast for one host download report by `announcer`, or null when the file is not its own. */
export function hostDownloadNotice(detail, announcer) {
  const name = String(detail?.name ?? '');
  if (!announcer.matches(name)) return null;
  // said to have worked but with nowhere named: not announced as saved
  if (detail.ok === true && detail.path) return { message: announcer.saved(String(detail.path)), kind: 'ok' };
  return { message: announcer.failed(name), kind: 'err' };
}

const announcers = new Set();

/** Toasts each host download report that `announcer` owns; the document listens once. */
export function announceHostDownloads(announcer) {
  if (!announcers.size) {
    document.addEventListener(HOST_DOWNLOAD_EVENT, (e) => {
      for (const each of announcers) {
        const notice = hostDownloadNotice(e.detail, each);
        if (!notice) continue;
        if (notice.kind === 'err') console.error('[LX] téléchargement', e.detail?.error);
        toast(notice.message, notice.kind);
        return;
      }
    });
  }
  announcers.add(announcer);
}

/** The attachments panel's PDF downloads. */
export function listenForHostDownloads() {
  announceHostDownloads(PDF_DOWNLOADS);
}

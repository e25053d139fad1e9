// "Exporter HTML autonome": the whole application as one HTML file carrying the active
// profile's records and counters, attachments included, that opens in any browser.
import { h, icon, toast } from '../../frame/kit.js';
import { CNT, DB } from '../../records/index.js';
import { env } from '../../records/env.js';
import { withAttachmentData } from '../../records/attachment-bytes.js';
import { backupFiles } from '../../records/storage.js';
import { announceHostDownloads, insideHost, offerDownload } from '../../frame/download.js';
import { standaloneFileName, withPreloads } from './preload.js';
import { writtenByHost } from '../written-by-host.js';
import { inlinePdfReaderElement } from '../../search/pdf/pdf-library.js';

const DONE = 'HTML autonome généré !';
const FAILED = 'Erreur export HTML';

const HTML_DOWNLOADS = Object.freeze({
  matches: (name) => /^lx-.*-autonome\.html$/i.test(name),
  saved: (path) => `${DONE} ${path}`,
  failed: (name) => `${FAILED} : ${name}`,
});

// The whole document as one classic script, beside the shipped document.
const SINGLE_FILE_APP = 'single-file-app.js';

// The document's script as a single file carries it: the shipped one is a module that
// fetches its parts from files beside it, which a copy opened from disk cannot; a copy
// already holds the single script.
async function singleFileScript(node) {
  if (node.type !== 'module') return node.outerHTML;
  const response = await fetch(new URL(SINGLE_FILE_APP, document.baseURI));
  if (!response.ok) throw new Error(`${SINGLE_FILE_APP}: ${response.status}`);
  return `<script id="${node.id}">${await response.text()}</script>`;
}

// The document as shipped: its head, its scripts and the PDF reader (files beside the
// document, which a single file must carry). What the scripts built since is left out,
// as they build it again when the copy opens (a copy of it would have none of its handlers).
async function shippedDocument() {
  const scripts = await Promise.all([...document.body.children].filter((node) => node.tagName === 'SCRIPT').map(singleFileScript));
  scripts.push(await inlinePdfReaderElement());
  return `<!DOCTYPE html>\n<html lang="fr">\n${document.head.outerHTML}\n<body>\n${scripts.join('\n')}\n</body>\n</html>\n`;
}

export async function exportStandaloneHtml() {
  const fileName = standaloneFileName(new Date(env.now()));
  // inside the host, the host writes the file and streams the attachments' bytes in
  const writer = backupFiles();
  try {
    const shipped = await shippedDocument();
    if (writer) {
      toast(HTML_DOWNLOADS.saved(await writtenByHost(writer, fileName, (db) => withPreloads(shipped, db, CNT))));
      return;
    }
    const db = await withAttachmentData(DB);
    const html = withPreloads(shipped, db, CNT);
    offerDownload(new Blob([html], { type: 'text/html;charset=utf-8' }), fileName);
  } catch (err) {
    console.error('[LX] export HTML', err);
    toast(FAILED, 'err');
    return;
  }
  if (!insideHost()) toast(DONE);
}

export function standaloneExportButton() {
  announceHostDownloads(HTML_DOWNLOADS);
  return h('button', { type: 'button', id: 'btn-export-html', class: 'btn btn-o', onclick: exportStandaloneHtml }, icon('package', 15), 'Exporter HTML autonome');
}

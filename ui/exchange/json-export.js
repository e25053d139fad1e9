// "Exporter tout (JSON)": the whole profile as one backup file.
import { h, icon, toast } from '../frame/kit.js';
import { CNT, DB } from '../records/index.js';
import { env } from '../records/env.js';
import { withAttachmentData } from '../records/attachment-bytes.js';
import { announceHostDownloads, insideHost, offerDownload } from '../matters/attachment-download.js';
import { TEXTS, backupFileName, backupText } from './backup.js';
import { dataCard } from './data-cards.js';

// Inside the host the file is only announced once the host says where it went.
const BACKUP_DOWNLOADS = Object.freeze({
  matches: (name) => /^lx-backup-.*\.json$/i.test(name),
  saved: (path) => `${TEXTS.exported} : ${path}`,
  failed: (name) => `${TEXTS.exportFailed} : ${name}`,
});

/** The backup carries every attachment's bytes as a data URL, as it always has. */
export async function exportJson() {
  const now = env.now();
  try {
    const db = await withAttachmentData(DB);
    offerDownload(new Blob([backupText(db, CNT, now)], { type: 'application/json' }), backupFileName(now));
  } catch (err) {
    console.error('[LX] export JSON', err);
    toast(TEXTS.exportFailed, 'err');
    return;
  }
  if (!insideHost()) toast(TEXTS.exported);
}

export function jsonExportCard() {
  announceHostDownloads(BACKUP_DOWNLOADS);
  return dataCard('Exporter tout (JSON)', 'Sauvegarde complète de toutes vos données en un seul fichier.',
    h('div', { id: 'dx-export-json-actions', class: 'dx-actions' },
      h('button', { type: 'button', id: 'btn-export-json', class: 'btn btn-g', onclick: exportJson }, icon('download', 15), 'Telecharger la sauvegarde JSON')));
}

// "Exporter tout (JSON)": the whole profile as one backup file.
import { h, icon, toast } from '../frame/kit.js';
import { CNT, DB } from '../records/index.js';
import { env } from '../records/env.js';
import { backupFiles } from '../records/storage.js';
import { withAttachmentData } from '../records/attachment-bytes.js';
import { offerDownload } from '../frame/download.js';
import { TEXTS, backupFileName, backupText } from './backup.js';
import { dataCard } from './data-cards.js';
import { writtenByHost } from './written-by-host.js';

/** The backup carries every attachment's bytes as a data URL, as it always has. */
export async function exportJson() {
  const now = env.now();
  const writer = backupFiles();
  try {
    if (writer) {
      const path = await writtenByHost(writer, backupFileName(now), (db) => backupText(db, CNT, now));
      toast(`${TEXTS.exported} : ${path}`);
      return;
    }
    const db = await withAttachmentData(DB);
    offerDownload(new Blob([backupText(db, CNT, now)], { type: 'application/json' }), backupFileName(now));
  } catch (err) {
    console.error('[LX] export JSON', err);
    toast(TEXTS.exportFailed, 'err');
    return;
  }
  toast(TEXTS.exported);
}

export function jsonExportCard() {
  return dataCard('Exporter tout (JSON)', 'Sauvegarde complète de toutes vos données en un seul fichier.',
    h('div', { id: 'dx-export-json-actions', class: 'dx-actions' },
      h('button', { type: 'button', id: 'btn-export-json', class: 'btn btn-g', onclick: exportJson }, icon('download', 15), 'Telecharger la sauvegarde JSON')));
}

// The "Données & Export" page, built when first shown and kept: showing it again only
// lists the automatic snapshots again, so a pending import and its banner stay as they were.
import { fill, icon, setDrawer } from '../frame/kit.js';
import { dataSection } from './data-cards.js';
import { jsonExportCard } from './json-export.js';
import { jsonImportCard } from './json-import.js';
import { resetCard } from './reset.js';
import { csvExportCards, csvImportCard } from './csv/csv-cards.js';
import { promptSection } from './prompts/prompt-tiles.js';
import { standaloneExportButton } from './standalone/standalone-export.js';
import { refreshSnapshots, snapshotsCard } from './snapshots.js';

function buildDataPage() {
  const body = document.querySelector('#page-donnees .page-body');
  if (!body || document.getElementById('donnees-export')) {
    refreshSnapshots();
    return;
  }
  fill(body,
    dataSection('donnees-export', 'Exporter', [jsonExportCard(), ...csvExportCards()]),
    dataSection('donnees-import', 'Importer', [jsonImportCard(), csvImportCard()]),
    dataSection('donnees-snapshots', 'Sauvegardes automatiques', snapshotsCard()),
    promptSection(),
    dataSection('donnees-danger', 'Zone de danger', resetCard(), { danger: true, labelIcon: icon('alert', 14) }));
  document.getElementById('dx-export-json-actions')?.append(standaloneExportButton());
  refreshSnapshots();
}

setDrawer('renderDonnees', buildDataPage);

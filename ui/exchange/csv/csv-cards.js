// The CSV cards of the data page: the contracts and disputes exports, and the import
// of companies, contracts or disputes with its result area.
import { h, icon, toast } from '../../frame/kit.js';
import { CNT, DB, appendRecords } from '../../records/index.js';
import { env } from '../../records/env.js';
import { announceHostDownloads, insideHost, offerDownload } from '../../frame/download.js';
import { dataCard } from '../data-cards.js';
import { dropArea } from '../dropzone.js';
import { resultArea, showProgress, showResult } from '../result-area.js';
import { IMPORT_LIMITS, recordLimitProblem } from '../import-limits.js';
import { CONTRACT_COLUMNS, CSV_BOM, CSV_TYPE, DISPUTE_COLUMNS, csvFileName, reportText } from './writer.js';
import { decodeCsvBytes, parseCsvInSteps } from './reader.js';
import {
  IMPORT_TEXTS, csvKind, importRecords, importedText, raggedText, refusedText,
} from './import-rules.js';

const EXPORTED = 'CSV exporte avec succes';
const EXPORT_FAILED = 'Erreur export CSV';
const MAX_FILE_MB = 50;

// Inside the host the file is only announced once the host says where it went.
const CSV_DOWNLOADS = Object.freeze({
  matches: (name) => /^(contrats|litiges)-.*\.csv$/i.test(name),
  saved: (path) => `${EXPORTED} : ${path}`,
  failed: (name) => `${EXPORT_FAILED} : ${name}`,
});

/** Offers `text` (with the byte-order mark) as a download named `fileName`, then says so. */
export function downloadCSV(text, fileName) {
  try {
    offerDownload(new Blob([CSV_BOM + text], { type: CSV_TYPE }), fileName);
  } catch (err) {
    console.error('[LX] export CSV', err);
    toast(EXPORT_FAILED, 'err');
    return;
  }
  if (!insideHost()) toast(EXPORTED);
}

export const exportContractsCsv = () => downloadCSV(reportText(DB.ctr, CONTRACT_COLUMNS), csvFileName('contrats', env.now()));
export const exportDisputesCsv = () => downloadCSV(reportText(DB.lit, DISPUTE_COLUMNS), csvFileName('litiges', env.now()));

export function csvExportCards() {
  announceHostDownloads(CSV_DOWNLOADS);
  const button = (id, label, onclick) => h('div', { class: 'dx-actions' },
    h('button', { type: 'button', id, class: 'btn btn-o', onclick }, icon('download', 15), label));
  return [
    dataCard('Exporter Contrats (CSV)', 'Exporter la liste des contrats au format CSV pour Excel ou Google Sheets.',
      button('btn-export-csv-ctr', 'Telecharger CSV Contrats', exportContractsCsv)),
    dataCard('Exporter Litiges (CSV)', 'Exporter la liste des litiges au format CSV.',
      button('btn-export-csv-lit', 'Telecharger CSV Litiges', exportDisputesCsv)),
  ];
}

// ── Import ──────────────────────────────────────────────

const RESULT = 'csv-result';
const showError = (message) => showResult(RESULT, 'err', h('span', {}, message));
const showReading = (text, share) => showProgress(RESULT, text, share);

const nextPaint = () => new Promise((resolve) => setTimeout(resolve, 0));
let importing = false;

async function readRows(file) {
  if (file.size > MAX_FILE_MB * 1024 * 1024) return { error: IMPORT_TEXTS.tooLarge(MAX_FILE_MB) };
  const decoded = decodeCsvBytes(new Uint8Array(await file.arrayBuffer()));
  if (decoded.error) return decoded;
  const onProgress = (share) => showReading(IMPORT_TEXTS.progress(Math.round(share * 100)), share);
  const parsed = await parseCsvInSteps(decoded.text, onProgress, { maxRows: IMPORT_LIMITS.recordsPerKind });
  return parsed ?? { error: IMPORT_TEXTS.empty };
}

/** Reads one file and adds its rows, all or none, reporting in the card's result area. */
export async function handleCSV(file) {
  if (importing || !file) return;
  importing = true;
  try {
    showReading(IMPORT_TEXTS.reading);
    const parsed = await readRows(file);
    if (parsed.error) return showError(parsed.error);
    const kind = csvKind(parsed.names);
    if (!kind) return showError(IMPORT_TEXTS.unknown);
    const tooMany = recordLimitProblem(kind, DB[kind].length + parsed.rows.length);
    if (tooMany) return showError(tooMany);
    const { records, cnt, refused } = importRecords(kind, parsed.rows, CNT, parsed.lines);
    showReading(IMPORT_TEXTS.saving(records.length));
    await nextPaint();
    if (!(await appendRecords(kind, records, cnt))) return showError(IMPORT_TEXTS.notSaved);
    const done = importedText(records.length, kind);
    const warnings = [raggedText(parsed.ragged), refusedText(refused)].filter(Boolean);
    showResult(RESULT, warnings.length ? 'warn' : 'ok',
      h('span', { class: 'dx-result-line' }, icon('check', 15), done),
      ...warnings.map((warning) => h('span', { class: 'dx-result-note' }, warning)));
    toast(done);
  } catch (err) {
    console.error('[LX] import CSV', err);
    showError(IMPORT_TEXTS.errorPrefix + (err?.message ?? String(err)));
  } finally {
    importing = false;
  }
}

export function csvImportCard() {
  const zone = dropArea({
    id: 'csv-dropzone',
    inputId: 'inp-csv',
    accept: '.csv,.tsv',
    text: 'Glissez un fichier CSV ici',
    ariaLabel: 'Importer un fichier CSV',
    onFile: handleCSV,
    emptyAfterChoice: false,
  });
  return dataCard('Importer CSV', "Restaurer une sauvegarde ou importer un fichier JSON généré depuis l'outil IA ci-dessous.",
    zone, resultArea(RESULT));
}

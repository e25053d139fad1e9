// Rules for PDF attachments: which files are taken, the size text, how an item is
// made (it carries its data URL until its first save moves the bytes to the blob
// store), how a dispute's panel lists them, and the messages shown. No file reading
// here; the page reads the accepted files and hands the data URLs to makeAttachmentItem.

import { fmtDate } from '../frame/format.js';
import { newItemId } from '../records/store/attachment-data.js';

/** 10 Mo; a file of exactly this size is accepted. */
export const MAX_PDF_BYTES = 10 * 1024 * 1024;

export const ATTACHMENT_TEXTS = {
  panelTitle: 'Pièces jointes',
  dropText: 'Glissez vos PDF ici ou ',
  dropAction: 'cliquez pour parcourir',
  dropHint: 'PDF uniquement — max 10 Mo par fichier',
  smallDrop: 'Glisser un PDF ou cliquer',
  empty: 'Aucune pièce jointe',
  eventPrefix: 'Événement : ',
  wrongType: 'Seuls les fichiers PDF sont acceptés',
  noDispute: "Ouvrez un litige d'abord",
  deletedEvent: 'Pièce jointe supprimée',
  corrupted: 'Pièce jointe corrompue',
  viewerFailed: "Impossible d'afficher le PDF",
  openFailed: 'Erreur ouverture PDF',
  downloadFailed: 'Erreur téléchargement',
  close: '✕ Fermer',
  download: 'Télécharger',
  defaultFileName: 'document.pdf',
};

export const tooLargeText = (name) => `${name} dépasse 10 Mo`;
export const readErrorText = (name) => `Erreur lecture ${name}`;
export const addedText = (n) => `${n} pièce(s) jointe(s) ajoutée(s)`;
export const deleteConfirmText = (name) => `Supprimer « ${name} » ?`;
export const deletedOwnText = (name) => `Pièce jointe supprimée : ${name}`;

/** "900 o", "2.5 Ko", "3.0 Mo" (point as decimal separator). */
export function fmtFileSize(bytes) {
  if (bytes < 1024) return `${bytes} o`;
  if (bytes < 1048576) return `${(bytes / 1024).toFixed(1)} Ko`;
  return `${(bytes / 1048576).toFixed(1)} Mo`;
}

/** A PDF by its media type, or by a name ending in ".pdf" in any letter case. */
export function isPdfFile(file) {
  return file?.type === 'application/pdf' || /\.pdf$/i.test(String(file?.name ?? ''));
}

/**
 * Splits a choice of files, in the order given, into those to read and the
 * refusal toasts (error style) to show, one per refused file.
 */
export function checkPdfFiles(files) {
  const accepted = [];
  const refusals = [];
  for (const file of files) {
    if (!isPdfFile(file)) refusals.push(ATTACHMENT_TEXTS.wrongType);
    else if (file.size > MAX_PDF_BYTES) refusals.push(tooLargeText(file.name));
    else accepted.push(file);
  }
  return { accepted, refusals };
}

/**
 * The attachment item for a file read as a data URL: id "pj-" + time in ms + "-" +
 * six base-36 characters, and the UTC date of `now` (so 00:30 east of UTC is still yesterday).
 */
export function makeAttachmentItem(file, dataUrl, now, random = Math.random) {
  return {
    id: newItemId(now.getTime(), random),
    name: file.name,
    size: file.size,
    data: dataUrl,
    date: now.toISOString().slice(0, 10),
  };
}

/**
 * Rows of the dispute panel: the dispute's own items, then each event's items in
 * stored event order. Each row: {item, position (in its list), eventIndex (-1 for
 * the dispute's own), event}. A list that is not one (an import) has no rows.
 */
export function disputeAttachmentRows(dispute) {
  const listOf = (value) => (Array.isArray(value) ? value : []);
  const own = listOf(dispute?.attachments).map((item, position) => ({ item, position, eventIndex: -1, event: null }));
  const ofEvents = listOf(dispute?.events).flatMap((event, eventIndex) =>
    listOf(event?.attachments).map((item, position) => ({ item, position, eventIndex, event })));
  return [...own, ...ofEvents];
}

const hasId = (item) => item?.id !== undefined && item?.id !== null && item?.id !== '';

/**
 * Where the row's item stands in `list`: found by its id, or, for an item without
 * one (an imported backup), by the row's position while that item is still there.
 * -1 when it is gone.
 */
export function attachmentIndex(list, item, position) {
  if (!Array.isArray(list)) return -1;
  if (hasId(item)) return list.findIndex((it) => it?.id === item.id);
  return list[position] === item ? position : -1;
}

/** Panel head count: "(3)", or '' with none. */
export function attachmentCountText(n) {
  return n > 0 ? `(${n})` : '';
}

/** Second line of a row: size, " — ajouté le ", the stored date or "?". */
export function attachmentDetailText(item) {
  return `${fmtFileSize(item?.size ?? 0)} — ajouté le ${item?.date || '?'}`;
}

/** Line naming the event an attachment belongs to. */
export function attachmentEventText(event) {
  const date = String(event?.date ?? '');
  return `${ATTACHMENT_TEXTS.eventPrefix}${event?.type ?? ''}${date ? ` (${fmtDate(date)})` : ''}`;
}

// The host's automatic snapshots as the "Données & Export" page shows them: kind
// labels, the date and size texts, and the questions and messages. No DOM.
import { fmtFileSize } from '../attachments/attachment-rules.js';
import { dateTimeText as snapshotDateText } from '../records/date-text.js';

export const SNAPSHOT_TEXTS = Object.freeze({
  title: 'Sauvegardes automatiques',
  text: "Chaque jour, l'application garde une copie de ce profil (dossiers et pièces jointes) : les 7 derniers jours et les 4 dernières semaines.",
  browserOnly: "Les sauvegardes automatiques sont conservées par l'application de bureau. Dans un navigateur, utilisez la sauvegarde JSON.",
  none: "Aucune sauvegarde automatique pour l'instant : la première est faite au prochain démarrage de l'application.",
  loadFailed: 'Liste des sauvegardes automatiques indisponible',
  restore: 'Restaurer',
});

const KIND_LABELS = Object.freeze({ daily: 'Quotidienne', weekly: 'Hebdomadaire', 'avant-restauration': 'Avant restauration' });

export const snapshotKindLabel = (kind) => KIND_LABELS[kind] ?? String(kind ?? '');

export { snapshotDateText };

export const snapshotSizeText = (bytes) => (Number.isFinite(bytes) && bytes >= 0 ? fmtFileSize(bytes) : '');

export const restoreQuestion = (snapshot) => `Restaurer la sauvegarde du ${snapshotDateText(snapshot.date)} ? `
  + "Les données actuelles du profil seront remplacées ; elles sont d'abord gardées dans une sauvegarde « Avant restauration ».";

export const restoredText = (snapshot) => `Sauvegarde du ${snapshotDateText(snapshot.date)} restaurée`;
export const restoreFailedText = (reason) => `Échec de la restauration : ${reason}. Les données du profil n'ont pas changé.`;

// The contract record and where each of its fields shows.
import { CTR_TYPES, FORM_VALUES } from '../vocabulary.js';
import { recordSchema } from './schema.js';

export const CONTRACT_SCHEMA = recordSchema({
  kind: 'ctr',
  fields: [
    { name: 'ref', label: 'Référence', type: 'ref', labels: { register: 'Réf.', csv: 'Reference' } },
    { name: 'titre', label: 'Titre', type: 'text', required: 'Titre requis' },
    { name: 'type', label: 'Type', type: 'choice', options: CTR_TYPES },
    { name: 'partie', label: 'Partie', type: 'text', labels: { popover: 'Partenaire' } },
    { name: 'soc', label: 'Société', type: 'text', labels: { dialog: 'Société interne', csv: 'Societe' } },
    { name: 'debut', label: 'Début', type: 'date', labels: { csv: 'Debut' } },
    { name: 'fin', label: 'Fin', type: 'date', labels: { popover: 'Échéance' }, sortEmptyAs: '9999' },
    { name: 'val', label: 'Valeur', type: 'money', labels: { dialog: 'Valeur (€)' } },
    { name: 'stat', label: 'Statut', type: 'status', options: FORM_VALUES.ctr, initial: 'En cours', emptyAs: 'En cours', dialogId: 'statut' },
    { name: 'notes', label: 'Notes', type: 'longText', rows: 2 },
    { name: 'tags', label: 'Tags', type: 'tags', placeholder: 'ex: RGPD, urgent...' },
    { name: 'tacitRenewal', label: 'Reconduction tacite', type: 'yesNo', dialogId: 'tacite' },
    { name: 'noticePeriod', label: 'Préavis', type: 'noticePeriod', labels: { csv: 'Preavis' }, dialogId: 'preavis' },
  ],
  lines: {
    noticeDate: { label: 'Date limite de dénonciation', labels: { csv: 'Date limite de denonciation' } },
    notice: { label: 'Préavis et dénonciation' },
    daysLeft: { label: 'Jours restants' },
    linkedDisputes: { label: 'Litiges liés', labels: { register: 'Litiges' } },
    actions: { label: 'Actions' },
  },
  views: {
    dialog: [['titre', 'type'], ['partie', 'soc'], ['debut', 'fin'], ['tacitRenewal', 'noticePeriod'], 'noticeDate', ['val', 'stat'], 'tags', 'notes'],
    register: ['ref', 'titre', 'type', 'partie', 'fin', 'tags', 'linkedDisputes', 'stat', 'actions'],
    detail: ['titre', 'type', 'partie', 'soc', 'debut', 'fin', 'daysLeft', 'notice', 'val', 'stat', 'tags', 'notes'],
    popover: ['titre', 'type', 'partie', 'val', 'fin', 'daysLeft', 'notice', 'stat', 'tags', 'linkedDisputes', 'notes'],
    sheet: ['ref', 'titre', 'type', 'partie', 'soc', 'debut', 'fin', 'val', 'stat', 'tags', 'notes'],
    csv: ['ref', 'titre', 'type', 'partie', 'soc', 'debut', 'fin', 'val', 'stat', 'tags', 'notes', 'tacitRenewal', 'noticePeriod', 'noticeDate'],
    import: ['ref', 'titre', 'type', 'partie', 'soc', 'debut', 'fin', 'val', 'notes', 'stat', 'tags', 'tacitRenewal', 'noticePeriod'],
    promptCsv: ['ref', 'titre', 'type', 'partie', 'debut', 'fin', 'val', 'stat'],
    promptJson: ['ref', 'titre', 'type', 'partie', 'soc', 'debut', 'fin', 'val', 'stat', 'tags', 'notes'],
  },
  sortable: ['ref', 'titre', 'fin', 'stat'],
});

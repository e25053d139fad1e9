// The company record and where each of its fields shows.
import { FORM_VALUES, SOC_FORMS } from '../vocabulary.js';
import { recordSchema } from './schema.js';

export const COMPANY_SCHEMA = recordSchema({
  kind: 'soc',
  fields: [
    { name: 'ref', label: 'Référence', type: 'ref' },
    { name: 'nom', label: 'Nom', type: 'text', labels: { popover: 'Nom complet' }, required: 'Nom requis', placeholder: 'Raison sociale' },
    { name: 'forme', label: 'Forme', type: 'choice', options: SOC_FORMS, labels: { detail: 'Forme juridique', popover: 'Forme juridique' }, emptyAs: 'SAS' },
    { name: 'siren', label: 'SIREN', type: 'text' },
    { name: 'pays', label: 'Pays', type: 'text', initial: 'France', emptyAs: 'France' },
    { name: 'adresse', label: 'Adresse', type: 'text' },
    { name: 'capital', label: 'Capital', type: 'money', labels: { dialog: 'Capital (€)' } },
    { name: 'stat', label: 'Statut', type: 'status', options: FORM_VALUES.soc, initial: 'Active', emptyAs: 'Active', dialogId: 'statut' },
    { name: 'tags', label: 'Tags', type: 'tags', labels: { dialog: 'Tags (Entrée pour valider)' }, placeholder: 'ex: Groupe NORVANE...' },
    { name: 'notes', label: 'Notes', type: 'longText' },
  ],
  lines: {
    linkedContracts: { label: 'Contrats liés', labels: { popover: 'Contrats' } },
    linkedDisputes: { label: 'Litiges liés', labels: { popover: 'Litiges' } },
    linkedConsultations: { label: 'Consultations liées', labels: { popover: 'Consultations' } },
    actions: { label: 'Actions' },
  },
  views: {
    dialog: [['nom', 'forme'], ['siren', 'pays'], ['adresse', 'capital'], ['stat'], 'tags'],
    register: ['nom', 'forme', 'siren', 'pays', 'tags', 'stat', 'actions'],
    popover: ['nom', 'forme', 'siren', 'pays', 'stat', 'tags', 'linkedContracts', 'linkedDisputes', 'linkedConsultations'],
    detail: ['forme', 'siren', 'pays', 'adresse', 'capital', 'stat', 'tags', 'linkedContracts', 'linkedDisputes'],
    import: ['ref', 'nom', 'siren', 'forme', 'pays', 'stat'],
    promptCsv: ['ref', 'nom', 'forme', 'siren', 'pays', 'tags', 'stat'],
    promptJson: ['ref', 'nom', 'forme', 'siren', 'pays', 'tags', 'stat', 'notes'],
  },
  // an imported company starts without tags (a tags column is not read) and without notes
  importFixed: { tags: [], notes: '' },
});

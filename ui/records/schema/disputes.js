// The dispute record and where each of its fields shows (its events, history,
// checklists and attachments have views of their own).
import { FORM_VALUES, PRESC_TYPES } from '../vocabulary.js';
import { recordSchema } from './schema.js';

export const DISPUTE_SCHEMA = recordSchema({
  kind: 'lit',
  fields: [
    { name: 'ref', label: 'Référence', type: 'ref', labels: { register: 'Réf.', csv: 'Reference' } },
    { name: 'obj', label: 'Objet', type: 'text', required: 'Objet requis', flagsMissing: true },
    { name: 'adv', label: 'Adversaire', type: 'text' },
    { name: 'jur', label: 'Juridiction', type: 'text' },
    { name: 'rg', label: 'N° RG', type: 'text', labels: { csv: 'RG' } },
    { name: 'risque', label: 'Risque', type: 'money', labels: { dialog: 'Risque (€)', popover: 'Risque €', sheet: 'Risque financier' } },
    { name: 'honoraires', label: 'Honoraires', type: 'money', labels: { dialog: 'Honoraires engages (€)' }, placeholder: '0' },
    { name: 'niv', label: 'Niveau', type: 'level', labels: { popover: 'Niveau de risque', sheet: 'Niveau de risque' }, options: FORM_VALUES.niv, emptyAs: 'Modere' },
    { name: 'date', label: 'Date', type: 'date', labels: { dialog: 'Date ouverture', sheet: "Date d'ouverture" } },
    { name: 'date_dec', label: 'Date de découverte', type: 'date', hint: 'Point de départ de la prescription (art. 2224 / 1648 C.civ)', dialogId: 'date-dec' },
    { name: 'type_presc', label: 'Type de litige', type: 'choice', options: PRESC_TYPES, initial: '', dialogId: 'type-presc' },
    { name: 'stat', label: 'Statut', type: 'status', options: FORM_VALUES.lit, initial: 'Actif', emptyAs: 'Actif' },
    { name: 'ctr', label: 'Contrat lie', type: 'text', labels: { register: 'Contrat', popover: 'Contrat lié' }, dialogId: 'ctr-sel' },
    { name: 'avocat', label: 'Avocat / Conseil', type: 'text', labels: { detail: 'Avocat' }, placeholder: 'Me Claire Martin, Cabinet Martin & Associés' },
    { name: 'avocat_contact', label: 'Contact avocat', type: 'text', placeholder: 'c.martin@cabinet-martin.fr', dialogId: 'avocat-contact' },
    { name: 'aud', label: 'Audience prévue', type: 'date', labels: { popover: 'Audience', sheet: 'Prochaine audience' } },
    { name: 'notes', label: 'Notes internes', type: 'longText', labels: { popover: 'Notes' }, placeholder: 'Strategie, observations, historique...' },
    { name: 'tags', label: 'Tags', type: 'tags', placeholder: 'ex: urgent...' },
  ],
  lines: {
    eventCount: { label: 'Nb evenements', labels: { csv: 'Nb evenements' } },
    pinned: { label: 'Épinglé' },
    actions: { label: 'Actions' },
  },
  views: {
    dialog: [['obj'], ['adv', 'jur'], ['rg', 'risque'], ['niv', 'honoraires'], ['date', 'date_dec'], ['type_presc', 'stat'], ['avocat', 'avocat_contact'], ['ctr'], ['notes'], ['tags']],
    register: ['ref', 'obj', 'adv', 'jur', 'ctr', 'tags', 'risque', 'stat', 'actions'],
    popover: ['obj', 'adv', 'jur', 'niv', 'risque', 'ctr', 'aud', 'notes', 'pinned'],
    sheet: ['ref', 'obj', 'adv', 'jur', 'niv', 'risque', 'honoraires', 'date', 'aud', 'stat', 'tags'],
    detail: ['obj', 'adv', 'jur', 'niv', 'risque', 'honoraires', 'avocat', 'date', 'stat', 'tags'],
    csv: ['ref', 'obj', 'adv', 'jur', 'rg', 'risque', 'niv', 'date', 'stat', 'ctr', 'tags', 'eventCount'],
    import: ['ref', 'obj', 'adv', 'jur', 'ctr', 'risque', 'date', 'honoraires', 'notes', 'tags', 'niv', 'stat'],
    promptCsv: ['ref', 'obj', 'adv', 'jur', 'risque', 'niv', 'stat', 'date', 'date_dec', 'type_presc'],
    promptJson: ['ref', 'obj', 'adv', 'jur', 'ctr', 'tags', 'risque', 'niv', 'stat', 'date', 'aud', 'rg', 'honoraires', 'notes', 'date_dec', 'type_presc'],
  },
  sortable: ['ref', 'obj', 'risque', 'stat'],
  // the next hearing, docket number and analysis never come from a CSV file
  importFixed: { aud: '', rg: '', analyse: '', events: [], checks: [] },
});

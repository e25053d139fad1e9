// The consultation record and where each of its fields shows.
import { FORM_VALUES } from '../vocabulary.js';
import { recordSchema } from './schema.js';

export const CONSULTATION_SCHEMA = recordSchema({
  kind: 'cons',
  fields: [
    { name: 'ref', label: 'Référence', type: 'ref', labels: { register: 'Réf.' } },
    { name: 'obj', label: 'Objet', type: 'text', required: 'Objet requis', flagsMissing: true },
    { name: 'dem', label: 'Demandeur', type: 'text' },
    { name: 'pri', label: 'Priorité', type: 'priority', options: FORM_VALUES.pri },
    { name: 'date', label: 'Date', type: 'date' },
    { name: 'desc', label: 'Description', type: 'longText' },
    { name: 'stat', label: 'Statut', type: 'status', options: FORM_VALUES.cons, initial: 'En attente' },
    { name: 'tags', label: 'Tags', type: 'tags', placeholder: 'ex: en révision...' },
  ],
  lines: {
    actions: { label: 'Actions' },
  },
  views: {
    dialog: [['obj'], ['dem', 'pri'], ['date'], ['desc'], ['tags'], ['stat']],
    register: ['ref', 'obj', 'dem', 'pri', 'tags', 'date', 'stat', 'actions'],
  },
});

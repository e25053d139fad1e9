import { test } from 'node:test';
import assert from 'node:assert/strict';
import { disputeSheet } from './disputes-sheet.js';

const HEAD = ['═══ FICHE LITIGE ═══', 'Référence : LIT-0007', 'Objet : Retards de livraison'];

test('a bare dispute gives dashes and ends with the empty line after the tags', () => {
  assert.equal(disputeSheet({ ref: 'LIT-0007', obj: 'Retards de livraison', stat: 'Actif', events: [] }), [
    ...HEAD, 'Adversaire : –', 'Juridiction : –', 'Niveau de risque : –', 'Risque financier : –', 'Honoraires : –',
    "Date d'ouverture : –", 'Prochaine audience : –', 'Statut : Actif', 'Tags : –', '',
  ].join('\n'));
});

test('a full dispute lists its notes, events in stored order and checklist', () => {
  const sheet = disputeSheet({
    ref: 'LIT-0007', obj: 'Retards de livraison', adv: 'Transports Morel', jur: 'TC Lyon', niv: 'Eleve',
    risque: '150000', honoraires: '8500.5', date: '2025-01-15', aud: '2026-04-02', stat: 'En appel',
    tags: ['urgent', 'fournisseur'], notes: 'Transiger sous 100 k€',
    events: [{ date: '2025-02-01', type: 'Assignation', desc: 'Assignation délivrée' }, { date: '', type: '', desc: 'Sans date' }],
    checklist: [{ task: 'Rédiger conclusions', phase: 'Instruction', done: true }, { task: 'Relancer', phase: '', done: false }],
  });
  assert.equal(sheet, [
    ...HEAD, 'Adversaire : Transports Morel', 'Juridiction : TC Lyon', 'Niveau de risque : Eleve',
    'Risque financier : 150\u202f000 €', 'Honoraires : 8\u202f500,5 €', "Date d'ouverture : 15/01/2025",
    'Prochaine audience : 02/04/2026', 'Statut : En appel', 'Tags : urgent, fournisseur', '',
    '═══ NOTES ═══', 'Transiger sous 100 k€', '',
    '═══ CHRONOLOGIE (2 événements) ═══', '01/02/2025 | Assignation | Assignation délivrée', '??/??/???? | ? | Sans date',
    '', '═══ CHECKLIST ═══', '☑ Rédiger conclusions (Instruction)', '☐ Relancer',
  ].join('\n'));
});

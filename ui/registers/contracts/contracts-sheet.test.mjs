import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ctrSheet } from './contracts-sheet.js';

test('the contract sheet lists every item on its own line, dashes for empty ones', () => {
  assert.equal(ctrSheet({
    ref: 'CTR-0007', titre: 'Distribution exclusive', type: 'Distribution', partie: 'Kerys', soc: 'SOC-2',
    debut: '2025-01-01', fin: '2027-12-31', val: '150000', stat: 'En cours', tags: ['RGPD', 'urgent'], notes: 'Préavis 3 mois',
  }), [
    '═══ FICHE CONTRAT ═══', 'Référence : CTR-0007', 'Titre : Distribution exclusive', 'Type : Distribution',
    'Partie : Kerys', 'Société : SOC-2', 'Début : 01/01/2025', 'Fin : 31/12/2027', 'Valeur : 150\u202f000 €',
    'Statut : En cours', 'Tags : RGPD, urgent', 'Notes : Préavis 3 mois',
  ].join('\n'));
  assert.equal(ctrSheet({ ref: 'CTR-IMP-1', titre: 'NDA', type: 'NDA', stat: 'Brouillon', tags: [] }), [
    '═══ FICHE CONTRAT ═══', 'Référence : CTR-IMP-1', 'Titre : NDA', 'Type : NDA', 'Partie : –', 'Société : –',
    'Début : –', 'Fin : –', 'Valeur : –', 'Statut : Brouillon', 'Tags : –', 'Notes : –',
  ].join('\n'));
});

// Contracts and disputes of every kind the statistics must count: status and
// level spellings, types outside the form, amounts blank or unreadable.
export const STAT_CONTRACTS = [
  { ref: 'CTR-0001', titre: 'NDA', type: 'NDA', stat: 'En cours' },
  { ref: 'CTR-0002', titre: 'Maintenance', type: 'Maintenance', stat: 'Expiré' },
  { ref: 'CTR-0003', titre: 'NDA 2', type: 'NDA', stat: 'Expire' },
  { ref: 'CTR-0004', titre: 'Sans type', type: '', stat: 'Suspendu' },
  { ref: 'CTR-0005', titre: 'Cession', type: 'Cession', stat: 'En negociation' },
  { ref: 'CTR-0006', titre: 'Cession sans statut', type: 'Cession' },
];

export const STAT_DISPUTES = [
  { ref: 'LIT-0001', obj: 'Vices cachés compresseurs industriels', stat: 'Clôturé – gagné', niv: 'Critique', risque: '1000', honoraires: '300' },
  { ref: 'LIT-0002', obj: 'Impayés', stat: 'Cloture perdu', niv: 'Élevé', risque: 'n/c', honoraires: 'beaucoup' },
  { ref: 'LIT-0003', obj: 'Transaction en cours', stat: 'Transactionnel', niv: 'Moyen', risque: '5000', honoraires: '700' },
  { ref: 'LIT-0004', obj: 'Appel', stat: 'En appel', niv: 'Majeur', risque: '2500', honoraires: '' },
  { ref: 'LIT-0005', obj: 'Actif sans montant', stat: 'Actif', niv: 'Faible', risque: '' },
  { ref: 'LIT-0006', obj: 'Expertise', stat: 'Expertise', niv: 'Faible', risque: '2500', honoraires: '-50' },
];

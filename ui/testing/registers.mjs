// The four registers as the page tests reach them: their page, list, dialog and texts,
// and three small records each, the field their rows show first. `outlined`: a missing
// required field is outlined in the dialog; `blankChoice`: a list of the dialog that shows
// a record's blank value as blank and starts a new record on its first option.
export const REGISTERS = [
  {
    kind: 'soc', page: 'societes', newTitle: 'Nouvelle Societe', editTitle: 'Modifier Societe', required: 'Nom requis', empty: 'Aucune société trouvée', emptyCards: 'Aucune société trouvée',
    shown: 'nom', input: '#s-nom', searchable: true, popover: true,
    records: [{ ref: 'SOC-1', nom: 'Alpha Industrie' }, { ref: 'SOC-2', nom: 'Beta Logistique' }, { ref: 'SOC-3', nom: 'Gamma Conseil' }],
  },
  {
    kind: 'ctr', page: 'contrats', newTitle: 'Nouveau Contrat', editTitle: 'Modifier Contrat', required: 'Titre requis', empty: 'Aucun contrat', emptyCards: 'Aucun contrat.',
    shown: 'titre', input: '#c-titre', searchable: true, popover: true,
    records: [{ ref: 'CTR-0001', titre: 'Bail siège' }, { ref: 'CTR-0002', titre: 'NDA Helio' }, { ref: 'CTR-0003', titre: 'Fourniture acier' }],
  },
  {
    kind: 'lit', page: 'litiges', newTitle: 'Nouveau Litige', editTitle: 'Modifier Litige', required: 'Objet requis', empty: 'Aucun litige', emptyCards: 'Aucun litige.',
    shown: 'obj', input: '#l-obj', searchable: true, popover: true, outlined: true,
    blankChoice: { field: 'niv', input: '#l-niv', first: 'Faible' },
    records: [{ ref: 'LIT-0001', obj: 'Malfaçons entrepôt', events: [] }, { ref: 'LIT-0002', obj: 'Impayés Sud', events: [] }, { ref: 'LIT-0003', obj: 'Retards de livraison', events: [] }],
  },
  {
    kind: 'cons', page: 'consultations', newTitle: 'Nouvelle Consultation', editTitle: 'Modifier Consultation', required: 'Objet requis', empty: 'Aucune consultation', emptyCards: null,
    shown: 'obj', input: '#k-obj', searchable: false, popover: false, outlined: true,
    blankChoice: { field: 'pri', input: '#k-pri', first: 'Normale' },
    records: [{ ref: 'CONS-0001', obj: 'Clause de non-concurrence' }, { ref: 'CONS-0002', obj: 'Données RH' }, { ref: 'CONS-0003', obj: 'Bail du dépôt de Lyon' }],
  },
];

/**
 * Resolves once the rows of `register`'s list are the records `shownTexts` names, in that
 * order (each row holding its text); `[]` waits for the empty register's line.
 */
export const rowsShow = (page, { kind, empty }, shownTexts) => page.waitForFunction(([id, wanted, emptyText]) => {
  const rows = [...document.querySelectorAll(`#${id} tr`)];
  if (wanted.length === 0) return rows.length === 1 && rows[0].textContent === emptyText;
  return rows.length === wanted.length && wanted.every((text, n) => rows[n].textContent.includes(text));
}, [`list-${kind}`, shownTexts, empty]);

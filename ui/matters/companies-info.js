// The companies page's popover rows for one company, as plain data.
import { socLinks } from './register-filters.js';
import { isGiven } from '../records/text.js';


/** Rows of the company popover: [label, value]. */
export function socPopRows(company, db) {
  const links = socLinks(company, db);
  return [
    ['Nom complet', company.nom],
    ['Forme juridique', company.forme],
    ['SIREN', isGiven(company.siren) ? company.siren : '—'],
    ['Pays', company.pays],
    ['Statut', company.stat],
    ['Tags', Array.isArray(company.tags) ? company.tags.length : 0],
    ['Contrats', links.contrats],
    ['Litiges', links.litiges],
    ['Consultations', links.consultations],
  ];
}

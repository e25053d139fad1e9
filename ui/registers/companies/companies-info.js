// The companies page's popover rows for one company, as plain data.
import { COMPANY_SCHEMA } from '../../records/schema/index.js';
import { socLinks } from '../register-filters.js';
import { popoverRows, storedRow } from '../popover-rows.js';

// Rows drawn their own way: those shown as stored, and the counts of linked records.
const OWN_ROWS = {
  nom: storedRow,
  forme: storedRow,
  pays: storedRow,
  stat: storedRow,
  linkedContracts: (title, r, { links }) => [[title, links.contrats]],
  linkedDisputes: (title, r, { links }) => [[title, links.litiges]],
  linkedConsultations: (title, r, { links }) => [[title, links.consultations]],
};

/** Rows of the company popover: [label, value]. */
export function socPopRows(company, db) {
  return popoverRows(COMPANY_SCHEMA, company, OWN_ROWS, { links: socLinks(company, db) });
}

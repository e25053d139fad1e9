// The four record kinds' schemas, by collection name.
import { COMPANY_SCHEMA } from './companies.js';
import { CONTRACT_SCHEMA } from './contracts.js';
import { DISPUTE_SCHEMA } from './disputes.js';
import { CONSULTATION_SCHEMA } from './consultations.js';
import { titleIn, viewEntries } from './schema.js';

export { entryOf, titleIn, viewEntries, viewNames } from './schema.js';
export { COMPANY_SCHEMA, CONTRACT_SCHEMA, DISPUTE_SCHEMA, CONSULTATION_SCHEMA };

export const SCHEMAS = Object.freeze({ soc: COMPANY_SCHEMA, ctr: CONTRACT_SCHEMA, lit: DISPUTE_SCHEMA, cons: CONSULTATION_SCHEMA });

/** The titles of a view's entries, in order (a register's column headers, a report's column titles). */
export const viewTitles = (kind, view) => viewEntries(SCHEMAS[kind], view).map((entry) => titleIn(entry, view));

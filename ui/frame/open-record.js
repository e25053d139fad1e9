// Opening a record from another page: its register's page becomes the current one,
// then the page shows the record. The record's own view is drawn at once; the
// register's list is drawn behind it when the page change has run its course.
import { goPage } from './router.js';
import { runRecordOp } from './record-ops.js';
import { pageOfKind } from './pages.js';
import { showDetailModal } from './detail.js';

/**
 * Shows the page of `kind`'s register, then record `i` through that page's operation
 * `operation` ("timeline", "edit"), or in the detail dialog for "detail".
 */
export function openRecord(kind, i, operation) {
  goPage(pageOfKind(kind).key);
  if (operation === 'detail') showDetailModal(kind, i);
  else runRecordOp(kind, operation, i);
}

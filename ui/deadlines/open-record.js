// Leads from a deadline to the page that holds its record.
import { goPage } from '../frame/router.js';
import { runRecordOp } from '../frame/recordOps.js';

/** Shows the disputes page, then (after `delay` ms, once the list is on its way) the dispute's own page. */
export function openDispute(index, delay = 100) {
  goPage('litiges');
  setTimeout(() => runRecordOp('lit', 'timeline', index), delay);
}

// The report's and printing's names on the page, there from start. The report's overlay
// is a module fetched when the report is first opened: opening resolves once it shows.
import { drawerPending, runDrawer, runDrawerWhenReady } from '../../frame/drawers.js';
import { setupStep } from '../../frame/boot.js';
import { printDocument, printFiche } from './printing.js';

export const openRapport = () => runDrawerWhenReady('openRapport').then(() => {});
// a report never opened has nothing to close, and is not fetched for it
export const closeRapport = () => { if (!drawerPending('closeRapport')) runDrawer('closeRapport'); };

setupStep('pages', 'report and printing', () => {
  globalThis.openRapport = openRapport;
  globalThis.closeRapport = closeRapport;
  globalThis._lxClose = closeRapport;
  globalThis._lxPrint = printDocument;
  globalThis.printFiche = printFiche;
});

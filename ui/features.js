// The document's features. Importing a feature's module registers its pages'
// drawing functions, dialogs, record operations and start-up steps with the
// frame, whose page table names them; the order is the order of registration.
// The heavier parts no start needs are separate modules, fetched when first used:
// their drawing functions are named here with the import that brings them.
import { setDetailContent } from './frame/detail.js';
import { drawersLoadedOnFirstUse } from './frame/drawers.js';
import { detailContent } from './registers/detail-lines.js';
import './registers/companies/companies.js';
import './registers/contracts/contracts.js';
import './registers/disputes/disputes.js';
import './registers/consultations/consultations.js';
import './profiles/profile-screen.js';
import './profiles/shared-sync.js';
import './journal/journal-page.js';
import './dispute/dispute-history.js';
import './dispute/dispute-page.js';
import './dashboard/dashboard-page.js';
import './deadlines/reminder-runner.js';
import './analysis/report/report-access.js';
import './frame/notes/note-panel.js';
import './frame/fields/column-resize.js';
import './frame/fields/date-fields.js';
import './search/search-keys.js';
import './analysis/v360/v360-page.js';
import './search/pdf/pdf-index-setup.js';

drawersLoadedOnFirstUse(['renderKanban'], () => import('./board/board-page.js'));
drawersLoadedOnFirstUse(['renderCal'], () => import('./deadlines/calendar-page.js'));
drawersLoadedOnFirstUse(['renderForecast'], () => import('./deadlines/forecast-page.js'));
drawersLoadedOnFirstUse(['renderPrescription'], () => import('./limitation/page.js'));
drawersLoadedOnFirstUse(['renderStats'], () => import('./analysis/stats/stats-page.js'));
drawersLoadedOnFirstUse(['renderGraph'], () => import('./analysis/graph/graph-page.js'));
drawersLoadedOnFirstUse(['openRapport', 'closeRapport'], () => import('./analysis/report/report-overlay.js'));
drawersLoadedOnFirstUse(['renderAi'], () => import('./ai/chat-page.js'));
drawersLoadedOnFirstUse(['renderDonnees'], () => import('./exchange/data-page.js'));
drawersLoadedOnFirstUse(['renderSettings'], () => import('./settings/settings-page.js'));

setDetailContent(detailContent);

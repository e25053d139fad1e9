// The matter pages; importing a page module registers its drawing function,
// dialogs and record operations with the frame.
import { setDetailContent } from '../frame/detail.js';
import { detailContent } from './detail-lines.js';
import './companies.js';
import './contracts.js';
import './disputes.js';
import './consultations.js';
import '../profiles/profile-screen.js';
import '../profiles/shared-sync.js';
import '../journal/journal-page.js';
import './dispute-history.js';
import './dispute-page.js';
import '../exchange/data-page.js';
import '../analysis/dashboard-page.js';
import '../deadlines/calendar-page.js';
import '../deadlines/forecast-page.js';
import '../deadlines/reminder-runner.js';
import '../limitation/page.js';
import './board/board-page.js';
import '../analysis/stats/stats-page.js';
import '../analysis/report/report-overlay.js';
import '../ai/chat-page.js';
import '../frame/notes/note-panel.js';
import '../settings/settings-page.js';
import '../frame/fields/column-resize.js';
import '../frame/fields/date-fields.js';
import '../search/search-keys.js';
import '../analysis/graph/graph-page.js';
import '../analysis/v360/v360-page.js';
import '../analysis/pdf-search/pdf-index-setup.js';

setDetailContent(detailContent);

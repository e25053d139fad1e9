// The matter pages; importing a page module registers its drawing function,
// dialogs and record operations with the frame.
import './companies.js';
import './contracts.js';
import './disputes.js';
import './consultations.js';
import '../records/pages.js';
import './dispute-page.js';
import '../exchange/data-page.js';
import '../frame/shortcut-keys.js';
import '../analysis/graph/graph-page.js';
import '../analysis/v360/v360-page.js';
import '../analysis/pdf-search/pdf-index-setup.js';

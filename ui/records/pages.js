// The records' own screens: profile screen, PIN pad and profile dialog, the journal
// and the dispute history panel.
import './profile-screen.js';
import './journal-log.js';
import './journal-page.js';
import './dispute-history.js';

// Document entry: builds the frame, lets each part register its start-up
// steps (by importing it), then runs the start-up.
import * as kit from './frame/kit.js';
import { applyHue, applyPalette, setLight } from './frame/theme.js';
import { daysUntil, withinDays, jxBadge } from './deadlines/days.js';
import { buildFrame } from './frame/layout.js';
import { boot } from './frame/boot.js';
import * as records from './records/index.js';
import './frame/startup.js';
import './features.js';

// The document's functions stay reachable by name from the page, as in a
// single-script document (automation and the developer console use them).
Object.assign(window, kit, { applyHue, applyPalette, setLight, daysUntil, withinDays, jxBadge });
Object.defineProperty(window, 'DB', { get: () => records.DB, configurable: true });

buildFrame();
boot();

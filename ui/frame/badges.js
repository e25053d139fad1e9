// Badges: a tone class and the stored value shown unchanged (upper case comes
// from the style sheet). They are elements, so record text never becomes mark-up.
import { h } from './dom.js';
import { statusTone, levelTone, priorityTone } from './tones.js';

export const badge = (tone, text) => h('span', { class: `badge ${tone}` }, text ?? '');

/** Status badge of a company, contract, dispute or consultation. */
export const sb = (status) => badge(statusTone(status), status);
/** Risk level badge of a dispute. */
export const rb = (level) => badge(levelTone(level), level);
/** Priority badge of a consultation. */
export const pb = (priority) => badge(priorityTone(priority), priority);

/** The countdown badge of a date (its { text, cls } from the day counting); null without one. */
export const countdownBadge = (info) => (info ? h('span', { class: `jx ${info.cls}` }, info.text) : null);

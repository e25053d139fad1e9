// Geometry of a dispute's horizontal timeline. Dates are handled as whole
// calendar days counted from the caller's "today" (`now`), so neither the hour
// nor daylight-saving changes move a node. Positions are in pixels.

import { daysUntil } from '../deadlines/days.js';
import { fmtDate } from '../frame/format.js';

export const TIMELINE = {
  STEM_H: 64,
  MIN_SPACING: 160,
  PAD_X: 100,
  MARGIN: 0.08, // of the span, on each side of the dated range
  DEFAULT_SPAN_DAYS: 365,
  MIN_WIDTH: 900,
  MIN_PX_PER_DAY: 3,
  HEIGHT: 340,
  DOT: 14,
  STEM_W: 2,
  BADGE_W: 155,
  DESC_MAX_W: 136,
};

// A date more than this many days from today is taken for a typing slip (2202,
// 0203): it is drawn at the strip's edge instead of stretching the strip.
export const DOUBTFUL_DAYS = 100 * 365.25;
export const DOUBTFUL_MARK = 'date douteuse';
export const DOUBTFUL_TIP = 'Date douteuse (à plus de 100 ans) : placée au bord de la frise';
const isDoubtful = (day) => day !== null && Math.abs(day) > DOUBTFUL_DAYS;

export const ZOOM = { STEP: 0.35, MIN: 0.4, MAX: 4, RESET: 1 };

/** Colour by event type; any other type is drawn in OTHER_TYPE_COLOR. */
export const TYPE_COLORS = {
  Audience: '#f6ad55',
  Jugement: '#c9a84c',
  Assignation: '#fc8181',
  'Mise en demeure': '#f687b3',
  Appel: '#b794f4',
  Expertise: '#63b3ed',
  Transaction: '#48bb78',
  Conciliation: '#38b2ac',
  Mediation: '#4fd1c5',
  Correspondance: '#90cdf4',
  Email: '#76e4f7',
  Courrier: '#90cdf4',
  Huissier: '#fbd38d',
  Signification: '#fbd38d',
  Refere: '#fc8181',
  Provision: '#68d391',
  Autre: '#a0aec0',
};
export const OTHER_TYPE_COLOR = '#a0aec0';

export function typeColor(type) {
  return Object.hasOwn(TYPE_COLORS, type) ? TYPE_COLORS[type] : OTHER_TYPE_COLOR;
}

/**
 * Events in drawing order: dated ones by date, then the undated (and unreadable)
 * ones in stored order. Each entry: {event, index (stored position), day (days from today, or null)}.
 */
export function orderEvents(events, now) {
  const entries = (events ?? []).map((event, index) => ({ event, index, day: daysUntil(event?.date, now) }));
  const dated = entries.filter((e) => e.day !== null).sort((a, b) => a.day - b.day || a.index - b.index);
  return [...dated, ...entries.filter((e) => e.day === null)];
}

/** Widened range, in days from today: {start, end, days}. */
export function timelineRange(datedDays) {
  const first = datedDays.length ? datedDays[0] : 0;
  const last = datedDays.length >= 2 ? datedDays[datedDays.length - 1] : first + TIMELINE.DEFAULT_SPAN_DAYS;
  const span = last - first || TIMELINE.DEFAULT_SPAN_DAYS;
  const margin = TIMELINE.MARGIN * span;
  const start = first - margin;
  const end = last + margin;
  return { start, end, days: end - start };
}

/** Width before zoom for n events over a range of `days` days. */
export function baseWidth(n, days) {
  const pxPerDay = Math.max(TIMELINE.MIN_PX_PER_DAY, TIMELINE.MIN_SPACING / Math.max(1, days / Math.max(1, n - 1)));
  const pad = 2 * TIMELINE.PAD_X;
  return Math.max(days * pxPerDay + pad, n * TIMELINE.MIN_SPACING + pad, TIMELINE.MIN_WIDTH);
}

const clamp01 = (f) => Math.min(1, Math.max(0, f));

const janFirst = (year) => `${String(year).padStart(4, '0')}-01-01`;

// Calendar year of the day lying `offset` days (possibly fractional) from today.
function yearAt(offset, now) {
  return new Date(Date.UTC(now.getFullYear(), now.getMonth(), now.getDate() + Math.floor(offset))).getUTCFullYear();
}

/**
 * Everything renderTL places: {nodes, width, range, yearMarks, axisY}.
 * nodes follow orderEvents, each with rank, x, above (even ranks), color, dated
 * and doubtful (a date too far from today to be meant: placed at the strip's edge).
 */
export function timelineLayout(events, now, zoom = ZOOM.RESET) {
  const ordered = orderEvents(events, now);
  const datedDays = ordered.filter((e) => e.day !== null && !isDoubtful(e.day)).map((e) => e.day);
  const byDate = datedDays.length >= 2;
  const range = timelineRange(datedDays);
  const width = baseWidth(ordered.length, range.days) * zoom;
  const usable = width - 2 * TIMELINE.PAD_X;
  const xOfDay = (day) => TIMELINE.PAD_X + clamp01((day - range.start) / range.days) * usable;

  const nodes = ordered.map((e, rank) => ({
    ...e,
    rank,
    dated: e.day !== null,
    doubtful: isDoubtful(e.day),
    x: e.day !== null && byDate ? xOfDay(e.day) : TIMELINE.PAD_X + rank * TIMELINE.MIN_SPACING * zoom,
    above: rank % 2 === 0,
    color: typeColor(e.event?.type),
  }));

  const yearMarks = [];
  if (byDate) {
    for (let year = yearAt(range.start, now); year <= yearAt(range.end, now); year += 1) {
      yearMarks.push({ year, x: xOfDay(daysUntil(janFirst(year), now)) });
    }
  }
  return { nodes, width, range, yearMarks, axisY: TIMELINE.HEIGHT / 2 };
}

/** Vertical parts of a node: the dot touches the axis, the stem joins it to the badge. */
export function nodeVertical(above) {
  const axis = TIMELINE.HEIGHT / 2;
  const { DOT, STEM_H } = TIMELINE;
  return above
    ? { dotCy: axis - DOT / 2, stemTop: axis - DOT - STEM_H, stemBottom: axis - DOT, badgeBottom: axis - DOT - STEM_H }
    : { dotCy: axis + DOT / 2, stemTop: axis + DOT, stemBottom: axis + DOT + STEM_H, badgeTop: axis + DOT + STEM_H };
}

/** Distinct types, in drawing order, for the legend. */
export function legendTypes(nodes) {
  const types = [...new Set(nodes.map((n) => String(n.event?.type ?? '')).filter(Boolean))];
  return types.map((type) => ({ type, color: typeColor(type) }));
}

const cut = (text, max) => {
  const s = String(text ?? '');
  return s.length > max ? `${s.slice(0, max)}…` : s;
};
const isBlank = (v) => String(v ?? '').trim() === '';

/** Texts of a node's badge: date, first 40 characters of the description, attachment count line. */
export function badgeTexts(event) {
  const count = Array.isArray(event?.attachments) ? event.attachments.length : 0;
  return {
    date: isBlank(event?.date) ? '—' : fmtDate(event.date),
    desc: cut(event?.desc, 40),
    attachments: count > 0 ? `${count} PJ` : '',
  };
}

/** Texts of the hover tooltip: date as stored or "N/A", first 250 characters of the description. */
export function tooltipTexts(event) {
  return {
    date: isBlank(event?.date) ? 'N/A' : String(event.date),
    pj: isBlank(event?.pj) ? '' : String(event.pj),
    desc: cut(event?.desc, 250),
  };
}

/** Line beside the zoom buttons. */
export function eventCountText(n) {
  return `${n} evt${n > 1 ? 's' : ''} · glisser pour scroller`;
}

/** Tooltip box: 16 px right of and 10 px above the pointer, flipped left near the window's right edge. */
export function tooltipPosition(pointerX, pointerY, windowWidth) {
  const left = pointerX + 16;
  return { left: left + 295 > windowWidth ? pointerX - 300 : left, top: pointerY - 10 };
}

// Kept to two decimals so repeated steps land exactly on 2.05, 3.8, ...
const roundZoom = (z) => Math.round(z * 100) / 100;

export function zoomIn(zoom) {
  return Math.min(ZOOM.MAX, roundZoom(zoom + ZOOM.STEP));
}

export function zoomOut(zoom) {
  return Math.max(ZOOM.MIN, roundZoom(zoom - ZOOM.STEP));
}

// Day counting: whole calendar days between today's local date and a stored
// "AAAA-MM-JJ" date. Both ends are reduced to calendar dates and compared on
// the UTC axis, which has no daylight-saving jumps, so the hour, the time zone
// and DST changes never move the count.
import { isoParts } from '../records/date-text.js';

const DAY_MS = 86400000;

/** Day number (days since 1970-01-01) of a stored date, or null when the text is not a real calendar date. */
export function dayNumber(text) {
  const day = isoParts(String(text ?? '').trim());
  return day && Date.UTC(day.year, day.month - 1, day.day) / DAY_MS;
}

/** Day number of the local calendar date of `now`. */
export function localDayNumber(now) {
  return Date.UTC(now.getFullYear(), now.getMonth(), now.getDate()) / DAY_MS;
}

/** Days from today to `date` (0 today, 1 tomorrow, -1 yesterday); null when empty or unreadable. */
export function daysUntil(date, now = new Date()) {
  const target = dayNumber(date);
  return target === null ? null : target - localDayNumber(now);
}

/**
 * `daysUntil` fixed to one "today" that remembers each date text it has counted:
 * a drawing over years of records meets the same dates thousands of times.
 */
export function dayCounter(now = new Date()) {
  const today = localDayNumber(now);
  const counted = new Map();
  return (date) => {
    let d = counted.get(date);
    if (d === undefined) {
      const target = dayNumber(date);
      d = target === null ? null : target - today;
      counted.set(date, d);
    }
    return d;
  };
}

/** The local calendar date of `now` as "AAAA-MM-JJ". */
export function todayIso(now = new Date()) {
  return isoFromDayNumber(localDayNumber(now));
}

/** "AAAA-MM-JJ" of a day number. */
export function isoFromDayNumber(n) {
  return new Date(n * DAY_MS).toISOString().slice(0, 10);
}

/** A date at most this many days away is urgent; one at most NEAR_DAYS away is near. */
export const URGENT_DAYS = 7;
export const NEAR_DAYS = 30;

/**
 * How pressing a date `days` away is: 'urgent' up to URGENT_DAYS, 'near' up to NEAR_DAYS,
 * 'far' beyond; null without a day count. Past dates count as urgent: the places that
 * show them apart test them first.
 */
export function urgencyOf(days) {
  if (days === null || days === undefined) return null;
  return days <= URGENT_DAYS ? 'urgent' : days <= NEAR_DAYS ? 'near' : 'far';
}

/** True when `date` falls 0 to `days` days from today, both ends included. */
export function withinDays(date, days, now = new Date()) {
  const d = daysUntil(date, now);
  return d !== null && d >= 0 && d <= days;
}

/** Text and class of the countdown badge, or null when the date has no day count. */
export function countdownOfDate(date, now = new Date()) {
  return countdownOfDays(daysUntil(date, now));
}

const BADGE_CLASSES = { urgent: 'jx-crit', near: 'jx-warn', far: 'jx-ok' };

/** Text and class of the countdown badge of a day count (null: no badge). */
export function countdownOfDays(d) {
  if (d === null || d === undefined) return null;
  if (d < 0) return { text: 'EXPIRÉ', cls: 'jx-exp' };
  if (d === 0) return { text: "Aujourd'hui", cls: 'jx-crit' };
  return { text: `J-${d}`, cls: BADGE_CLASSES[urgencyOf(d)] };
}

/** Countdown badge mark-up (own texts only, never record text), or '' without a day count. */
export function jxBadge(date, now = new Date()) {
  const info = countdownOfDate(date, now);
  return info ? `<span class="jx ${info.cls}">${info.text}</span>` : '';
}

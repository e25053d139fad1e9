// Day counting: whole calendar days between today's local date and a stored
// "AAAA-MM-JJ" date. Both ends are reduced to calendar dates and compared on
// the UTC axis, which has no daylight-saving jumps, so the hour, the time zone
// and DST changes never move the count.

const DAY_MS = 86400000;
const ISO_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

/** Day number of a stored date (days since 1970-01-01), or null when the text is not a real calendar date. */
export function dayNumber(text) {
  const m = ISO_DATE.exec(String(text ?? '').trim());
  if (!m) return null;
  const [y, mo, d] = [Number(m[1]), Number(m[2]), Number(m[3])];
  const t = Date.UTC(y, mo - 1, d);
  const back = new Date(t);
  if (back.getUTCFullYear() !== y || back.getUTCMonth() !== mo - 1 || back.getUTCDate() !== d) return null;
  return t / DAY_MS;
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

/** True when `date` falls 0 to `days` days from today, both ends included. */
export function withinDays(date, days, now = new Date()) {
  const d = daysUntil(date, now);
  return d !== null && d >= 0 && d <= days;
}

/** Text and class of the countdown badge, or null when the date has no day count. */
export function jxInfo(date, now = new Date()) {
  const d = daysUntil(date, now);
  if (d === null) return null;
  if (d < 0) return { text: 'EXPIRÉ', cls: 'jx-exp' };
  if (d === 0) return { text: "Aujourd'hui", cls: 'jx-crit' };
  return { text: `J-${d}`, cls: d <= 7 ? 'jx-crit' : d <= 30 ? 'jx-warn' : 'jx-ok' };
}

/** Countdown badge mark-up (own texts only, never record text), or '' without a day count. */
export function jxBadge(date, now = new Date()) {
  const info = jxInfo(date, now);
  return info ? `<span class="jx ${info.cls}">${info.text}</span>` : '';
}

// Which desktop reminders are due, and what they say. A reminder is one item due
// (see due-items.js) at one lead time: 7 days before, the day before, the day
// itself, each shown from the reminders' time of day. A reminder whose moment
// passed while the program was closed is due at the next start; only the nearest
// lead still ahead of the item counts, so a week away from the program gives one
// reminder per item, not three. Which ones were shown is kept by the caller.
import { DUE_KINDS, dueItemSteps } from './due-items.js';
import { runToEnd } from '../frame/idle-warming.js';
import { fmtDate } from '../frame/format.js';

export const LEAD_TIMES = Object.freeze([7, 1, 0]);
export const REMINDER_DEFAULTS = Object.freeze({ leads: Object.freeze({ 7: true, 1: true, 0: true }), time: '08:30' });
// Past this many at once, one notification names the first few and counts the rest.
export const GROUP_FROM = 3;
const NAMED_IN_GROUP = 3;
// A reminder missed while the program was closed is still shown this many days after its item.
const MISSED_DAYS = 7;

const TIME = /^([01]\d|2[0-3]):([0-5]\d)$/;

/** The stored settings made whole: unknown or broken parts take their defaults. */
export function reminderSettings(stored) {
  const leads = {};
  for (const lead of LEAD_TIMES) leads[lead] = typeof stored?.leads?.[lead] === 'boolean' ? stored.leads[lead] : REMINDER_DEFAULTS.leads[lead];
  return { leads, time: TIME.test(stored?.time ?? '') ? stored.time : REMINDER_DEFAULTS.time };
}

const minutesOf = (hhmm) => {
  const [, h, m] = TIME.exec(hhmm);
  return Number(h) * 60 + Number(m);
};

/** The lasting name of a reminder: its item and its lead time. */
export const reminderKey = (item, lead) => `${item.key}@${lead}`;

/**
 * The reminders due at `now` that `shown` (a Set of reminder keys) does not hold,
 * nearest item first: [{ key, lead, item }].
 */
export function dueReminders(db, settings, shown, now = new Date()) {
  return runToEnd(dueReminderSteps(db, settings, shown, now));
}

/** `dueReminders` as a generator that pauses every few records and returns the reminders. */
export function* dueReminderSteps(db, settings, shown, now = new Date()) {
  const { leads, time } = reminderSettings(settings);
  const on = LEAD_TIMES.filter((lead) => leads[lead]).sort((a, b) => a - b);
  if (on.length === 0) return [];
  const timeReached = now.getHours() * 60 + now.getMinutes() >= minutesOf(time);
  const due = [];
  for (const item of yield* dueItemSteps(db, on.at(-1), now, -MISSED_DAYS)) {
    // the nearest lead still ahead of the item, or the last one once the item is past
    const lead = on.find((l) => l >= item.days) ?? on.at(-1);
    if (item.days === lead && !timeReached) continue;
    const key = reminderKey(item, lead);
    if (!shown.has(key)) due.push({ key, lead, item });
  }
  return due;
}

const plural = (n, word) => `${n} ${word}${n > 1 ? 's' : ''}`;

/** "aujourd'hui", "demain", "dans 7 jours", "depuis 2 jours". */
export function whenText(days) {
  if (days === 0) return "aujourd'hui";
  if (days === 1) return 'demain';
  return days > 0 ? `dans ${plural(days, 'jour')}` : `depuis ${plural(-days, 'jour')}`;
}

const scopeOf = (reminders) => (reminders.every((r) => r.item.days === 0) ? "aujourd'hui" : 'à venir');
const named = ({ item }) => `${item.label}${item.ref ? ` (${item.ref})` : ''}`;

/**
 * The notifications for reminders shown together: [{ id, title, body, target }], where
 * `target` is { collection, index, ref } for one record, or null (the day's digest).
 * A profile with a PIN names nothing: its notification only counts.
 */
export function reminderNotices(reminders, { locked = false } = {}) {
  if (reminders.length === 0) return [];
  const count = `${plural(reminders.length, 'échéance')} ${scopeOf(reminders)}`;
  if (locked) return [{ id: 'groupe', title: `Lexivo : ${count}`, body: 'Ouvrez Lexivo pour les consulter.', target: null }];
  if (reminders.length >= GROUP_FROM) {
    const lines = reminders.slice(0, NAMED_IN_GROUP).map((r) => `${whenText(r.item.days)} — ${named(r)}`);
    const rest = reminders.length - NAMED_IN_GROUP;
    if (rest > 0) lines.push(`… et ${plural(rest, 'autre')}`);
    return [{ id: 'groupe', title: count.charAt(0).toUpperCase() + count.slice(1), body: lines.join('\n'), target: null }];
  }
  return reminders.map((r) => {
    const when = whenText(r.item.days);
    return {
      id: r.key,
      title: `${DUE_KINDS[r.item.source]} ${when}`,
      body: `${named(r)} — ${fmtDate(r.item.date)}`,
      target: { collection: r.item.collection, index: r.item.index, ref: r.item.ref },
    };
  });
}

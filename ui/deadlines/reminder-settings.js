// The reminders' settings, shared by all profiles like the other user settings.
import { reminderSettings } from './reminders.js';

const KEY = 'lx-reminders';

/** The saved settings, made whole. */
export function readReminderSettings() {
  try {
    return reminderSettings(JSON.parse(localStorage.getItem(KEY) ?? 'null'));
  } catch {
    return reminderSettings(null);
  }
}

/** Saves the settings; answers whether they were stored. */
export function saveReminderSettings(settings) {
  try {
    localStorage.setItem(KEY, JSON.stringify(reminderSettings(settings)));
    return true;
  } catch (err) {
    console.error('[LX] saving lx-reminders', err);
    return false;
  }
}

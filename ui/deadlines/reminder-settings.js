// The reminders' settings, shared by all profiles like the other user settings.
import { reminderSettings } from './reminders.js';
import { readPreference, savePreference } from '../frame/preferences.js';

const KEY = 'lx-reminders';

/** The saved settings, made whole. */
export function readReminderSettings() {
  try {
    return reminderSettings(JSON.parse(readPreference(KEY) ?? 'null'));
  } catch {
    return reminderSettings(null);
  }
}

/** Saves the settings; answers whether they were stored. */
export function saveReminderSettings(settings) {
  return savePreference(KEY, JSON.stringify(reminderSettings(settings)));
}

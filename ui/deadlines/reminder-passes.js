// The due reminders computed as the window computes them: in the page's idle
// moments, a few records at a time, begun anew when the records change meanwhile,
// given up when another profile opens or a newer computation begins, so that none
// ends with reminders of records that are no longer there or of another profile.
import { stepWhenIdle } from '../frame/idle-warming.js';
import { dueReminderSteps } from './reminders.js';

/** Computations over `records()`, the open profile's records, for `profile()`, its id. */
export function reminderPasses({ records, profile }) {
  let newest = 0;
  let changed = false;
  return {
    /** A record changed: a computation under way begins anew. */
    recordsChanged() {
      changed = true;
    },
    /**
     * The reminders due at `now` for the profile `profileId` (which were shown is the
     * host's to say); null once another profile is open or a newer computation began.
     */
    due(profileId, settings, now) {
      const mine = ++newest;
      let db = null;
      return stepWhenIdle(() => {
        db = records();
        changed = false;
        return dueReminderSteps(db, settings, new Set(), now);
      }, {
        wanted: () => newest === mine && profile() === profileId,
        stale: () => changed || records() !== db,
      });
    },
  };
}

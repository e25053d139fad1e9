// Deleting a profile: never the last one, behind its PIN when it has one, and
// always after the confirmation.
import { toast } from '../frame/kit.js';
import { pfAll, pfRemove } from '../records/profiles.js';
import { deleteQuestion, deletedMessage } from '../records/profile-form.js';
import { pinOpen } from './pin-pad.js';
import { redrawProfileScreen, showProfileScreen } from './screen-drawing.js';

export const MSG_LAST_PROFILE = 'Impossible de supprimer le dernier profil';

/** Starts the deletion of a profile (card "×" or the dialog's "Supprimer"). */
export function pfDeleteFromScreen(profile) {
  if (pfAll().length <= 1) {
    toast(MSG_LAST_PROFILE, 'err');
    return;
  }
  if (profile.pin) pinOpen(profile, confirmDelete);
  else confirmDelete(profile);
}

function confirmDelete(profile) {
  if (window.confirm(deleteQuestion(profile))) pfExecuteDelete(profile);
  else redrawProfileScreen();
}

/** Removes the profile and its data; without an active profile the user chooses again. */
export function pfExecuteDelete(profile) {
  if (pfRemove(profile.id)) showProfileScreen();
  else redrawProfileScreen();
  toast(deletedMessage(profile), 'ok');
}

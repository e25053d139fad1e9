// What the profile dialog's fields mean once read: checks and the PIN change they ask for.
import { PF_COLORS } from './profiles.js';

export const PF_NAME_MAX = 30;
export const PF_ROLE_MAX = 40;

const FOUR_DIGITS = /^\d{4}$/;

/**
 * Reads the dialog's raw values. Returns `{ invalid: 'name' | 'pin' }` for the field
 * to outline, or `{ name, role, color, pinChange, pin }` where `pinChange` is
 * "set" (four digits given), "remove" (only when `removePin`, the explicit
 * "Retirer le PIN", and no new PIN typed) or "keep" (an empty field: an edited
 * profile keeps its PIN, a new one has none).
 */
export function readProfileForm({ name, role, color, pin, removePin = false }) {
  const trimmedName = String(name ?? '').trim();
  if (!trimmedName) return { invalid: 'name' };
  const rawPin = String(pin ?? '');
  const trimmedPin = rawPin.trim();
  if (trimmedPin && !FOUR_DIGITS.test(trimmedPin)) return { invalid: 'pin' };
  return {
    name: trimmedName.slice(0, PF_NAME_MAX),
    role: String(role ?? '').trim().slice(0, PF_ROLE_MAX),
    color: color || PF_COLORS[0],
    pinChange: trimmedPin ? 'set' : removePin ? 'remove' : 'keep',
    pin: trimmedPin,
  };
}

/** The question asked before a profile's PIN is removed. */
export function removePinQuestion(profile) {
  return `Retirer le PIN du profil "${profile.name ?? ''}" ? Il s'ouvrira sans code.`;
}

/** The question asked before a profile and its data are deleted. */
export function deleteQuestion(profile) {
  return `Supprimer le profil "${profile.name ?? ''}" et toutes ses données ?`;
}

/** The toast once a profile is deleted. */
export function deletedMessage(profile) {
  return `Profil "${profile.name ?? ''}" supprimé`;
}

// Addresses of the outside answer services the case analysis hands a dispute to.
// Shared user settings: the defaults below, each overridable in the key-value
// store under "lx-outside-services" (a JSON object with the same names).
import { readPreference } from '../frame/preferences.js';

export const OUTSIDE_SERVICES_KEY = 'lx-outside-services';

export const OUTSIDE_SERVICE_DEFAULTS = {
  perplexityBase: 'https://www.perplexity.ai',
  copilotAppUrl: 'ms-copilot:',
  copilotWebUrl: 'https://copilot.microsoft.com/',
};

/** The addresses in force: defaults, with any stored text value taking their place. */
export function outsideServices(store = undefined) {
  let stored = {};
  try {
    stored = JSON.parse(readPreference(OUTSIDE_SERVICES_KEY, store) ?? '{}') ?? {};
  } catch {
    stored = {};
  }
  const settings = { ...OUTSIDE_SERVICE_DEFAULTS };
  for (const name of Object.keys(settings)) {
    if (typeof stored[name] === 'string' && stored[name].trim()) settings[name] = stored[name].trim();
  }
  return settings;
}

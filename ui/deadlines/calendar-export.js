// "Exporter (.ics)": the profile's deadlines as an iCalendar file, through the
// same download path as the PDFs (inside the host: saved in the downloads folder,
// then announced by the host's report).
import { toast } from '../frame/kit.js';
import { DB, _pfActive, pfAll } from '../records/index.js';
import { announceHostDownloads, insideHost, offerDownload } from '../frame/download.js';
import { buildCalendar, calendarFileName } from './icalendar.js';

export const ICS_DOWNLOADS = Object.freeze({
  matches: (name) => /\.ics$/i.test(name),
  saved: (path) => `Calendrier exporté : ${path}`,
  failed: (name) => `Erreur export calendrier : ${name}`,
});

let listening = false;

/** Builds the file from `DB` and offers it for download. */
export function exportCalendar(now = new Date()) {
  if (!listening) {
    announceHostDownloads(ICS_DOWNLOADS);
    listening = true;
  }
  const profileId = _pfActive ?? '';
  const profileName = pfAll().find((p) => p.id === profileId)?.name ?? '';
  const { text, count } = buildCalendar(DB, { profileId, profileName, now });
  if (count === 0) {
    toast('Aucune échéance datée à exporter', 'err');
    return;
  }
  offerDownload(new Blob([text], { type: 'text/calendar;charset=utf-8' }), calendarFileName(now));
  // In a browser the browser's own download handling is all there is to tell.
  if (!insideHost()) toast(`Export du calendrier : ${count} échéance${count > 1 ? 's' : ''}`, 'ok');
}

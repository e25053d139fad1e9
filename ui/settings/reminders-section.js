// The settings' "Rappels": which lead times remind on the desktop, and at what time of day.
import { h } from '../frame/dom.js';
import { LEAD_TIMES } from '../deadlines/reminders.js';
import { readReminderSettings, saveReminderSettings } from '../deadlines/reminder-settings.js';
import { toast } from '../frame/toast.js';

const LEAD_LABELS = Object.freeze({ 7: '7 jours avant', 1: 'La veille', 0: 'Le jour même' });

function change(edit) {
  const settings = readReminderSettings();
  edit(settings);
  if (!saveReminderSettings(settings)) toast("Les réglages des rappels n'ont pas pu être enregistrés.", 'err');
}

/** The section, made with the page's own section frame. */
export function remindersSection(section) {
  const settings = readReminderSettings();
  const leads = LEAD_TIMES.map((lead) => h('label', { class: 'set-check' },
    h('input', {
      type: 'checkbox', id: `set-rappel-${lead}`, checked: settings.leads[lead],
      onchange: (e) => change((s) => { s.leads[lead] = e.target.checked; }),
    }), LEAD_LABELS[lead]));
  const time = h('input', {
    type: 'time', id: 'set-rappel-heure', value: settings.time, required: true,
    onchange: (e) => {
      if (/^\d{2}:\d{2}$/.test(e.target.value)) change((s) => { s.time = e.target.value; });
      else {
        toast('Heure des rappels : indiquez une heure (HH:MM).', 'err');
        e.target.value = readReminderSettings().time;
      }
    },
  });
  return section('Rappels',
    h('p', { class: 'set-line' }, 'Notifications du bureau pour les audiences, événements, échéances et préavis des contrats, et fins de prescription.'),
    h('div', { class: 'set-checks' }, leads),
    h('div', { class: 'set-hue' }, h('label', { for: 'set-rappel-heure' }, 'Heure des rappels :'), time),
    sessionStartChoice());
}

// Inside the host only: the user's autostart entry, written or removed by the host.
function sessionStartChoice() {
  const desktop = globalThis.LX_Desktop;
  if (desktop?.available !== true) return null;
  const box = h('input', { type: 'checkbox', id: 'set-autostart', disabled: true });
  desktop.startsAtLogin().then((on) => {
    box.checked = on === true;
    box.disabled = false;
  }, (err) => console.error('[LX] autostart_read', err));
  box.addEventListener('change', () => {
    const wanted = box.checked;
    box.disabled = true;
    desktop.setStartAtLogin(wanted).then((on) => {
      box.checked = on === true;
      toast(on ? "Lexivo se lancera à l'ouverture de session" : "Lexivo ne se lancera plus à l'ouverture de session");
    }, (err) => {
      box.checked = !wanted;
      console.error('[LX] autostart_set', err);
      toast("Le lancement à l'ouverture de session n'a pas pu être modifié.", 'err');
    }).finally(() => { box.disabled = false; });
  });
  return h('label', { class: 'set-check' }, box, "Lancer Lexivo à l'ouverture de session");
}

// The settings' "Rappels": which lead times remind on the desktop, and at what time of day.
import { h } from '../dom.js';
import { LEAD_TIMES } from '../../deadlines/reminders.js';
import { readReminderSettings, saveReminderSettings } from '../../deadlines/reminder-settings.js';
import { toast } from '../toast.js';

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
    h('div', { class: 'set-hue' }, h('label', { for: 'set-rappel-heure' }, 'Heure des rappels :'), time));
}

// The panel "Aujourd'hui" at the top of the dashboard: the day's digest, opened
// by itself at the first start of a day (or when the program was started for
// it), and from the dashboard's button. Each row opens its record.
import { h, fill, icon, openRecord } from '../frame/kit.js';
import { DB, _pfActive } from '../records/index.js';
import { readStored, tryWrite } from '../records/kv.js';
import { todayIso } from './days.js';
import { digestRows, digestSummary, opensByItself } from './digest.js';

const PANEL_ID = 'digest-panel';
const dayKey = (profileId) => `lxp-${profileId}-digest`;
// Set by the launch option that asks for the digest (the session's autostart entry).
const askedAtLaunch = () => new URLSearchParams(globalThis.location?.search ?? '').has('digest');

let open = false;

/** Opens a row's record: a contract's detail, or the dispute's own page. */
export function openDue(target) {
  if (target.collection === 'lit') openRecord('lit', target.index, 'timeline');
  else openRecord('ctr', target.index, 'detail');
}

function row(item) {
  const line = h('button', { type: 'button', class: `digest-row ${item.source}${item.today ? ' today' : ''}` },
    h('span', { class: 'digest-when' }, item.when),
    h('span', { class: 'digest-date' }, item.date),
    h('span', { class: `digest-kind ${item.source}` }, item.kind),
    h('span', { class: 'digest-label' }, item.label),
    item.warning && h('span', { class: 'day-warn' }, item.warning));
  line.addEventListener('click', () => openDue(item.target));
  return line;
}

/** Draws the panel into the dashboard when it is open; called by every dashboard drawing. */
export function renderDigest(now = new Date()) {
  const panel = document.getElementById(PANEL_ID);
  if (!panel) return;
  panel.hidden = !open;
  if (!open) return;
  const rows = digestRows(DB, now);
  const close = h('button', { type: 'button', class: 'digest-close', 'aria-label': 'Fermer', title: 'Fermer' }, '×');
  close.addEventListener('click', () => showDigest(false));
  fill(panel,
    h('div', { class: 'digest-head' }, icon('calendar', 16), h('h3', {}, "Aujourd'hui"), h('span', { class: 'digest-sum' }, digestSummary(rows)), close),
    h('div', { class: 'digest-rows' }, rows.map(row)));
}

/** Opens or closes the panel. */
export function showDigest(shown = true) {
  open = shown;
  renderDigest();
}

/** The panel's place in the dashboard, closed until shown. */
export function digestPanel() {
  return h('section', { id: PANEL_ID, class: 'card digest-panel', 'aria-label': "Aujourd'hui", hidden: true });
}

/** The dashboard's button that opens the panel. */
export function digestButton() {
  const button = h('button', { type: 'button', id: 'btn-digest', class: 'btn btn-o no-print' }, icon('calendar', 15), "Aujourd'hui");
  button.addEventListener('click', () => showDigest(true));
  return button;
}

/** On a profile's opening: opens the panel at the first start of the day, or when the launch asked for it. */
export function digestOnActivate(now = new Date()) {
  if (!_pfActive) return;
  const today = todayIso(now);
  const last = readStored(dayKey(_pfActive), (v) => typeof v === 'string').value ?? null;
  open = opensByItself(last, today, askedAtLaunch());
  if (last !== today) tryWrite(dayKey(_pfActive), JSON.stringify(today));
}

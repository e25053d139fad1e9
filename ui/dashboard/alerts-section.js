// The dashboard's "Alertes et Notifications" section: built once with the page,
// filled again at every dashboard drawing. Its open state lasts until the app closes.
import { h, fill, icon, fmPopShow, fmtDate, goPage, openRecord } from '../frame/kit.js';
import { DB } from '../records/index.js';
import { dashAlerts, alertPopover } from './alerts.js';
import { urgencyOf } from '../deadlines/days.js';

const CARD_CLASSES = { urgent: ' urgent', near: ' warn', far: '' };

/** The section's frame: header with chevron, title, counter and hint; hidden body. */
export function alertsSection() {
  const chevron = h('span', { id: 'alerts-icon', class: 'alerts-icon' }, icon('chevronDown', 16));
  const body = h('div', { id: 'alerts-content', class: 'alerts-content', hidden: true },
    h('div', { id: 'smart-banner', class: 'smart-banner' },
      h('div', { class: 'smart-banner-title' }, icon('bolt', 15), 'Alertes du jour'),
      h('div', { id: 'smart-banner-items', class: 'smart-banner-items' })),
    h('div', { id: 'dash-urgences', class: 'dash-urgences' }),
    h('div', { id: 'dash-alerts', class: 'dash-alerts' }));
  const header = h('button', { type: 'button', id: 'alerts-toggle', class: 'alerts-toggle', 'aria-expanded': 'false', 'aria-controls': 'alerts-content' },
    chevron,
    h('span', { class: 'alerts-title' }, icon('alert', 16), 'Alertes et Notifications'),
    h('span', { id: 'alerts-count', class: 'alerts-count', hidden: true }),
    h('span', { class: 'alerts-hint' }, 'Cliquez pour afficher/masquer'));
  header.addEventListener('click', () => {
    const open = body.hidden;
    if (open) drawBody(dashAlerts(DB));
    body.hidden = !open;
    header.setAttribute('aria-expanded', String(open));
    chevron.classList.toggle('open', open);
  });
  return h('section', { id: 'dash-alerts-card', class: 'alerts-card' }, header, body);
}

const strongLine = (cls, item) => h('div', { class: cls },
  icon(item.icon, 14), h('span', { class: 'al-text' }, item.lead, h('strong', {}, item.strong), item.tail),
  item.warning && h('span', { class: 'day-warn', title: 'Échéance un jour non ouvré' }, item.warning));

function openAlert(row, target) {
  const pop = alertPopover(target, DB);
  if (!pop) return;
  const act = target.kind === 'lit' ? () => openRecord('lit', target.index, 'timeline') : () => goPage('contrats');
  fmPopShow(row, [pop.icon && icon(pop.icon, 14), ` ${pop.title}`], pop.rows, [[[pop.action.icon && icon(pop.action.icon, 13), pop.action.label], act]]);
}

function urgencyCard(caption, emptyText, hit, describe, onOpen) {
  if (!hit) {
    return h('div', { class: 'urg-card empty' }, h('div', { class: 'urg-ic' }, icon('check', 18)),
      h('div', { class: 'urg-txt' }, h('div', { class: 'urg-cap' }, caption), h('div', { class: 'urg-empty' }, emptyText)));
  }
  const d = hit.days;
  const { title, sub, date, iconName } = describe(hit.record);
  const card = h('button', { type: 'button', class: `urg-card${CARD_CLASSES[urgencyOf(d)]}` },
    h('div', { class: 'urg-ic' }, icon(iconName, 18)),
    h('div', { class: 'urg-txt' }, h('div', { class: 'urg-cap' }, caption), h('div', { class: 'urg-title' }, title),
      h('div', { class: 'urg-sub' }, `${sub || '—'} · ${fmtDate(date)}`)),
    h('span', { class: `urg-pill${urgencyOf(d) === 'urgent' ? ' crit' : ''}` }, `J-${d}`));
  card.addEventListener('click', () => onOpen(hit.index));
  return card;
}

/** Draws the urgency cards of `alerts.urgences`. */
export function renderUrgences(alerts) {
  const box = document.getElementById('dash-urgences');
  if (!box) return;
  const { hearing, contract } = alerts.urgences;
  fill(box,
    urgencyCard('Prochaine audience', 'Aucune audience planifiée', hearing,
      (l) => ({ title: `${l.ref ?? ''} — ${l.obj ?? ''}`, sub: l.adv, date: String(l.aud).trim(), iconName: 'scales' }),
      (i) => openRecord('lit', i, 'timeline')),
    urgencyCard('Prochaine échéance contrat', 'Aucune échéance imminente', contract,
      (c) => ({ title: c.titre ?? '', sub: c.partie, date: String(c.fin).trim(), iconName: 'contract' }),
      () => goPage('contrats')));
}

// The banner, the list and the cards: drawn only while the section is open
// (a profile of years may hold thousands of alerts behind a closed header).
function drawBody(alerts) {
  const banner = document.getElementById('smart-banner');
  banner.classList.toggle('has-alerts', alerts.banner.length > 0);
  banner.hidden = alerts.banner.length === 0;
  fill(document.getElementById('smart-banner-items'), alerts.banner.map((item) => strongLine('sb-item', item)));
  const rows = alerts.list.map((item) => {
    const row = strongLine(`al al-${item.tone}`, item);
    row.tabIndex = 0;
    row.addEventListener('click', () => openAlert(row, item.target));
    return row;
  });
  fill(document.getElementById('dash-alerts'), rows.length ? rows
    : h('div', { class: 'al-none' }, 'Aucune alerte pour le moment', icon('check', 14)));
  renderUrgences(alerts);
}

/** Sets the counter from `DB` and, when the section is open, draws its contents. */
export function renderDashAlerts(now = new Date()) {
  const body = document.getElementById('alerts-content');
  if (!body) return;
  const alerts = dashAlerts(DB, now);
  const count = document.getElementById('alerts-count');
  count.textContent = String(alerts.count);
  count.hidden = alerts.count === 0;
  if (!body.hidden) drawBody(alerts);
}

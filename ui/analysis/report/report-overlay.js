// The executive report: a full-window summary of the active profile over the page,
// built when first opened, filled from the records at each opening, printable alone.
import { h, fill, icon, sb, rb, countdownBadge, setDrawer, fmtDate, fmtEur } from '../../frame/kit.js';
import { countdownOfDate } from '../../deadlines/days.js';
import { DB } from '../../records/index.js';
import { env } from '../../records/env.js';
import { reportFigures } from './report-figures.js';
import { printDocument, savePdf } from './printing.js';
import { printButton, savePdfButton } from './print-buttons.js';

const OPEN_CLASS = 'rapport-open';
const el = (id) => document.getElementById(id);

function heading(iconName, title) {
  return h('h3', { class: 'rp-heading' }, iconName && icon(iconName, 15), title);
}

function overlay() {
  return h('div', { id: 'rapport-overlay', role: 'dialog', 'aria-modal': 'true', 'aria-label': 'Rapport exécutif', style: { display: 'none' } },
    h('div', { class: 'rp-inner' },
      h('div', { class: 'rp-bar no-print' },
        printButton('btn-rapport-print', 'Imprimer / PDF', printDocument, 'btn btn-g'),
        savePdfButton('btn-rapport-pdf', () => savePdf('rapport-executif')),
        h('button', { type: 'button', id: 'btn-rapport-close', class: 'btn btn-o', onclick: closeRapport }, icon('close', 15), 'Fermer')),
      h('div', { id: 'rapport-body', class: 'rp-body' },
        h('header', { class: 'rp-head' },
          h('div', {}, h('div', { class: 'rp-brand' }, 'Lexivo'), h('div', { class: 'rp-title' }, 'Rapport exécutif — ', h('span', { id: 'rapport-date' }))),
          h('div', { class: 'rp-conf' }, h('div', { class: 'rp-conf-label' }, 'Document confidentiel'), h('div', { class: 'rp-conf-badge' }, 'CONFIDENTIEL'))),
        h('div', { id: 'rapport-kpis', class: 'rp-kpis' }),
        h('section', { class: 'rp-section' }, heading('siren', 'Litiges prioritaires'),
          h('table', { class: 'rp-table' },
            h('thead', {}, h('tr', {}, ['Réf.', 'Affaire', 'Adversaire', 'Risque', 'Niveau', 'Statut'].map((t) => h('th', {}, t)))),
            h('tbody', { id: 'rapport-lit-body' }))),
        h('div', { class: 'rp-cols' },
          h('section', { class: 'rp-section' }, heading('alarm', 'Échéances (30j)'), h('div', { id: 'rapport-ech', class: 'rp-list' })),
          h('section', { class: 'rp-section' }, heading('calendar', 'Audiences à venir (30j)'), h('div', { id: 'rapport-aud', class: 'rp-list' }))),
        h('div', { class: 'rp-cols' },
          h('section', { class: 'rp-section' }, heading(null, 'Niveau de risque'), h('div', { id: 'rapport-risk-bars', class: 'rp-bars' })),
          h('section', { class: 'rp-section' }, heading(null, 'Statuts'), h('div', { id: 'rapport-stat-bars', class: 'rp-bars rp-bars-small' }))),
        h('footer', { class: 'rp-foot' }, h('span', {}, 'LX — Lexivo · Généré automatiquement'), h('span', { id: 'rapport-footer-date' })))));
}

const listItem = (label, date, now) => h('div', { class: 'rp-item' },
  h('span', { class: 'rp-item-label' }, label),
  h('span', { class: 'rp-item-date' }, fmtDate(date), countdownBadge(countdownOfDate(date, now))));

const emptyItem = (text) => h('div', { class: 'rp-empty' }, text);

const barRow = (bar) => h('div', { class: 'rp-bar-row' },
  h('span', { class: 'rp-bar-label' }, bar.state),
  h('span', { class: 'rp-track' }, h('span', { class: 'rp-fill', style: { width: `${Math.round(bar.share * 100)}%`, background: bar.color } })),
  h('span', { class: 'rp-bar-count' }, String(bar.count)));

function fillReport(now) {
  const f = reportFigures(DB, now);
  el('rapport-date').textContent = f.longDate;
  el('rapport-footer-date').textContent = f.footerDate;
  fill(el('rapport-kpis'), f.kpis.map((k) => h('div', { class: `rp-kpi rp-${k.tone}` },
    h('div', { class: 'rp-kpi-label' }, k.label), h('div', { class: 'rp-kpi-value' }, k.value), h('div', { class: 'rp-kpi-sub' }, k.sub))));
  fill(el('rapport-lit-body'), f.priority.length
    ? f.priority.map((l) => h('tr', {},
      h('td', { class: 'rp-ref' }, l.ref ?? ''), h('td', {}, l.obj ?? ''), h('td', {}, l.adv ?? ''),
      h('td', { class: 'rp-risk' }, fmtEur(l.risque)), h('td', {}, rb(l.niv)), h('td', {}, sb(l.stat))))
    : h('tr', {}, h('td', { colSpan: 6, class: 'rp-empty' }, 'Aucun litige actif.')));
  fill(el('rapport-ech'), f.deadlines.length ? f.deadlines.map((c) => listItem(c.titre ?? '', c.fin, now)) : emptyItem('Aucune échéance dans les 30 jours.'));
  fill(el('rapport-aud'), f.hearings.length ? f.hearings.map((l) => listItem(`${l.ref ?? ''} — ${l.obj ?? ''}`, l.aud, now)) : emptyItem('Aucune audience dans les 30 jours.'));
  fill(el('rapport-risk-bars'), f.levels.map(barRow));
  fill(el('rapport-stat-bars'), f.statuses.map(barRow));
}

function onKey(e) {
  if (e.key === 'Escape') closeRapport();
}

/** Fills the report from the records as they are now and shows it over the page. */
export function openRapport() {
  if (!el('rapport-overlay')) document.body.append(overlay());
  fillReport(new Date(env.now()));
  el('rapport-overlay').style.display = 'block';
  el('rapport-overlay').scrollTop = 0;
  document.body.classList.add(OPEN_CLASS, 'no-scroll');
  document.addEventListener('keydown', onKey);
  el('btn-rapport-close').focus();
}

/** Hides the report and gives the page its scrolling back. */
export function closeRapport() {
  const node = el('rapport-overlay');
  if (node) node.style.display = 'none';
  document.body.classList.remove(OPEN_CLASS, 'no-scroll');
  document.removeEventListener('keydown', onKey);
}

setDrawer('openRapport', openRapport);
setDrawer('closeRapport', closeRapport);

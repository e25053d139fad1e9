// The calendar page: one month with every deadline on its day, the running list
// of the next fifteen items, a popover per day and the iCalendar export.
import { h, fill, icon, fmPopShow, fmtDate, goPage, openRecord, setDrawer } from '../frame/kit.js';
import { DB } from '../records/index.js';
import { MONTHS, WEEKDAYS_SHORT } from './french-dates.js';
import { calendarView, dayPopover, stepMonth } from './calendar-model.js';
import { KIND_NAMES, chipLabel, fullLabel } from './calendar-items.js';
import { dayWarning } from './holidays.js';
import { urgencyOf } from './days.js';
import { exportCalendar } from './calendar-export.js';

const started = new Date();
let calYear = started.getFullYear();
let calMonth = started.getMonth();

const $ = (id) => document.getElementById(id);

function navButton(id, label, offset) {
  const btn = h('button', { type: 'button', id, class: 'btn btn-sm btn-o' }, label);
  btn.addEventListener('click', () => {
    ({ year: calYear, month: calMonth } = stepMonth(calYear, calMonth, offset));
    renderCal();
  });
  return btn;
}

function buildCalendar() {
  const page = $('page-calendrier');
  if (!page || $('cal-grid')) return;
  const today = h('button', { type: 'button', id: 'btn-cal-today', class: 'btn btn-o' }, icon('calendar', 15), "Aujourd'hui");
  today.addEventListener('click', () => {
    const now = new Date();
    calYear = now.getFullYear();
    calMonth = now.getMonth();
    renderCal();
  });
  const ics = h('button', { type: 'button', id: 'btn-cal-ics', class: 'btn btn-g' }, icon('download', 15), 'Exporter (.ics)');
  ics.addEventListener('click', () => exportCalendar());
  fill(page.querySelector('.ph-actions'), today, ics);
  const grid = h('div', { id: 'cal-grid', class: 'cal-grid' }, WEEKDAYS_SHORT.map((d) => h('div', { class: 'cal-dayname' }, d)));
  grid.addEventListener('click', (e) => {
    const cell = e.target.closest('.cal-cell');
    if (cell) openDay(cell);
  });
  fill(page.querySelector('.page-body'), h('div', { class: 'cal-layout' },
    h('div', { class: 'card cal-card' },
      h('div', { class: 'cal-head' }, navButton('btn-cal-prev', '← Préc.', -1), h('h3', { id: 'cal-title', class: 'cal-title' }), navButton('btn-cal-next', 'Suiv. →', 1)),
      grid,
      h('div', { class: 'cal-legend' },
        h('span', {}, h('i', { class: 'lg-sq ctr' }), 'Contrat'), h('span', {}, h('i', { class: 'lg-sq lit' }), 'Audience'),
        h('span', {}, h('i', { class: 'lg-sq proc' }), 'Procédure'),
        h('span', {}, h('i', { class: 'lg-sq preavis' }), 'Préavis'), h('span', {}, h('i', { class: 'lg-sq holiday' }), 'Jour férié'))),
    h('aside', { class: 'card cal-side' }, h('h3', { class: 'cal-side-title' }, 'Prochains événements'), h('div', { id: 'cal-upcoming', class: 'cal-upcoming' }))));
}

let shownDays = new Map();

function openDay(cell) {
  const day = shownDays.get(cell.dataset.date);
  if (!day) return;
  const pop = dayPopover(day.iso, day.items);
  const actions = [];
  if (pop.dispute) actions.push([[icon('folder', 13), `Ouvrir dossier ${pop.dispute.ref}`], () => openRecord('lit', pop.dispute.index, 'timeline')]);
  if (pop.contracts) actions.push(['Voir contrats', () => goPage('contrats')]);
  const rows = day.holiday ? [...pop.rows, ['Jour férié', day.holiday, 'c-warn']] : pop.rows;
  fmPopShow(cell, pop.title, rows, actions);
}

function dayCell(day) {
  const cls = ['cal-cell'];
  if (day.today) cls.push('today');
  if (day.accent) cls.push(`has-${day.accent}`);
  if (day.holiday) cls.push('holiday');
  return h('div', { class: cls.join(' '), dataset: { date: day.iso }, tabIndex: 0 },
    h('div', { class: 'cal-daynum' }, h('span', {}, String(day.day)), day.holiday && h('span', { class: 'cal-holiday', title: day.holiday }, day.holiday)),
    day.chips.map((item) => h('div', { class: `cal-event ${item.kind}`, title: fullLabel(item) }, chipLabel(item))),
    day.more > 0 && h('div', { class: 'cal-more' }, `+${day.more} autres`));
}

const COUNTDOWN_CLASSES = { urgent: 'crit', near: 'warn', far: 'far' };

function countdown(d) {
  if (d === 0) return h('span', { class: 'cd today' }, "Aujourd'hui");
  return h('span', { class: `cd ${COUNTDOWN_CLASSES[urgencyOf(d)]}` }, `J-${d}`);
}

function upcomingList(upcoming) {
  if (upcoming.length === 0) return h('div', { class: 'cal-none' }, 'Aucun événement à venir');
  const out = [];
  let month = '';
  for (const { item, label, days } of upcoming) {
    const key = item.date.slice(0, 7);
    if (key !== month) {
      month = key;
      out.push(h('div', { class: 'up-month' }, `${MONTHS[Number(key.slice(5, 7)) - 1]} ${key.slice(0, 4)}`));
    }
    const warning = dayWarning(item.date);
    out.push(h('div', { class: `up-item ${item.kind}`, title: fullLabel(item) },
      h('div', { class: 'up-top' }, h('span', { class: 'up-date' }, fmtDate(item.date)), countdown(days)),
      h('div', { class: 'up-label' }, label.slice(0, 35)),
      h('div', { class: 'up-foot' }, h('span', { class: `up-kind ${item.kind}` }, KIND_NAMES[item.kind]),
        warning && h('span', { class: 'day-warn' }, warning))));
  }
  return out;
}

/** Draws the month shown and the running list. */
export function renderCal() {
  buildCalendar();
  const grid = $('cal-grid');
  if (!grid) return;
  const view = calendarView(DB, calYear, calMonth, new Date());
  $('cal-title').textContent = view.grid.title;
  shownDays = new Map(view.grid.days.map((d) => [d.iso, d]));
  const blank = (n) => Array.from({ length: n }, () => h('div', { class: 'cal-cell other-month' }));
  const names = [...grid.querySelectorAll('.cal-dayname')];
  grid.replaceChildren(...names, ...blank(view.grid.leading), ...view.grid.days.map(dayCell), ...blank(view.grid.trailing));
  fill($('cal-upcoming'), upcomingList(view.upcoming));
}

setDrawer('renderCal', renderCal);

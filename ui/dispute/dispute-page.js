// The dispute page ("page-timeline"): its mark-up, and `openTimeline(i)`, which
// shows one dispute with its cards, notes, timeline, event form and the panels
// drawn by their own modules (attachments, checklist, risk map, analysis, history).
import {
  h, fill, icon, sb, countdownBadge, toast, goPage, activatePage, layOutHidden, setRecordOps, setupStep,
} from '../frame/kit.js';
import { countdownOfDate } from '../deadlines/days.js';
import { DB, pfOnActivate, updateRecord } from '../records/index.js';
import { warmWhenIdle } from '../frame/idle-warming.js';
import { addHist, renderHist, histPanel, setHistDispute } from './dispute-history.js';
import { identityCards, procedureCards } from '../registers/disputes/dispute-cards.js';
import { currentLit, currentLitIdx, currentLitKey, setCurrentLit } from './dispute-current.js';
import { renderAttachPanel, drawRiskMap, resetAnalysePanel, renderChecklist, openProcedureTemplates } from './dispute-panels.js';
import { renderTL, resetFilters, timelineBar, onEventClick, wireTimeline } from './dispute-timeline.js';
import { clearEventForm, eventForm } from './dispute-event-form.js';
import { saveFichePdf } from '../analysis/report/printing.js';
import { printButton, savePdfButton } from '../analysis/report/print-buttons.js';
import { buildEventDialog, openEventDialog } from './dispute-event-dialog.js';

const el = (id) => document.getElementById(id);

// A panel drawn by another module must not stop the rest of the page.
function guarded(name, fn) {
  try {
    fn();
  } catch (err) {
    console.error(`[LX] ${name}`, err);
  }
}

// The dispute sheet prints through the printing module when it is present.
function printSheet() {
  if (typeof globalThis.printFiche === 'function') globalThis.printFiche();
  else window.print();
}

function card(label, ...value) {
  return h('div', { class: 'tl-card' }, h('div', { class: 'tl-card-label' }, label), h('div', { class: 'tl-card-val' }, ...value));
}

function fillIdentity(lit) {
  fill(el('tl-info'), identityCards(lit).map((c) => (c.status !== undefined ? card(c.label, sb(c.status)) : card(c.label, c.value))));
}

function fillProcedure(lit) {
  fill(el('proc-info-grid'), procedureCards(lit).map((c) => {
    const info = c.countdown ? countdownOfDate(c.countdown) : null;
    const node = info
      ? card(c.label, h('span', {}, c.value), countdownBadge(info))
      : card(c.label, c.value);
    if (info) node.classList.add('with-countdown');
    if (c.hint) node.title = c.hint;
    return node;
  }));
}

// A refused save leaves its failure on screen and the text in the box.
async function saveNotes() {
  if (!currentLit()) return;
  if (await updateRecord('lit', currentLitKey(), { notes: el('tl-notes-area').value })) toast('Notes enregistrees');
}

/** Opens dispute `i` on its page; a position holding no dispute changes nothing. */
export function openTimeline(i) {
  const lit = DB.lit[i];
  if (!lit) return;
  buildPage();
  if (!el('tl-wrap')) return;
  if (!Array.isArray(lit.events)) lit.events = [];
  drawDispute(i);
  activatePage('timeline');
  window.scrollTo(0, 0);
  addHist('Fiche consultee', 'info', { lazy: true });
}

// Every part of the page that shows dispute `i`, which becomes the current one.
function drawDispute(i) {
  const lit = DB.lit[i];
  setCurrentLit(i);
  el('tl-title').textContent = `Timeline — ${lit.ref ?? ''}`;
  el('tl-sub').textContent = `${lit.obj ?? ''} / ${lit.adv ?? ''}`;
  clearEventForm();
  fillIdentity(lit);
  fillProcedure(lit);
  resetFilters(); // draws the timeline
  guarded('drawRiskMap', () => drawRiskMap(i));
  guarded('resetAnalysePanel', () => resetAnalysePanel(i));
  el('tl-notes-area').value = String(lit.notes ?? '');
  renderHist();
  guarded('renderChecklist', () => renderChecklist(i));
  guarded('renderAttachPanel', () => renderAttachPanel(i));
}

function header(page) {
  page.querySelector('.ph-title').id = 'tl-title';
  page.querySelector('.ph-sub').id = 'tl-sub';
  fill(page.querySelector('.ph-actions'),
    h('button', { type: 'button', id: 'btn-tpl-open', class: 'btn btn-o no-print', onclick: openProcedureTemplates }, icon('layers', 15), 'Modele de procedure'),
    printButton('btn-tl-pdf', 'Exporter PDF', printSheet),
    savePdfButton('btn-tl-save-pdf', () => saveFichePdf(currentLit()?.ref)),
    h('button', { type: 'button', id: 'btn-tl-back', class: 'btn btn-g no-print', onclick: () => goPage('litiges') }, icon('arrowLeft', 15), 'Retour aux litiges'));
}

const panelHead = (iconNode, title, ...actions) =>
  h('div', { class: 'tl-panel-head' }, h('h3', { class: 'tl-panel-title' }, iconNode, title), actions.length > 0 && h('div', { class: 'tl-panel-acts' }, actions));

// Shown only in print, above the page's own heading: the first thing on the sheet.
function printHeader() {
  return h('div', { class: 'print-header' },
    h('div', {}, h('div', { class: 'print-title' }, icon('scales', 18), 'LX — Lexivo'),
      h('div', { class: 'print-sub' }, 'Fiche litige — imprimee le ', h('span', { id: 'print-date' }))),
    h('div', { class: 'print-conf' }, 'Confidentiel'));
}

function body() {
  return [
    h('div', { id: 'tl-info', class: 'tl-info' }),
    h('div', { class: 'card tl-panel' },
      panelHead(icon('scales', 16), 'Procédure & Suivi'),
      h('div', { id: 'proc-info-grid', class: 'proc-info-grid' })),
    h('div', { class: 'card tl-panel tl-notes' },
      panelHead(icon('note', 16), 'Notes internes',
        h('button', { type: 'button', id: 'btn-save-notes', class: 'btn btn-sm btn-g no-print', onclick: saveNotes }, 'Enregistrer')),
      h('textarea', { id: 'tl-notes-area', class: 'inp', rows: 4, placeholder: 'Strategie, historique, observations...' })),
    h('div', { id: 'pj-panel', class: 'tl-slot' }),
    timelineBar(printSheet),
    h('div', { id: 'tl-wrap', class: 'card tl-wrap' }),
    h('div', { id: 'checklist-panel', class: 'tl-slot' }),
    eventForm(),
    h('div', { class: 'tl-analysis' },
      h('div', { id: 'risk-radar-panel', class: 'tl-slot' }),
      h('div', { id: 'analyse-panel', class: 'tl-slot' })),
    histPanel(),
  ];
}

function buildPage() {
  const page = el('page-timeline');
  if (!page || el('tl-wrap')) return;
  page.prepend(printHeader());
  header(page);
  fill(page.querySelector('.page-body'), body());
  buildEventDialog();
  wireTimeline();
  onEventClick((evIdx) => openEventDialog(currentLitIdx(), evIdx));
  setHistDispute(currentLit);
}

// Another profile's records replace the database: the page no longer shows one of them.
function forgetDispute() {
  setCurrentLit(-1);
  if (el('page-timeline')?.classList.contains('active')) goPage('litiges');
}

setupStep('pages', 'dispute page profile switch', () => pfOnActivate(forgetDispute));
// Built, laid out once out of sight, drawn with a dispute, then laid out again, each in an
// idle moment after the first activation, so the first dispute opened finds its page, its
// code and its layout warm; later activations find it prepared. Laid out first while still
// empty, so that no one step takes long. Nothing is current afterwards.
function drawOutOfSight() {
  const i = DB.lit.findIndex((lit) => Array.isArray(lit?.events));
  if (i < 0 || currentLitKey() !== null || el('page-timeline')?.classList.contains('active')) return;
  drawDispute(i);
  setCurrentLit(-1);
  // the page names no dispute until one is opened
  el('tl-title').textContent = '';
  el('tl-sub').textContent = '';
}

const preparation = [
  () => buildPage(),
  () => layOutHidden('timeline'),
  () => guarded('dispute page prepared', drawOutOfSight),
  () => layOutHidden('timeline'),
];
let prepared = 0;
setupStep('pages', 'dispute page prepared', () => pfOnActivate(() => {
  if (prepared > 0) return;
  warmWhenIdle(() => {
    preparation[prepared++]();
    return prepared === preparation.length;
  });
}));
setupStep('additions', 'dispute page names', () => Object.assign(globalThis, { openTimeline, renderTL }));
setRecordOps('lit', { timeline: openTimeline });

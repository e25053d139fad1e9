// "Checklist de procédure" of the dispute page (panel `checklist-panel`), its
// template dialog (`chk-tpl-modal`) and the procedure-template dialog (`m-tpl`),
// which the page header's "Modele de procedure" (`btn-tpl-open`) opens.
import { h, fill, icon, openM, closeM, toast } from '../frame/kit.js';
import { DB, appendItems, assignFields, commitChange, keyAt, positionOf, recordOf, removeItems, updateRecord } from '../records/index.js';
import { renderTL } from '../dispute/dispute-timeline.js';
import {
  CHK_TPLS, TEMPLATES, CHECKLIST_TEXTS as T, checklistGroups, checklistProgress, chkAppliedToast,
  newChecklistTask, phaseOptions, templateCardText, templateEvents, templateTasks, tplAppliedToast, tplConfirm,
} from './checklist-templates.js';

const el = (id) => document.getElementById(id);

// The dispute on display, by its stored identity; the add form's phase choice lasts while the page is open.
let shownLitKey = null;
let chosenPhase = '';
const shownLit = () => recordOf('lit', shownLitKey);
const redraw = () => renderChecklist(positionOf('lit', shownLitKey));

/** The checklist of the dispute on display, created empty when missing; null without a dispute. */
export function getChecklist() {
  const lit = shownLit();
  if (!lit) return null;
  if (!Array.isArray(lit.checklist)) lit.checklist = [];
  return lit.checklist;
}

/**
 * Makes a change of the checklist `list` (`edit()` returns its undo), saves it and redraws;
 * a refused save (its failure shown) has undone it, so the panel shows what is stored.
 * Every dispute holding that very list changed with it. Resolves with whether it was stored.
 */
async function changeChecklist(list, edit) {
  const stored = await commitChange({
    kind: 'lit',
    apply: () => ({ undo: edit(), keys: [shownLitKey], changed: DB.lit.filter((lit) => lit?.checklist === list) }),
  });
  redraw();
  return stored;
}

function taskRow(list, item, index) {
  const box = h('input', { type: 'checkbox', class: 'chk-box', checked: item?.done === true, 'aria-label': String(item?.task ?? '') });
  box.addEventListener('change', () => {
    if (list[index] !== item) return;
    changeChecklist(list, () => assignFields(item, { done: box.checked }));
  });
  const del = h('button', { type: 'button', class: 'chk-del', title: 'Supprimer', 'aria-label': 'Supprimer' }, icon('close', 13));
  del.addEventListener('click', () => {
    if (list[index] !== item) return;
    changeChecklist(list, () => removeItems(list, [item]));
  });
  return h('label', { class: `chk-row${item?.done === true ? ' done' : ''}` }, box, h('span', { class: 'chk-task' }, String(item?.task ?? '')), del);
}

async function addTask() {
  const list = getChecklist();
  const input = el('chk-add-inp');
  if (!list || !input) return;
  const task = newChecklistTask(input.value, el('chk-add-phase')?.value ?? '');
  if (!task) return;
  // the typed task stays in the box until it is stored
  if (await changeChecklist(list, () => appendItems(shownLit(), 'checklist', [task]))) input.value = '';
}

function toggleAddForm() {
  const form = el('chk-add-form');
  if (!form) return;
  form.hidden = !form.hidden;
  if (!form.hidden) el('chk-add-inp')?.focus();
}

function clearChecklist() {
  const list = getChecklist();
  if (!list || !window.confirm(T.clearConfirm)) return;
  changeChecklist(list, () => removeItems(list, [...list]));
}

async function applyChecklistTemplate(template) {
  const list = getChecklist();
  if (!list || !window.confirm(T.chkApplyConfirm)) return;
  if (!(await changeChecklist(list, () => appendItems(shownLit(), 'checklist', templateTasks(template))))) return;
  closeM('chk-tpl-modal');
  toast(chkAppliedToast(template.name));
}

function tplCard(title, text, onPick, withIcon = false) {
  return h('button', { type: 'button', class: 'tpl-card', onclick: onPick },
    h('span', { class: 'tpl-card-title' }, withIcon && icon('list', 14), title),
    h('span', { class: 'tpl-card-text' }, text));
}

function openChecklistTemplates() {
  if (!shownLit()) return;
  buildDialogs();
  fill(el('chk-tpl-list'), CHK_TPLS.map((tpl) => tplCard(tpl.name, templateCardText(tpl), () => applyChecklistTemplate(tpl))));
  openM('chk-tpl-modal');
}

/** "Modele de procedure" of the dispute page. */
export function openProcedureTemplates() {
  buildDialogs();
  openM('m-tpl');
}

async function applyProcedureTemplate(key) {
  const lit = shownLit();
  if (!lit) return;
  const events = templateEvents(key);
  if (!window.confirm(tplConfirm(events.length))) return;
  if (!(await updateRecord('lit', shownLitKey, (record) => appendItems(record, 'events', events)))) return;
  closeM('m-tpl');
  renderTL();
  toast(tplAppliedToast(events.length));
}

function dialog(id, title, text, body, footButton) {
  return h('div', { id, class: 'modal-bg', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': `${id}-title` },
    h('div', { class: 'modal tpl-modal' },
      h('h3', { id: `${id}-title`, class: 'modal-title' }, icon('list', 18), h('span', {}, title)),
      h('p', { class: 'tpl-intro' }, text),
      body,
      h('div', { class: 'ma' }, footButton)));
}

/** Both template dialogs, built once; their backdrops close them through the frame's dialog wiring. */
function buildDialogs() {
  if (!el('chk-tpl-modal')) {
    const close = h('button', { type: 'button', id: 'btn-chk-tpl-close', class: 'btn btn-o', onclick: () => closeM('chk-tpl-modal') }, 'Fermer');
    document.body.append(dialog('chk-tpl-modal', T.chkDialogTitle, T.chkDialogText, h('div', { id: 'chk-tpl-list', class: 'tpl-list' }), close));
  }
  if (!el('m-tpl')) {
    const cancel = h('button', { type: 'button', id: 'btn-tpl-cancel', class: 'btn btn-o', onclick: () => closeM('m-tpl') }, 'Annuler');
    const cards = Object.entries(TEMPLATES).map(([key, tpl]) =>
      tplCard(tpl.title, tpl.text, () => applyProcedureTemplate(key), tpl.withIcon));
    document.body.append(dialog('m-tpl', T.tplDialogTitle, T.tplDialogText, h('div', { class: 'tpl-list', id: 'm-tpl-list' }, cards), cancel));
  }
}

function buildPanel(container) {
  const button = (id, cls, ...content) => h('button', { type: 'button', id, class: `btn btn-sm ${cls}` }, content);
  fill(container,
    h('div', { class: 'chk-head' },
      h('div', { class: 'chk-head-main' },
        h('h3', { class: 'chk-title' }, icon('check', 16), h('span', {}, T.panelTitle)),
        h('div', { id: 'chk-sub', class: 'chk-sub' })),
      h('div', { class: 'chk-acts' },
        button('btn-check-tpl', 'btn-o', icon('list', 13), 'Modèle'),
        button('btn-check-clear', 'btn-o', icon('trash', 13), 'Vider'),
        button('btn-check-add', 'btn-g', '+ Tâche'))),
    h('div', { class: 'chk-progress' },
      h('div', { class: 'chk-track' }, h('div', { id: 'chk-bar', class: 'chk-bar' })),
      h('span', { id: 'chk-pct', class: 'chk-pct' })),
    h('div', { id: 'chk-add-form', class: 'chk-add-form', hidden: true },
      h('input', { id: 'chk-add-inp', type: 'text', class: 'inp', placeholder: T.taskPlaceholder }),
      h('select', { id: 'chk-add-phase', class: 'inp' }),
      button('btn-chk-add-confirm', 'btn-g', 'Ajouter')),
    h('div', { id: 'chk-phases', class: 'chk-phases' }));
  container.classList.add('card', 'chk-panel');
}

// Controls bound once each, whether this module built them or the page did.
const bound = new WeakSet();
function bindOnce(id, type, handler) {
  const node = el(id);
  if (!node || bound.has(node)) return;
  bound.add(node);
  node.addEventListener(type, handler);
}

function bindControls() {
  bindOnce('btn-check-tpl', 'click', openChecklistTemplates);
  bindOnce('btn-check-clear', 'click', clearChecklist);
  bindOnce('btn-check-add', 'click', toggleAddForm);
  bindOnce('btn-chk-add-confirm', 'click', addTask);
  bindOnce('chk-add-inp', 'keydown', (e) => { if (e.key === 'Enter') { e.preventDefault(); addTask(); } });
  bindOnce('chk-add-phase', 'change', (e) => { chosenPhase = e.target.value; });
}

function drawPhaseSelector(items) {
  const select = el('chk-add-phase');
  if (!select) return;
  const { options, selected } = phaseOptions(items, chosenPhase);
  fill(select, options.map((p) => h('option', { value: p }, p || T.phasePlaceholder)));
  select.value = selected;
  chosenPhase = selected;
}

/** Draws the checklist of dispute `i`: progress, summary, phase choices and the rows grouped by phase. */
export function renderChecklist(i) {
  const container = el('checklist-panel');
  if (!container) return;
  const key = keyAt('lit', i);
  if (key !== shownLitKey) chosenPhase = '';
  shownLitKey = key;
  if (!el('chk-phases')) buildPanel(container);
  bindControls();
  // drawn as it is: showing a dispute gives it no checklist it did not have
  const list = Array.isArray(shownLit()?.checklist) ? shownLit().checklist : [];
  const { pct, summary } = checklistProgress(list);
  el('chk-bar').style.width = `${pct}%`;
  el('chk-pct').textContent = `${pct}%`;
  el('chk-sub').textContent = summary;
  drawPhaseSelector(list);
  fill(el('chk-phases'), checklistGroups(list).map((group) => h('div', { class: 'chk-phase' },
    h('div', { class: 'chk-phase-h' }, group.heading),
    group.items.map(({ item, index }) => taskRow(list, item, index)))));
}


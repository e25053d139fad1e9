// Row buttons of the four record lists and the pinning of disputes. Buttons
// carry data-act ("edit-soc", "del-ctr", "pin-lit", ...) and data-i (position
// in the collection); one capturing handler per list body runs them.
import { DB, keyAt, pinsRead, removeRecord, togglePinned } from '../records/index.js';
import { drawPage, runDrawer } from './drawers.js';
import { runRecordOp } from './record-ops.js';
import { fmPopClose } from './popover.js';
import { toast } from './toast.js';
import { icon } from './icons.js';
import { pageOfKind } from './pages.js';

const drawList = (kind) => drawPage(pageOfKind(kind).key);

/**
 * Removes the record once confirmed. The list is redrawn at once, since the row
 * positions of its buttons shift; a save the store refuses (its failure already
 * shown) puts the record back before the one that followed it, wherever that is now.
 */
async function deleteRecord(kind, i) {
  const key = keyAt(kind, i);
  if (!window.confirm('Supprimer ?')) return;
  const saving = removeRecord(kind, key);
  drawList(kind);
  if (await saving) return;
  drawList(kind);
}

const VERBS = {
  edit: (kind, i) => runRecordOp(kind, 'edit', i),
  del: deleteRecord,
  pin: (kind, i, btn) => {
    const ref = btn.closest('[data-ref]')?.dataset.ref;
    if (!ref) return;
    togglePin(ref, btn);
    runDrawer('renderLit');
  },
};

function runAction(btn) {
  const [verb, kind] = btn.dataset.act.split('-');
  const i = Number(btn.dataset.i);
  const action = VERBS[verb];
  if (!action || !pageOfKind(kind) || !Number.isInteger(i) || !DB[kind]?.[i]) return;
  action(kind, i, btn);
}

/**
 * Installs the row-button handler of a list body, once however often the list
 * is redrawn. It listens in the capture phase so that a button click never
 * reaches the row (whose click opens the row popover).
 */
export function attachTableActions(tbodyId) {
  const body = document.getElementById(tbodyId);
  if (!body || body.dataset.actionsWired) return;
  body.dataset.actionsWired = '1';
  body.addEventListener('click', (e) => {
    const btn = e.target instanceof Element ? e.target.closest('[data-act]') : null;
    if (!btn || !body.contains(btn)) return;
    e.stopPropagation();
    e.preventDefault();
    runAction(btn);
  }, true);
}

/** Toggles a dispute's pin from its row button; returns whether it is pinned now. */
export function togglePin(ref, button) {
  const pinned = togglePinned(ref);
  if (button) {
    button.classList.toggle('pinned', pinned);
    button.title = pinned ? 'Desepingler' : 'Epingler';
  }
  return pinned;
}

/**
 * The "Épingler"/"Désépingler" action of a dispute row's popover. A pin write the
 * store refused changes nothing and announces nothing (the failure is shown).
 */
export function pinFromPopover(ref) {
  const wasPinned = pinsRead().includes(ref);
  const pinned = togglePinned(ref);
  fmPopClose();
  if (pinned === wasPinned) return pinned;
  const rowButton = document.querySelector(`#list-lit [data-ref="${CSS.escape(ref)}"] [data-act="pin-lit"]`);
  if (rowButton) {
    rowButton.classList.toggle('pinned', pinned);
    rowButton.title = pinned ? 'Désépingler' : 'Épingler';
  }
  toast(pinned ? 'Litige épinglé' : 'Litige désépinglé', 'ok', icon('pin', 16));
  runDrawer('renderLit');
  return pinned;
}

function actionButton(act, cls, title, iconName) {
  const btn = document.createElement('button');
  btn.type = 'button';
  btn.className = `btn btn-sm btn-icon ${cls}`;
  btn.title = title;
  btn.setAttribute('aria-label', title);
  btn.dataset.act = act;
  btn.append(icon(iconName, 14));
  return btn;
}

function actionGroup(kind, pinned) {
  const group = document.createElement('div');
  group.className = 'row-acts';
  if (pinned !== undefined) group.append(actionButton(`pin-${kind}`, `btn-pin${pinned ? ' pinned' : ''}`, pinned ? 'Desepingler' : 'Epingler', 'pin'));
  group.append(actionButton(`edit-${kind}`, 'btn-e', 'Modifier', 'edit'), actionButton(`del-${kind}`, 'btn-d', 'Supprimer', 'trash'));
  return group;
}

// Every row of a list carries the same buttons: each group is built once and copied.
const groups = new Map();

/**
 * The action buttons of a list row: edit and delete, and for disputes the pin
 * (`pinned` true or false; leave it undefined for the other kinds). The row of
 * a dispute carries its `ref` in data-ref for the pin.
 */
export function rowActionButtons(kind, i, pinned) {
  const key = `${kind}/${pinned}`;
  if (!groups.has(key)) groups.set(key, actionGroup(kind, pinned));
  const group = groups.get(key).cloneNode(true);
  for (const btn of group.children) btn.dataset.i = String(i);
  return group;
}

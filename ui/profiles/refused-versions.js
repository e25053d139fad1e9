// The versions the shared server refused, above the page on display until the user
// reapplies or abandons each: the server's message, "Ouvrir" to read the user's version
// beside the current record, "Réappliquer" and "Abandonner".
import { h, fill, toast } from '../frame/kit.js';
import { fmtDate, fmtEur } from '../frame/format.js';
import { yesNoText } from '../records/text.js';
import { drawPage } from '../frame/drawers.js';
import { currentPageKey } from '../frame/router.js';
import { _pfActive } from '../records/env.js';
import { recordOf } from '../records/index.js';
import { dropVersion, keptVersions, reapplyVersion, versionLines, versionTitle } from '../records/shared-versions.js';

export const ASK_ABANDON = 'Abandonner votre version de ce dossier ? La version actuelle du serveur sera conservée.';
const REAPPLIED = 'Votre version est enregistrée à nouveau';

const currentOf = (version) => (version.kind ? recordOf(version.kind, version.key.replace(/^r:/, '')) : null);

// Values written as the detail view writes them.
const FORMS = { date: fmtDate, money: fmtEur, yesNo: yesNoText };

function linesBlock(heading, record, kind) {
  const lines = versionLines(record, kind, FORMS);
  return h('div', { class: 'refused-side' },
    h('div', { class: 'refused-side-title' }, heading),
    lines.length
      ? h('dl', {}, lines.flatMap(([name, text]) => [h('dt', {}, name), h('dd', {}, text)]))
      : h('p', { class: 'refused-none' }, 'Dossier supprimé'));
}

async function reapply(version, button) {
  button.disabled = true;
  const stored = await reapplyVersion(version);
  button.disabled = false;
  if (!stored) return; // the storage layer has said why
  dropVersion(_pfActive, version.key);
  showRefusedVersions();
  drawPage(currentPageKey());
  toast(REAPPLIED, 'ok');
}

function abandon(version) {
  if (!window.confirm(ASK_ABANDON)) return;
  dropVersion(_pfActive, version.key);
  showRefusedVersions();
}

function versionRow(version) {
  const details = h('div', { class: 'refused-details', hidden: true });
  const open = h('button', { type: 'button', class: 'btn btn-o btn-sm refused-open' }, 'Ouvrir');
  // the current record as it is when opened: the server's version may come after the refusal
  open.addEventListener('click', () => {
    details.hidden = !details.hidden;
    open.textContent = details.hidden ? 'Ouvrir' : 'Fermer';
    if (!details.hidden) fill(details, linesBlock('Votre version', version.mine, version.kind), linesBlock('Version actuelle', currentOf(version), version.kind));
  });
  const again = h('button', { type: 'button', class: 'btn btn-g btn-sm refused-reapply' }, 'Réappliquer');
  again.addEventListener('click', () => reapply(version, again));
  const drop = h('button', { type: 'button', class: 'btn btn-o btn-sm refused-abandon' }, 'Abandonner');
  drop.addEventListener('click', () => abandon(version));
  return h('div', { class: 'refused-row', dataset: { key: version.key } },
    h('div', { class: 'refused-head' },
      h('div', { class: 'refused-text' },
        h('strong', {}, versionTitle(version.mine ?? currentOf(version))),
        h('span', { class: 'refused-message' }, version.message)),
      h('span', { class: 'store-notice-actions' }, open, again, drop)),
    details);
}

/** Shows the active profile's kept versions above the pages (none: the notice goes). */
export function showRefusedVersions() {
  const main = document.getElementById('main');
  const versions = _pfActive ? keptVersions(_pfActive) : [];
  let notice = document.getElementById('shared-refused');
  if (!versions.length || !main) {
    notice?.remove();
    return;
  }
  if (!notice) {
    notice = h('div', { id: 'shared-refused', class: 'read-only-notice shared-refused', role: 'alert' });
    main.prepend(notice);
  }
  fill(notice,
    h('div', { class: 'refused-intro' }, versions.length > 1
      ? `${versions.length} de vos modifications ont été refusées par le serveur partagé`
      : 'Une de vos modifications a été refusée par le serveur partagé'),
    versions.map(versionRow));
}

// "Sauvegardes automatiques": the host's daily snapshots of the active profile, each
// restorable after a confirmation (the host first keeps the state it replaces), after
// which the profile is loaded again. In a browser the card says where they are kept.
import { fill, h, icon, toast } from '../frame/kit.js';
import { _pfActive, flushSaves } from '../records/index.js';
import { snapshotStore } from '../records/storage.js';
import { pfActivate } from '../records/profiles.js';
import {
  SNAPSHOT_TEXTS as T, restoreFailedText, restoreQuestion, restoredText, snapshotDateText, snapshotKindLabel, snapshotSizeText,
} from './snapshot-rules.js';
import { dataCard } from './data-cards.js';
import { redrawRecordPages } from './replace-data.js';

const LIST_ID = 'dx-snapshots';

async function restore(snapshot) {
  const pid = _pfActive;
  const store = snapshotStore();
  if (!pid || !store || !window.confirm(restoreQuestion(snapshot))) return;
  try {
    await flushSaves();
    await store.restore(pid, snapshot.id);
  } catch (err) {
    console.error('[LX] restauration', err);
    toast(restoreFailedText(String(err?.message ?? err)), 'err');
    return;
  }
  await pfActivate(pid);
  redrawRecordPages();
  toast(restoredText(snapshot), 'ok');
  refreshSnapshots();
}

function snapshotRow(snapshot) {
  const date = snapshotDateText(snapshot.date);
  return h('li', { class: 'dx-snap', dataset: { id: String(snapshot.id ?? '') } },
    h('span', { class: 'dx-snap-ic' }, icon('database', 15)),
    h('div', { class: 'dx-snap-main' },
      h('div', { class: 'dx-snap-date' }, date),
      h('div', { class: 'dx-snap-meta' },
        h('span', {}, snapshotKindLabel(snapshot.kind)),
        h('span', {}, snapshotSizeText(snapshot.size_bytes)))),
    h('button', { type: 'button', class: 'btn btn-sm btn-o dx-snap-restore', title: `${T.restore} : ${date}`, onclick: () => restore(snapshot) }, T.restore));
}

/** Lists the active profile's snapshots again (called each time the page is shown). */
export async function refreshSnapshots() {
  const list = document.getElementById(LIST_ID);
  const store = snapshotStore();
  if (!list || !store || !_pfActive) return;
  let snapshots;
  try {
    snapshots = await store.list(_pfActive);
  } catch (err) {
    console.error('[LX] sauvegardes automatiques', err);
    fill(list, h('li', { class: 'dx-snap-empty' }, T.loadFailed));
    return;
  }
  fill(list, Array.isArray(snapshots) && snapshots.length
    ? snapshots.map(snapshotRow)
    : h('li', { class: 'dx-snap-empty' }, T.none));
}

export function snapshotsCard() {
  if (!snapshotStore()) return dataCard(T.title, T.browserOnly);
  return dataCard(T.title, T.text, h('ul', { id: LIST_ID, class: 'dx-snaps' }));
}

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { reminderPasses } from './reminder-passes.js';
import { dueReminders } from './reminders.js';

// Tuesday 10 March 2026, 9:00: past the reminders' time of day.
const NOW = new Date(2026, 2, 10, 9, 0);
const at = (d) => new Date(Date.UTC(2026, 2, 10 + d)).toISOString().slice(0, 10);
// 250 contracts, far off but for those named by `due` (position → days away): three steps of records.
const records = (due = {}, name = 'CTR') => ({
  ctr: Array.from({ length: 250 }, (_, i) => ({ ref: `${name}-${i}`, titre: `Contrat ${i}`, fin: at(i in due ? due[i] : 400) })),
  lit: [],
});
const keys = (due) => due?.map((r) => `${r.key}#${r.item.index}`) ?? due;

// Idle moments the test hands out one at a time, each with no time to spare: one step each.
function idleMoments() {
  const waiting = [];
  globalThis.requestIdleCallback = (fn) => waiting.push(fn);
  return {
    next: () => waiting.shift()?.({ timeRemaining: () => 0 }),
    // hands out moments until `promise` settles; answers its value and how many it took
    async drain(promise) {
      let settled = false;
      let count = 0;
      promise.then(() => { settled = true; });
      while (!settled && waiting.length) {
        this.next();
        count += 1;
        await null;
      }
      return { value: await promise, count };
    },
    stop: () => delete globalThis.requestIdleCallback,
  };
}

function open(db, profileId = 'p1') {
  const state = { db, profileId };
  return { state, passes: reminderPasses({ records: () => state.db, profile: () => state.profileId }) };
}

test('a pass gives, over several idle moments, the reminders a computation at once gives', async () => {
  const idle = idleMoments();
  try {
    const db = records({ 3: 0, 120: 1, 249: 7 });
    const { passes } = open(db);
    const { value, count } = await idle.drain(passes.due('p1', {}, NOW));
    assert.deepEqual(keys(value), keys(dueReminders(db, {}, new Set(), NOW)));
    assert.deepEqual(keys(value), ['CTR-3:fin:2026-03-10@0#3', 'CTR-120:fin:2026-03-11@1#120', 'CTR-249:fin:2026-03-17@7#249']);
    assert.ok(count > 1, 'one moment held the whole computation');
  } finally {
    idle.stop();
  }
});

test('records changed or replaced during a pass: it begins anew on the records as they are, nothing stale or twice', async () => {
  const CHANGES = [
    // what changes, how, whether a save tells the passes (a set of records replaced needs not)
    ['a due contract already read is removed, the others move up', (state) => state.db.ctr.splice(3, 1), true],
    ['a due contract is added after those read', (state) => state.db.ctr.push({ ref: 'CTR-NEW', fin: at(0) }), true],
    ['a read contract now ends tomorrow', (state) => { state.db.ctr[10].fin = at(1); }, true],
    ['another set of records (an import)', (state) => { state.db = records({ 5: 0 }, 'IMP'); }, false],
  ];
  for (const [name, change, told] of CHANGES) {
    const idle = idleMoments();
    try {
      const { state, passes } = open(records({ 3: 0, 120: 1 }));
      const pass = passes.due('p1', {}, NOW);
      idle.next();
      idle.next(); // the first records read
      change(state);
      if (told) passes.recordsChanged();
      const { value } = await idle.drain(pass);
      assert.deepEqual(keys(value), keys(dueReminders(state.db, {}, new Set(), NOW)), name);
    } finally {
      idle.stop();
    }
  }
});

test('another profile opened, or a newer pass begun, during a pass: the pass gives nothing', async () => {
  const idle = idleMoments();
  try {
    const { state, passes } = open(records({ 3: 0 }));
    const first = passes.due('p1', {}, NOW);
    idle.next();
    Object.assign(state, { profileId: 'p2', db: records({ 200: 0 }, 'AUTRE') });
    const second = passes.due('p2', {}, NOW);
    idle.next();
    // a later check of the same profile begins before the opening's pass ends
    const third = passes.due('p2', {}, NOW);
    const results = await Promise.all([first, second, third].map((pass) => idle.drain(pass).then((r) => keys(r.value))));
    assert.deepEqual(results, [null, null, ['AUTRE-200:fin:2026-03-10@0#200']]);
  } finally {
    idle.stop();
  }
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { quietMoment } from './quiet-moment.js';

// A clock that only moves when the gate sleeps; `during(t)` runs at time t of a sleep.
function fakeTime(during = () => {}) {
  let time = 0;
  const sleeps = [];
  return {
    now: () => time,
    sleep: async (ms) => {
      sleeps.push(ms);
      const end = time + ms;
      while (time < end) {
        time += 1;
        during(time);
      }
    },
    sleeps,
  };
}

test('the index waits until saves have stopped for the whole quiet time', async () => {
  const cases = [
    { name: 'no save yet', saves: [], at: 0, sleeps: [] },
    { name: 'a save long ago', saves: [0], at: 5000, sleeps: [] },
    { name: 'a save just before', saves: [900], at: 1000, sleeps: [1400] },
    { name: 'saves noted while it waits', saves: [0], at: 0, during: [300, 1200], sleeps: [1500, 1200] },
  ];
  for (const c of cases) {
    const clock = fakeTime((t) => { if (c.during?.includes(t)) gate.noteActivity(); });
    const gate = quietMoment(1500, clock);
    let start = 0;
    for (const at of c.saves) {
      await clock.sleep(at - start);
      start = at;
      gate.noteActivity();
    }
    await clock.sleep(c.at - start);
    clock.sleeps.length = 0;
    await gate.whenQuiet();
    assert.deepEqual(clock.sleeps, c.sleeps, c.name);
    const lastSave = Math.max(-Infinity, ...c.saves, ...(c.during ?? []));
    assert.ok(clock.now() - lastSave >= 1500, `${c.name}: quiet for ${clock.now() - lastSave} ms`);
  }
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { holdWarmingWhile, runToEnd, stepWhenIdle, warmWhenIdle } from './idle-warming.js';

// Node, like WebKit, has no requestIdleCallback: the preparation must still come in slices
// that end, or one task would hold the page until everything is prepared.
test('without requestIdleCallback each slice is told to stop, and the work goes on in later tasks', async () => {
  assert.equal(globalThis.requestIdleCallback, undefined);
  const slices = [];
  await new Promise((resolve) => {
    warmWhenIdle((shouldStop) => {
      const start = performance.now();
      let stopped = false;
      // a safety bound, far above a slice, so a slice that is never told to stop fails instead of hanging
      while (performance.now() - start < 1000) {
        if (shouldStop()) {
          stopped = true;
          break;
        }
      }
      slices.push(stopped);
      if (slices.length < 3) return false;
      resolve();
      return true;
    });
  });
  assert.deepEqual(slices, [true, true, true]);
});

test('the preparation stops once it is no longer wanted', async () => {
  let calls = 0;
  let wanted = true;
  warmWhenIdle(() => {
    calls += 1;
    wanted = false;
    return false;
  }, () => wanted);
  await new Promise((resolve) => setTimeout(resolve, 50));
  assert.equal(calls, 1);
});

test('the preparation waits while it is held, then goes on', async () => {
  let busy = true;
  holdWarmingWhile(() => busy);
  let calls = 0;
  try {
    const done = new Promise((resolve) => warmWhenIdle(() => {
      calls += 1;
      resolve();
      return true;
    }));
    await new Promise((resolve) => setTimeout(resolve, 30));
    assert.equal(calls, 0);
    busy = false;
    await done;
    assert.equal(calls, 1);
  } finally {
    holdWarmingWhile(() => false);
  }
});

test('stepped work: the same answer in slices as at once, and a step that fails is told to the caller', async () => {
  function* count(to, failAt = -1) {
    let n = 0;
    for (let i = 0; i < to; i += 1) {
      if (i === failAt) throw new Error('échec');
      const start = performance.now();
      while (performance.now() - start < 1); // a step of real work: several slices in all
      n += i;
      yield;
    }
    return n;
  }
  assert.equal(await stepWhenIdle(() => count(40)), runToEnd(count(40)));
  await assert.rejects(stepWhenIdle(() => count(40, 30)), /échec/);
});

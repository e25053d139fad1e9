import { test } from 'node:test';
import assert from 'node:assert/strict';
import { popoverPosition } from './placement.js';

const view = { width: 1400, height: 900 };
const box = { width: 300, height: 200 };
const row = (left, top) => ({ left, top, bottom: top + 40 });

test('popover placement keeps the box inside the window margins', () => {
  const table = [
    ['below the anchor when it fits', row(100, 100), box, view, { left: 100, top: 148 }],
    ['above a row near the bottom', row(100, 800), box, view, { left: 100, top: 592 }],
    ['pushed left near the right edge', row(1300, 100), box, view, { left: 1088, top: 148 }],
    ['never left of the margin', row(2, 100), box, view, { left: 12, top: 148 }],
    ['exactly touching the bottom margin still below', row(100, 640), box, view, { left: 100, top: 688 }],
    ['centred when neither side fits', row(100, 150), box, { width: 1400, height: 400 }, { left: 100, top: 100 }],
    ['centred box taller than the window stays 12 px from the top', row(100, 150), { width: 300, height: 500 }, { width: 1400, height: 400 }, { left: 100, top: 12 }],
    ['unmeasured box counts as 320 × 260', row(1300, 100), { width: 0, height: 0 }, view, { left: 1068, top: 148 }],
  ];
  for (const [name, anchor, b, v, expected] of table) assert.deepEqual(popoverPosition(anchor, b, v), expected, name);
});

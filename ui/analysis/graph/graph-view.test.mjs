import { test } from 'node:test';
import assert from 'node:assert/strict';
import { toGraph, wheelZoom, zoomLabel } from './graph-view.js';

test('a wheel step zooms by a tenth around the pointer, between 20 % and 500 %', () => {
  let view = { zoom: 1, panX: 0, panY: 0 };
  const p = { x: 300, y: 200 };
  const before = toGraph(view, p);
  view = wheelZoom(view, -100, p);
  assert.equal(zoomLabel(view), '110%');
  const after = toGraph(view, p);
  assert.ok(Math.abs(after.x - before.x) < 1e-9 && Math.abs(after.y - before.y) < 1e-9);
  for (let i = 0; i < 20; i++) view = wheelZoom(view, 100, p);
  assert.equal(view.zoom, 0.2);
  for (let i = 0; i < 60; i++) view = wheelZoom(view, -1, p);
  assert.equal(view.zoom, 5);
});

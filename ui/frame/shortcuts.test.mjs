import { test } from 'node:test';
import assert from 'node:assert/strict';
import { routeKey } from './shortcuts.js';

const key = (k, mods = {}) => ({ key: k, ctrlKey: false, metaKey: false, altKey: false, ...mods });

test('each key and modifier goes where the shortcut table says', () => {
  const cases = [
    [key('k', { ctrlKey: true }), {}, { act: 'palette' }],
    [key('K', { metaKey: true }), {}, { act: 'palette' }],
    [key('k'), {}, { act: 'page', page: 'kanban' }],
    [key('Escape'), {}, { act: 'escape' }],
    [key('f'), {}, { act: 'search' }],
    [key('F', { ctrlKey: true }), {}, { act: 'search' }],
    [key('1'), {}, { act: 'page', page: 'dashboard' }],
    [key('6', { altKey: true }), {}, { act: 'page', page: 'recherche' }],
    [key('9'), {}, { act: 'page', page: 'kanban' }],
    [key('0'), {}, null],
    [key('D', { ctrlKey: true }), {}, { act: 'page', page: 'dashboard' }],
    [key('c'), {}, { act: 'page', page: 'contrats' }],
    [key('c', { ctrlKey: true }), {}, null], // copy stays copy
    [key('a', { metaKey: true }), {}, null], // select all stays select all
    [key('s', { altKey: true }), {}, null],
    [key('A'), {}, { act: 'page', page: 'calendrier' }],
    [key('S'), {}, { act: 'page', page: 'stats' }],
    [key('l'), { page: 'litiges' }, { act: 'new', kind: 'lit', page: 'litiges' }],
    [key('n'), { page: 'litiges' }, { act: 'new', kind: 'lit' }],
    [key('N'), { page: 'societes' }, { act: 'new', kind: 'soc' }],
    [key('n'), { page: 'dashboard' }, { act: 'new', kind: 'ctr', page: 'contrats' }],
    [key('n'), { page: 'contrats' }, { act: 'new', kind: 'ctr', page: 'contrats' }],
    [key('?'), {}, { act: 'help' }],
    [key('x'), {}, null],
    [key('ArrowDown'), {}, null],
  ];
  for (const [event, where, expected] of cases) assert.deepEqual(routeKey(event, where), expected, JSON.stringify(event));
});

test('while typing in a field only the palette key and Escape act; behind the PIN pad nothing does', () => {
  for (const k of ['f', 'n', '1', 'd', '?', 'l']) assert.equal(routeKey(key(k), { typing: true }), null, k);
  assert.deepEqual(routeKey(key('k', { ctrlKey: true }), { typing: true }), { act: 'palette' });
  assert.deepEqual(routeKey(key('Escape'), { typing: true }), { act: 'escape' });
  for (const k of ['1', 'k', 'Escape']) assert.equal(routeKey(key(k, { ctrlKey: k === 'k' }), { locked: true }), null);
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { eventPasses, isFiltering, NO_FILTER } from './timeline-filters.js';

const NOW = new Date(2026, 2, 10, 23, 30);
const EVENTS = {
  past: { date: '2026-03-03', type: 'Audience', desc: 'Mise en état', docs: [{ nom: 'Conclusions récapitulatives', url: '' }] },
  edge: { date: '2026-02-08', type: 'Jugement', desc: 'Jugement au fond', doc: 'RG 24/0099' },
  ahead: { date: '2026-06-08', type: 'Audience', desc: 'Plaidoiries', pj: 'Bordereau n°3' },
  undated: { date: '', type: 'Appel', desc: 'Declaration d appel' },
};
const passing = (filters) => Object.keys(EVENTS).filter((k) => eventPasses(EVENTS[k], filters, NOW));

test('text, type and window select events', () => {
  for (const [filters, expected] of [
    [NO_FILTER, ['past', 'edge', 'ahead', 'undated']],
    [{ text: 'AUDIENCE' }, ['past', 'ahead']],
    [{ text: '  conclusions ' }, ['past']], // a document link's name
    [{ text: 'rg 24/' }, ['edge']], // the document reference
    [{ text: 'bordereau' }, ['ahead']], // the imported attachment note
    [{ text: '08/02/2026' }, ['edge']], // the date as shown
    [{ text: '2026-06' }, ['ahead']], // the date as stored
    [{ type: 'Audience' }, ['past', 'ahead']],
    [{ type: 'Audience', text: 'plaid' }, ['ahead']],
    [{ windowDays: 7 }, ['past']],
    [{ windowDays: 30 }, ['past', 'edge']], // 30 days ago, both ends included
    [{ windowDays: 90 }, ['past', 'edge', 'ahead']], // never the undated one
  ]) assert.deepEqual(passing(filters), expected, JSON.stringify(filters));
});

test('isFiltering: only a real text, a type or a window counts', () => {
  assert.equal(isFiltering({ text: '   ', type: '', windowDays: 0 }), false);
  assert.equal(isFiltering({ text: 'x', type: '', windowDays: 0 }), true);
  assert.equal(isFiltering({ text: '', type: 'Appel', windowDays: 0 }), true);
  assert.equal(isFiltering({ text: '', type: '', windowDays: 7 }), true);
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { KPI_DEFS, moveKpi, readKpiSettings, saveKpiSettings, shownKpis } from './dashboard-indicators.js';
import { MemoryStore, memoryStoreWith } from '../records/fakes.mjs';

const ALL = ['ca', 'la', 'e30', 'rt', 'soc', 'crit', 'cons', 'hon'];

test('catalogue in its default order', () => {
  assert.deepEqual(KPI_DEFS.map((k) => k.id), ALL);
  assert.deepEqual(KPI_DEFS.map((k) => k.label), ['Contrats actifs', 'Litiges ouverts', 'Échéances 30j', 'Risque total (€)', 'Sociétés', 'Litiges critiques', 'Consultations', 'Honoraires (€)']);
});

test('stored settings: defaults, unreadable values, unknown ids', () => {
  const cases = [
    [{}, ['ca', 'la', 'e30', 'rt'], ALL],
    [{ 'lx-kpi-vis': 'pas du json', 'lx-kpi-ord': '{"a":1}' }, ['ca', 'la', 'e30', 'rt'], ALL],
    [{ 'lx-kpi-vis': '[]', 'lx-kpi-ord': '["hon","zz","soc","hon"]' }, [], ['hon', 'soc', 'ca', 'la', 'e30', 'rt', 'crit', 'cons']],
    [{ 'lx-kpi-vis': '["crit","x",3,"ca"]' }, ['crit', 'ca'], ALL],
  ];
  for (const [entries, visible, order] of cases) assert.deepEqual(readKpiSettings(memoryStoreWith(entries)), { visible, order }, JSON.stringify(entries));
  const denied = new MemoryStore();
  denied.denied = true;
  assert.deepEqual(readKpiSettings(denied), { visible: ['ca', 'la', 'e30', 'rt'], order: ALL });
});

test('saving writes both keys as JSON arrays and reads back; a refused write says so', () => {
  const store = memoryStoreWith();
  assert.equal(saveKpiSettings({ visible: ['soc', 'ca', 'nope'], order: ['soc', ...ALL] }, store), true);
  assert.equal(store.map.get('lx-kpi-vis'), '["soc","ca"]');
  assert.deepEqual(readKpiSettings(store), { visible: ['soc', 'ca'], order: ['soc', 'ca', 'la', 'e30', 'rt', 'crit', 'cons', 'hon'] });
  assert.deepEqual(shownKpis(readKpiSettings(store)), ['soc', 'ca']);
  const refusing = new MemoryStore(0);
  const errors = console.error;
  console.error = () => {};
  try {
    assert.equal(saveKpiSettings({ visible: [], order: [] }, refusing), false);
  } finally {
    console.error = errors;
  }
});

test('drag and drop order: forward lands after the target, backward before it, onto itself nothing', () => {
  assert.deepEqual(moveKpi(['a', 'b', 'c', 'd'], 'a', 'c'), ['b', 'c', 'a', 'd']);
  assert.deepEqual(moveKpi(['a', 'b', 'c', 'd'], 'd', 'b'), ['a', 'd', 'b', 'c']);
  assert.deepEqual(moveKpi(['a', 'b', 'c'], 'b', 'b'), ['a', 'b', 'c']);
});

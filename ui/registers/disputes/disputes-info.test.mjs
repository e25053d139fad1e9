import { test } from 'node:test';
import assert from 'node:assert/strict';
import { litPopRows } from './disputes-info.js';

const row = (rows, label) => rows.find(([l]) => l === label).slice(1);

test('the popover shows dashes for what is missing and no risk colour at 50 000 €', () => {
  const rows = litPopRows({ obj: 'Litige', adv: 'ACME', niv: 'Faible', risque: '50000' }, false);
  assert.deepEqual(rows.map(([l]) => l), ['Objet', 'Adversaire', 'Juridiction', 'Niveau de risque', 'Risque €',
    'Contrat lié', 'Audience', 'Notes', 'Épinglé']);
  assert.deepEqual(row(rows, 'Juridiction'), ['—']);
  assert.deepEqual(row(rows, 'Risque €'), ['50\u202f000 €', undefined]);
  assert.deepEqual(row(rows, 'Contrat lié'), ['—']);
  assert.deepEqual(row(rows, 'Audience'), ['—']);
  assert.deepEqual(row(rows, 'Notes'), ['—']);
  assert.deepEqual(row(rows, 'Épinglé'), ['—', undefined]);
});

test('level tones go by state, amounts above 50 000 € are red, long notes are cut at 40 characters', () => {
  const table = [['Critique', 'c-red'], ['Élevé', 'c-warn'], ['Eleve', 'c-warn'], ['Moyen', 'c-blue'], ['Faible', 'c-blue'], ['', 'c-blue']];
  for (const [niv, tone] of table) assert.equal(row(litPopRows({ niv }, false), 'Niveau de risque')[1], tone, niv);
  const rows = litPopRows({ risque: '50000.01', notes: 'x'.repeat(41), aud: '2026-04-02', ctr: 'CTR-0003' }, true, 'Oui');
  assert.deepEqual(row(rows, 'Risque €'), ['50\u202f000,01 €', 'c-red']);
  assert.deepEqual(row(rows, 'Notes'), [`${'x'.repeat(40)}…`]);
  assert.deepEqual(row(rows, 'Audience'), ['02/04/2026']);
  assert.deepEqual(row(rows, 'Contrat lié'), ['CTR-0003']);
  assert.deepEqual(row(rows, 'Épinglé'), ['Oui', 'c-gold']);
  assert.deepEqual(row(litPopRows({ risque: 'inconnu' }, false), 'Risque €'), ['0 €', undefined]);
  assert.equal(row(litPopRows({ notes: 'x'.repeat(40) }, false), 'Notes')[0], 'x'.repeat(40));
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ctrPopRows } from './contracts-info.js';

const NOW = new Date(2026, 2, 10, 23, 30);
const row = (rows, label) => rows.find(([l]) => l === label);

test('deadline rows: tone by day count, none without end date', () => {
  const cases = [
    // fin, Échéance [value, tone], Jours restants [value, tone]
    ['', ['Sans fin', undefined], ['—', undefined]],
    ['2026-03-09', ['09/03/2026', 'c-warn'], ['-1 j', 'c-red']],
    ['2026-03-10', ['10/03/2026', 'c-warn'], ['0 j', 'c-red']],
    ['2026-03-17', ['17/03/2026', 'c-warn'], ['7 j', 'c-red']],
    ['2026-03-18', ['18/03/2026', 'c-warn'], ['8 j', 'c-warn']],
    ['2026-04-09', ['09/04/2026', 'c-warn'], ['30 j', 'c-warn']],
    ['2026-04-10', ['10/04/2026', undefined], ['31 j', undefined]],
    ['31/12/2026', ['31/12/2026', undefined], ['—', undefined]],
  ];
  for (const [fin, due, left] of cases) {
    const rows = ctrPopRows({ ref: 'CTR-0001', titre: 'T', fin }, { lit: [] }, NOW);
    assert.deepEqual(row(rows, 'Échéance').slice(1), due, fin);
    assert.deepEqual(row(rows, 'Jours restants').slice(1), left, fin);
  }
});

test('other rows: dashes, value, status tone, tags, linked disputes, notes preview', () => {
  const db = { lit: [{ ctr: 'CTR-0002' }, { ctr: 'CTR-0001' }, { ctr: 'CTR-0001' }] };
  const full = ctrPopRows({ ref: 'CTR-0001', titre: 'Bail', type: 'Bail commercial', partie: 'Kerys', val: '8500.5',
    stat: 'En cours', tags: ['a', 'b'], notes: 'x'.repeat(41) }, db, NOW);
  assert.deepEqual(full.map(([l]) => l), ['Titre', 'Type', 'Partenaire', 'Valeur', 'Échéance', 'Jours restants', 'Statut', 'Tags', 'Litiges liés', 'Notes']);
  assert.deepEqual(row(full, 'Valeur'), ['Valeur', '8\u202f500,5 €', 'c-gold']);
  assert.deepEqual(row(full, 'Statut'), ['Statut', 'En cours', 'c-blue']);
  assert.deepEqual(row(full, 'Tags'), ['Tags', 2]);
  assert.deepEqual(row(full, 'Litiges liés'), ['Litiges liés', 2, 'c-red']);
  assert.deepEqual(row(full, 'Notes'), ['Notes', `${'x'.repeat(40)}…`]);

  const bare = ctrPopRows({ ref: 'CTR-0009', titre: 'NDA', stat: 'Expire', notes: 'y'.repeat(40) }, db, NOW);
  assert.deepEqual(bare.filter(([l]) => ['Type', 'Partenaire', 'Valeur'].includes(l)).map(([, v, t]) => [v, t]), [['—', undefined], ['—', undefined], ['—', undefined]]);
  assert.deepEqual(row(bare, 'Statut'), ['Statut', 'Expire', 'c-green']);
  assert.deepEqual(row(bare, 'Tags'), ['Tags', 0]);
  assert.deepEqual(row(bare, 'Litiges liés'), ['Litiges liés', 0, 'c-green']);
  assert.deepEqual(row(bare, 'Notes'), ['Notes', 'y'.repeat(40)]);
});

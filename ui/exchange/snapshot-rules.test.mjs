import test from 'node:test';
import assert from 'node:assert/strict';
import { restoreQuestion, snapshotDateText, snapshotKindLabel, snapshotSizeText } from './snapshot-rules.js';

test('snapshot texts: kinds, dates in local time, sizes, the restore question', () => {
  process.env.TZ = 'Europe/Paris';
  assert.deepEqual(['daily', 'weekly', 'avant-restauration'].map(snapshotKindLabel), ['Quotidienne', 'Hebdomadaire', 'Avant restauration']);
  const dates = [['2026-03-10', '10/03/2026'], ['2026-03-10T08:05:00Z', '10/03/2026 09:05'], ['2026-03-10_0805', '2026-03-10_0805'], [null, '']];
  for (const [given, shown] of dates) assert.equal(snapshotDateText(given), shown, String(given));
  assert.deepEqual([snapshotSizeText(2560), snapshotSizeText(undefined)], ['2.5 Ko', '']);
  assert.match(restoreQuestion({ date: '2026-03-10' }), /^Restaurer la sauvegarde du 10\/03\/2026 \? .*« Avant restauration »\.$/);
});

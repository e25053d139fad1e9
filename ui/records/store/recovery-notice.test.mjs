import { test } from 'node:test';
import assert from 'node:assert/strict';
import { recoveryNotice } from './recovery-notice.js';
import { classifyToast } from '../journal.js';

const PLACE = '« Données & Export »';

test('each repair the host reports is told in French, naming what was lost and where the copies are', () => {
  process.env.TZ = 'Europe/Paris';
  const describe = (key) => ({ 'r:old': 'SOC-0001' }[key] ?? null);
  const cases = [
    {
      recovery: { code: 'log_lines_skipped', keys: ['r:new', 'r:old'], refs: ['SOC-0002'], kept: ['records.log.illisible-20251215T120000Z'] },
      has: ['fiches « SOC-0002 », « SOC-0001 »', 'tous les autres ont été repris', PLACE, '« records.log.illisible-20251215T120000Z »'],
    },
    { recovery: { code: 'log_lines_skipped', keys: ['r:x', 'r:y'], refs: [] }, has: ['les changements de 2 fiches'] },
    { recovery: { code: 'log_lines_skipped', keys: [], refs: [] }, has: ['un changement a pu être perdu'] },
    {
      recovery: { code: 'rebuilt_from_snapshot', snapshot: '20251215T120000Z-daily', changesLost: false, kept: ['a', 'b'] },
      has: ['sauvegarde automatique du 15/12/2025 13:00', "Aucun changement enregistré n'a été perdu", 'sont conservés sous « a », « b »'],
    },
    { recovery: { code: 'rebuilt_from_snapshot', snapshot: '20251215T120000Z-weekly', changesLost: true }, has: ['ont pu être perdus', PLACE] },
    { recovery: { code: 'set_aside', kept: ['records.json.illisible-x'] }, has: ["aucune sauvegarde automatique n'a pu le remplacer", '« records.json.illisible-x »'] },
  ];
  for (const { recovery, has } of cases) {
    const text = recoveryNotice(recovery, describe);
    for (const part of has) assert.ok(text.includes(part), `${part}\n  in: ${text}`);
    assert.doesNotMatch(text, /Unreadable|undefined|null/);
    assert.equal(classifyToast(text), null, `journaled, so saved during the load: ${text}`);
  }
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  backupFileName, backupText, importDoneText, importSummary, importedState, isJsonFileName, prepareImport, refDigits, resetState,
} from './backup.js';

const prepared = (payload) => {
  const backup = prepareImport(payload);
  const { db, cnt } = importedState(backup);
  return { counts: [db.soc.length, db.ctr.length, db.lit.length, db.cons.length], cnt };
};

test('a chosen file becomes the records and counters an import installs', () => {
  const cases = [
    ['flat file with only two disputes', { lit: [{ ref: 'LTG-001' }, { ref: 'LTG-014' }] },
      { counts: [0, 0, 2, 0], cnt: { s: 1, c: 1, l: 15, k: 1 } }],
    ['flat file with an empty dispute list', { lit: [] }, { counts: [0, 0, 0, 0], cnt: { s: 1, c: 1, l: 100, k: 1 } }],
    ['flat references read with all their digits', { soc: [{ ref: 'S-9' }, { nom: 'sans ref' }], ctr: [{ ref: 'CTR-2023-12' }], lit: [{ ref: 'LIT-2024-007' }] },
      { counts: [2, 1, 1, 0], cnt: { s: 10, c: 202313, l: 2024008, k: 1 } }],
    ['backup without counters', { db: { soc: [{ ref: 'X' }], ctr: [], lit: [], cons: [] } },
      { counts: [1, 0, 0, 0], cnt: { s: 1, c: 1, l: 100, k: 1 } }],
    ['backup counters kept; missing or 0 members take their defaults', { db: {}, cnt: { s: 4, c: 0, k: 7 } },
      { counts: [0, 0, 0, 0], cnt: { s: 4, c: 1, l: 100, k: 7 } }],
    // a default counter would give LIT-0150 a second time
    ['a missing counter never repeats a reference the program made', { db: { lit: [{ ref: 'LIT-0150' }], soc: [{ ref: 'SOC-3' }] }, cnt: { s: '9' } },
      { counts: [1, 0, 1, 0], cnt: { s: 4, c: 1, l: 151, k: 1 } }],
    ['flat consultations continue after their highest reference', { lit: [], cons: [{ ref: 'CONS-0002' }, { ref: 'CONS-0001' }] },
      { counts: [0, 0, 0, 2], cnt: { s: 1, c: 1, l: 100, k: 3 } }],
    // 17 and 25 digits cannot be counted exactly: such references are passed over
    ['flat references too long to count are passed over', { lit: [{ ref: 'LIT-20240315143000123' }, { ref: 'LIT-2024000000000000000000001' }, { ref: 'LIT-0042' }] },
      { counts: [0, 0, 3, 0], cnt: { s: 1, c: 1, l: 43, k: 1 } }],
    ['a backup counter too large to count exactly takes the default', { db: { lit: [{ ref: 'LIT-0007' }] }, cnt: { s: 1, c: 1, l: 2.024e24, k: 1 } },
      { counts: [0, 0, 1, 0], cnt: { s: 1, c: 1, l: 100, k: 1 } }],
  ];
  for (const [name, payload, expected] of cases) assert.deepEqual(prepared(payload), expected, name);
});

test('a flat file of 200 000 records is read without exhausting the stack', () => {
  const lit = Array.from({ length: 200000 }, (_, i) => ({ ref: `LIT-${String(i + 1).padStart(4, '0')}` }));
  assert.deepEqual(prepared({ lit }).cnt, { s: 1, c: 1, l: 200001, k: 1 });
});

test('files that cannot be read as a backup are refused with the reason', () => {
  const cases = [
    [{ cnt: { s: 1 } }, 'Clé "db" manquante'],
    [[], 'Clé "db" manquante'],
    [null, 'Clé "db" manquante'],
    [{ db: [] }, 'Clé "db" : base de données attendue'],
    [{ db: { lit: 'tout' } }, 'Clé "db" : base de données attendue'],
    [{ soc: { nom: 'A' } }, 'Clé "soc" : liste attendue'],
  ];
  for (const [payload, message] of cases) assert.throws(() => prepareImport(payload), { message }, JSON.stringify(payload));
});

test('a backup keeps every member of its database, journal and quick notes included', () => {
  const db = {
    soc: [], ctr: [], lit: [{ ref: 'LIT-0001', extra: { a: 1 } }], cons: [],
    _notes: [{ text: 'Relancer', type: 'note' }], _journal: [{ type: 'create', title: 'Création' }], autre: 5,
  };
  const restored = importedState(prepareImport(JSON.parse(backupText(db, { s: 1, c: 1, l: 2, k: 1 }, 0))));
  assert.deepEqual(restored, { db, cnt: { s: 1, c: 1, l: 2, k: 1 } });
  // flat files keep their journal and notes under the names they came with
  assert.deepEqual(prepareImport({ soc: [], journal: [{ title: 'j' }], notes: [{ text: 'n' }] }).db,
    { soc: [], ctr: [], lit: [], cons: [], journal: [{ title: 'j' }], notes: [{ text: 'n' }] });
});

test('export text, file name and messages', () => {
  const now = Date.UTC(2025, 2, 14, 23, 26, 53, 589);
  const text = backupText({ soc: [] }, { s: 1 }, now);
  assert.equal(text, '{\n  "db": {\n    "soc": []\n  },\n  "cnt": {\n    "s": 1\n  },\n  "exported": "2025-03-14T23:26:53.589Z"\n}');
  assert.equal(backupFileName(now), 'lx-backup-2025-03-14.json');
  assert.deepEqual(['export.JSON', 'a.json', 'export.txt', 'json', undefined].map(isJsonFileName), [true, true, false, false, false]);
  assert.deepEqual([refDigits('LTG-012'), refDigits('LIT-2024-007'), refDigits(''), refDigits(undefined)], [12, 2024007, 0, 0]);

  const backup = prepareImport({ soc: [{}, {}], lit: [{ ref: 'L1' }] });
  assert.equal(importSummary(backup, 'export.json'),
    '📂 export.json — 2 société(s), 0 contrat(s), 1 litige(s). Les données actuelles seront remplacées.');
  assert.match(importSummary(backup, ''), /^📂 fichier — /);
  assert.equal(importDoneText(backup.db), '✓ Import réussi — 2 soc · 0 ctr · 1 lit');
  assert.deepEqual(resetState(), { db: { soc: [], ctr: [], lit: [], cons: [] }, cnt: { s: 1, c: 1, l: 1, k: 1 } });
});

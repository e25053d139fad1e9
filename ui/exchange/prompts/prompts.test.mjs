import test from 'node:test';
import assert from 'node:assert/strict';
import { ALL_IN_ONE_EXAMPLE, JSON_PROMPTS } from './json-prompts.js';
import { CSV_HEADERS, CSV_PROMPTS, EXCEL_PROMPTS } from './csv-prompts.js';
import { prepareImport, importedState } from '../backup.js';
import { parseCSV } from '../csv/reader.js';
import { csvKind, importRecords } from '../csv/import-rules.js';

const ALL_PROMPTS = [
  ...Object.entries(JSON_PROMPTS).map(([k, t]) => [`json ${k}`, t, k === 'all' ? 'Voici mon/mes fichier(s) :' : 'Voici mon fichier :']),
  ...Object.entries(CSV_PROMPTS).map(([k, t]) => [`csv ${k}`, t, 'Voici mon fichier :']),
  ...Object.entries(EXCEL_PROMPTS).map(([k, t]) => [`excel ${k}`, t, 'Voici mon fichier Excel :']),
];

test('ten prompts, each with the role sentence, ruled sections and its closing line', () => {
  assert.equal(ALL_PROMPTS.length, 10);
  for (const [name, text, closing] of ALL_PROMPTS) {
    assert.match(text, /^Tu es un expert en /, name);
    assert.ok(text.endsWith(`\n\n${closing}`), name);
    assert.match(text, /^════ [A-ZÀ-Ü'() ,0-9a-z_]+ ════$/m, name);
  }
});

test('the JSON prompts carry their sections', () => {
  const sections = {
    soc: ['FORMAT ATTENDU (un objet par société)', 'RÈGLES DE MAPPING', 'RÈGLES DE QUALITÉ', 'EXEMPLE DE SORTIE ATTENDUE'],
    ctr: ['TYPES CONTRACTUELS RECONNUS', 'RÈGLES DE MAPPING', 'RÈGLES DE QUALITÉ'],
    lit: ['JURIDICTIONS RECONNUES', 'STATUTS DU LITIGE', 'TYPES DE PRESCRIPTION (champ type_presc)', "FORMAT D'UN ÉVÉNEMENT PROCÉDURAL", 'EXEMPLE DE SORTIE'],
    all: ['STRUCTURE GLOBALE DU JSON', 'FORMAT SOCIÉTÉ', 'FORMAT CONTRAT', 'FORMAT LITIGE', 'FORMAT CONSULTATION', 'RÈGLES DE LIAISON ENTRE ENTITÉS', 'EXEMPLE DE STRUCTURE DE SORTIE'],
  };
  for (const [kind, titles] of Object.entries(sections)) {
    for (const title of titles) assert.ok(JSON_PROMPTS[kind].includes(`════ ${title} ════`), `${kind}: ${title}`);
  }
  assert.ok(JSON_PROMPTS.lit.includes('Cloture - désistement'));
  assert.ok(!JSON_PROMPTS.all.includes('Cloture - désistement'));
});

test('the all-in-one answer is a flat file the JSON import takes', () => {
  const json = JSON_PROMPTS.all.split('════ EXEMPLE DE STRUCTURE DE SORTIE ════\n')[1].split('\n\nVoici')[0];
  assert.deepEqual(JSON.parse(json), ALL_IN_ONE_EXAMPLE);
  const state = importedState(prepareImport(JSON.parse(json)));
  assert.deepEqual([state.db.soc.length, state.db.ctr.length, state.db.lit.length], [2, 1, 1]);
});

test('the CSV prompts demand the import header, and their examples import as that kind', () => {
  const kinds = { soc: 'soc', ctr: 'ctr', lit: 'lit' };
  for (const prompts of [CSV_PROMPTS, EXCEL_PROMPTS]) {
    for (const [kind, header] of Object.entries(CSV_HEADERS)) {
      const text = prompts[kind];
      const example = text.split('════ EXEMPLES ════\n')[1].split('\n\n')[0];
      assert.ok(example.startsWith(`${header}\n`));
      const parsed = parseCSV(example);
      assert.equal(csvKind(parsed.names), kinds[kind]);
      assert.equal(parsed.rows.length, 3);
      assert.deepEqual(parsed.ragged, []);
      assert.equal(importRecords(kind, parsed.rows, { s: 1, c: 1, l: 1, k: 1 }).records[0].ref, `${{ soc: 'SOC', ctr: 'CTR', lit: 'LTG' }[kind]}-001`);
    }
  }
});

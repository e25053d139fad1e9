// The import files the prompts prepare name their columns as stored; each kind's schema
// says which columns its import reads. These cases write such files and read them back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { SCHEMAS, viewEntries, viewNames } from '../../records/schema/index.js';
import { noticePeriodText } from '../../deadlines/notice.js';
import { toCSV } from './writer.js';
import { parseCSV } from './reader.js';
import { csvKind, importRecords } from './import-rules.js';

// One awkward stored value per field type, and its text in a file.
const SAMPLES = {
  ref: ['CTR-IMP-42', (v) => v],
  text: ['Dupont; Fils "SA"\nseconde ligne', (v) => v],
  longText: ['Clause; « réversibilité »\n\nfin', (v) => v],
  date: ['2026-03-31', (v) => v],
  money: ['8500.50', (v) => v],
  choice: ['Bail commercial', (v) => v],
  status: ['Résilié', (v) => v],
  level: ['Élevé', (v) => v],
  tags: [['RGPD', 'revue annuelle'], (v) => v.join(';')],
  yesNo: [false, (v) => (v ? 'oui' : 'non')],
  noticePeriod: [{ value: 90, unit: 'jours' }, (v) => noticePeriodText(v)],
};

const cnt = { s: 1, c: 1, l: 1, k: 1 };

test('every column a kind imports comes back as written, through quoting, separators and line breaks', () => {
  for (const kind of ['soc', 'ctr', 'lit']) {
    const fields = viewEntries(SCHEMAS[kind], 'import');
    const record = Object.fromEntries(fields.map((f) => [f.name, SAMPLES[f.type][0]]));
    const text = toCSV([fields.map((f) => SAMPLES[f.type][1](record[f.name]))], fields.map((f) => f.name));
    const parsed = parseCSV(text);
    assert.equal(csvKind(parsed.names), kind);
    const { records, refused } = importRecords(kind, parsed.rows, cnt, parsed.lines);
    assert.deepEqual(refused, [], kind);
    for (const f of fields) assert.deepEqual(records[0][f.name], record[f.name], `${kind}.${f.name}`);
  }
});

test('an empty cell gives the field its import default, or leaves an optional notice field out', () => {
  for (const kind of ['soc', 'ctr', 'lit']) {
    const fields = viewEntries(SCHEMAS[kind], 'import').filter((f) => f.name !== 'ref');
    const parsed = parseCSV(`${['ref', ...fields.map((f) => f.name)].join(';')}\nX-1${';'.repeat(fields.length)}`);
    const [imported] = importRecords(kind, parsed.rows, cnt).records;
    for (const f of fields) {
      if (f.type === 'yesNo' || f.type === 'noticePeriod') assert.equal(f.name in imported, false, `${kind}.${f.name}`);
      else assert.deepEqual(imported[f.name], f.type === 'tags' ? [] : f.emptyAs ?? '', `${kind}.${f.name}`);
    }
  }
});

// The prompts ask for these columns, which the import does not read (a known gap kept as it
// is); any other column a prompt asks for must be read, or it would be lost without a word.
test('the CSV prompts ask only for columns the import reads, but for the three known ones', () => {
  const left = Object.fromEntries(['soc', 'ctr', 'lit'].map((kind) =>
    [kind, viewNames(SCHEMAS[kind], 'promptCsv').filter((name) => !viewNames(SCHEMAS[kind], 'import').includes(name))]));
  assert.deepEqual(left, { soc: ['tags'], ctr: [], lit: ['date_dec', 'type_presc'] });
});

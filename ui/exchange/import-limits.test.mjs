import { test } from 'node:test';
import assert from 'node:assert/strict';
import { IMPORT_LIMITS, ImportRefused, recordCountProblem, shapeProblem } from './import-limits.js';
import { readBackupStream } from './backup-stream.js';
import { jsonFault } from './json-syntax.js';
import { decodeTextBytes } from './text-bytes.js';
import { parseCsvInSteps } from './csv/reader.js';

// Runs the look-over to its end, as the page does between its pauses.
function problemOf(text, limits) {
  const steps = shapeProblem(text, limits);
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
  }
}

const small = { ...IMPORT_LIMITS, depth: 4, listItems: 3, fieldChars: 10 };

test('the look-over refuses what would stop the page, saying which limit and where, and lets ordinary files through', () => {
  const cases = [
    ['a backup as exported', JSON.stringify({ db: { soc: [{ ref: 'S-1', nom: 'Société « Ouest » \\ "Nord"' }] }, cnt: { s: 2 } }, null, 2), IMPORT_LIMITS, null],
    ['lists four deep', '[[[[1]]]]', small, null],
    ['lists five deep', '[[[[[1]]]]]', small, /^Imbrication trop profonde \(plus de 4 niveaux\) à la ligne 1, colonne 5 : fichier refusé/],
    ['brackets inside texts are not lists', '["[[[[[[", "{{{{{{"]', small, null],
    ['a list of three', '{"lit": [1, 2, 3]}', small, null],
    ['a list of four, on its second line', '{"a": 1,\n "lit": [1, 2, 3, 4]}', small, /^Liste trop longue \(plus de 3 éléments\) à la ligne 2, colonne 17/],
    ['an object of four members', '{"a":1,"b":2,"c":3,"d":4}', small, /^Liste trop longue/],
    ['commas inside texts are not elements', '["a,b,c,d,e"]', small, null],
    ['a text of ten characters', '["0123456789"]', small, null],
    ['a text of eleven characters', '{"nom":\n  "0123456789A"}', small, /^Texte trop long \(plus de 10 caractères\) à la ligne 2, colonne 3/],
    ['escaped quotes do not end a text', '["\\"\\"\\"\\"\\"\\"\\"\\"\\""]', small, /^Texte trop long/],
    ['a text ending in an escaped backslash', '["\\\\", "[[[[[["]', small, null],
    ['an attachment as a data URL', JSON.stringify([`data:application/pdf;base64,${'A'.repeat(40)}`]), small, null],
    ['an unterminated text is left to the parser', '["abc', small, null],
  ];
  for (const [name, text, limits, expected] of cases) {
    const problem = problemOf(text, limits);
    if (expected === null) assert.equal(problem, null, name);
    else assert.match(problem ?? '', expected, name);
  }
});

test('the files of the fault report are refused at the real limits without recursion or parsing', () => {
  // arrays nested millions deep: refused at the 65th bracket, the stack untouched
  assert.match(problemOf('['.repeat(5_000_000) + ']'.repeat(5_000_000)), /^Imbrication trop profonde \(plus de 64 niveaux\) à la ligne 1, colonne 65 /);
  // 1 880 001 disputes in a flat file
  const disputes = `{"lit":[${'{"ref":"L"},'.repeat(1_880_000)}{"ref":"L"}]}`;
  assert.match(problemOf(disputes), /^Liste trop longue \(plus de 1 000 000 éléments\)/);
  assert.match(problemOf(JSON.stringify({ notes: 'x'.repeat(IMPORT_LIMITS.fieldChars + 1) })), /^Texte trop long \(plus de 1 000 000 caractères\)/);
  // the share looked at is told on the way
  const steps = [...shapeProblem(JSON.stringify(Array.from({ length: 6 }, () => 'x'.repeat(900_000))))];
  assert.ok(steps.length >= 2 && steps.every((share, i) => share > 0 && share < 1 && (i === 0 || share > steps[i - 1])), String(steps));
});

test('a backup holding more records of one kind than a department keeps is refused by kind', () => {
  const many = (n) => Array.from({ length: n }, (_, i) => ({ ref: `R-${i}` }));
  assert.equal(recordCountProblem({ soc: many(3), lit: many(IMPORT_LIMITS.recordsPerKind), cons: null }), null);
  assert.equal(recordCountProblem({ soc: [], lit: many(IMPORT_LIMITS.recordsPerKind + 1) }),
    "Trop de litiges : 100 001 (au plus 100 000) : fichier refusé, vos données sont inchangées.");
  assert.match(recordCountProblem({ cons: many(IMPORT_LIMITS.recordsPerKind + 5) }), /^Trop de consultations : 100 005/);
});

test('a streamed backup whose text passes the size limit is refused while it is read', async () => {
  const text = new TextEncoder().encode(`{"db":{"soc":[{"notes":"${'x'.repeat(300)}"}]}}`);
  async function* pieces() { for (let at = 0; at < text.length; at += 64) yield text.subarray(at, at + 64); }
  const read = [];
  await assert.rejects(readBackupStream(pieces(), async () => 'id', 'n', { onRead: (bytes) => read.push(bytes), maxTextBytes: 200 }),
    (err) => err instanceof ImportRefused && /^Fichier trop volumineux/.test(err.message));
  assert.deepEqual(read, [64, 128, 192, 256]);
  const whole = await readBackupStream(pieces(), async () => 'id', 'n', { maxTextBytes: 400 });
  assert.equal(JSON.parse(whole.text).db.soc[0].notes.length, 300);
});

test('a backup saved in Latin-1 reads with its accents, as a CSV file does', async () => {
  const latin1 = Buffer.from('{"db":{"soc":[{"nom":"Société Générale"}]}}', 'latin1');
  assert.equal(decodeTextBytes(latin1).encoding, 'windows-1252');
  async function* once() { yield new Uint8Array(latin1); }
  const { text } = await readBackupStream(once(), async () => 'id', 'n');
  assert.equal(JSON.parse(text).db.soc[0].nom, 'Société Générale');
});

test('a text that is not JSON is explained in French with the line and column of its fault', () => {
  const cases = [
    ['{"soc": [', '« ] » attendu à la ligne 1, colonne 10'],
    ['{"db": {\n  "soc": [{"nom": "Alpha}]\n}}', 'texte entre guillemets non terminé à la ligne 2, colonne 19'],
    ['{\n  "a": 1,\n}', 'nom de champ attendu (entre guillemets) à la ligne 3, colonne 1'],
    ['[1 2]', '« , » attendue à la ligne 1, colonne 4'],
    ['{"a": tru}', 'caractère inattendu à la ligne 1, colonne 7'],
    ['', 'valeur attendue à la ligne 1, colonne 1'],
  ];
  for (const [text, expected] of cases) {
    assert.throws(() => JSON.parse(text), SyntaxError);
    assert.equal(jsonFault(text), expected, text);
  }
});

test('a CSV file of more lines than the limit is refused while it is read', async () => {
  const text = `nom;forme\n${'Alpha;SAS\n'.repeat(4)}`;
  assert.deepEqual(await parseCsvInSteps(text, () => {}, { maxRows: 3 }), { error: 'Trop de lignes (plus de 3) : fichier refusé, vos données sont inchangées.' });
  assert.equal((await parseCsvInSteps(text, () => {}, { maxRows: 4 })).rows.length, 4);
});

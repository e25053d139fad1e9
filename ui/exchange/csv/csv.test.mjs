import test from 'node:test';
import assert from 'node:assert/strict';
import Papa from 'papaparse';
import { CONTRACT_COLUMNS, DISPUTE_COLUMNS, csvFileName, inertCell, reportText, toCSV } from './writer.js';
import { decodeCsvBytes, parseCSV, parseCsvInSteps } from './reader.js';
import { csvKind, importRecords, raggedText, refusedText } from './import-rules.js';

// value written → what a spreadsheet must show
const TRICKY_CELLS = [
  ['Bail; avenant n°2', 'Bail; avenant n°2'],
  ['Contrat "cadre" 2024', 'Contrat "cadre" 2024'],
  ['ligne 1\nligne 2', 'ligne 1\nligne 2'],
  ['Société Générale — Échéance', 'Société Générale — Échéance'],
  ['1 500 €', '1 500 €'],
  ['=HYPERLINK("http://x.example","clic")', '\'=HYPERLINK("http://x.example","clic")'],
  ['+33 1 23 45', "'+33 1 23 45"],
  ['-2+3', "'-2+3"],
  ['@SUM(A1)', "'@SUM(A1)"],
  ['-1500.50', '-1500.50'],
  ['+42', '+42'],
  ['', ''],
  [undefined, ''],
  [12, '12'],
];

test('each tricky cell reaches a real CSV parser as the text a spreadsheet should show', () => {
  const text = toCSV([TRICKY_CELLS.map(([v]) => v)], TRICKY_CELLS.map((_, i) => `c${i}`));
  const parsed = Papa.parse(text, { delimiter: ';' });
  assert.deepEqual(parsed.errors, []);
  assert.deepEqual(parsed.data[1], TRICKY_CELLS.map(([, shown]) => shown));
  // our own reader agrees with it
  assert.deepEqual(Object.values(parseCSV(text).rows[0]), TRICKY_CELLS.map(([, shown]) => shown));
});

test('leading formula characters are neutralised, plain signed numbers are not', () => {
  for (const [v, out] of [['=1+1', "'=1+1"], ['\tx', "'\tx"], ['-', "'-"], ['-5', '-5'], ['+3,5', '+3,5'], ['a=b', 'a=b']]) {
    assert.equal(inertCell(v), out, v);
  }
});

test('the contracts export: titles, order, quoting, empty notes, tags joined, notice columns last', () => {
  const text = reportText([
    { ref: 'CTR-0001', titre: 'Bail "Lyon"', type: 'Bail commercial', partie: 'SCI Rhône', soc: 'SOC-1', debut: '2024-01-01', fin: '2026-12-31', val: '150000', stat: 'En cours', tags: ['bail', 'lyon'],
      tacitRenewal: true, noticePeriod: { value: 6, unit: 'mois' } },
    { ref: 'CTR-0002', titre: 'NDA' },
  ], CONTRACT_COLUMNS);
  assert.equal(text, 'Reference;Titre;Type;Partie;Societe;Debut;Fin;Valeur;Statut;Tags;Notes;Reconduction tacite;Preavis;Date limite de denonciation\n'
    + '"CTR-0001";"Bail ""Lyon""";"Bail commercial";"SCI Rhône";"SOC-1";"2024-01-01";"2026-12-31";"150000";"En cours";"bail, lyon";"";"Oui";"6 mois";"2026-06-30"\n'
    + '"CTR-0002";"NDA";"";"";"";"";"";"";"";"";"";"";"";""');
});

test('the disputes export counts events and keeps stored order', () => {
  const text = reportText([
    { ref: 'LIT-0002', obj: 'B', events: [{}, {}, {}], tags: ['a'] },
    { ref: 'LIT-0001', obj: 'A' },
  ], DISPUTE_COLUMNS);
  const rows = Papa.parse(text, { delimiter: ';' }).data;
  assert.deepEqual(rows[0], ['Reference', 'Objet', 'Adversaire', 'Juridiction', 'RG', 'Risque', 'Niveau', 'Date', 'Statut', 'Contrat lie', 'Tags', 'Nb evenements']);
  assert.deepEqual(rows.slice(1).map((r) => [r[0], r[10], r[11]]), [['LIT-0002', 'a', '3'], ['LIT-0001', '', '0']]);
});

test('file names carry the UTC date', () => {
  assert.equal(csvFileName('litiges', Date.UTC(2025, 2, 7, 23, 30)), 'litiges-2025-03-07.csv');
});

const READ_CASES = [
  { name: 'tab wins over ";"', text: 'nom\tforme;x\nA\tSAS;y', names: ['nom', 'forme;x'], rows: [['A', 'SAS;y']] },
  { name: 'comma when no other', text: 'nom,forme\nA,SA', names: ['nom', 'forme'], rows: [['A', 'SA']] },
  { name: 'quoted separator, quotes and line break', text: 'obj;notes\n"a;b";"il dit ""oui""\nsuite"', names: ['obj', 'notes'], rows: [['a;b', 'il dit "oui"\nsuite']] },
  { name: 'CRLF, BOM, blank lines, padding', text: '\uFEFFnom ; forme\r\n\r\n  A  ;  SARL \r\n   \r\nB;SA\r\n', names: ['nom', 'forme'], rows: [['A', 'SARL'], ['B', 'SA']] },
  { name: 'a quote inside an unquoted value is kept', text: 'nom,forme\nA"B,C"', names: ['nom', 'forme'], rows: [['A"B', 'C']] },
  { name: 'text after a closing quote is kept', text: 'nom,forme\n"A,B"x,C', names: ['nom', 'forme'], rows: [['A,Bx', 'C']] },
  { name: 'missing values empty, extra ignored', text: 'nom;forme;siren\nA\nB;SA;1;extra', names: ['nom', 'forme', 'siren'], rows: [['A', '', ''], ['B', 'SA', '1']], ragged: [2, 3] },
];

test('reading: separators, quoting, line ends and ragged rows', () => {
  for (const c of READ_CASES) {
    const out = parseCSV(c.text);
    assert.deepEqual(out.names, c.names, c.name);
    assert.deepEqual(out.rows.map((r) => c.names.map((n) => r[n])), c.rows, c.name);
    assert.deepEqual(out.ragged, c.ragged ?? [], c.name);
  }
});

test('reading: nothing to import, or a clear message', () => {
  assert.equal(parseCSV(''), null);
  assert.equal(parseCSV('\n  \n'), null);
  assert.equal(parseCSV('nom;forme\n\n'), null);
  assert.match(parseCSV('nom;forme\nA;SAS\n"B;SA\nC;SA').error, /Guillemet non fermé à partir de la ligne 3/);
});

const bytesOf = (...parts) => new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...Buffer.from(p, 'latin1')] : p)));
const utf16 = (text, endian) => {
  const le = Buffer.from(text, 'utf16le');
  if (endian === 'be') for (let i = 0; i < le.length; i += 2) [le[i], le[i + 1]] = [le[i + 1], le[i]];
  return [...le];
};

test('decoding: UTF-8, UTF-16 with and without mark, Windows-1252, binary', () => {
  const text = 'nom;pays\nSociété Œuvre;€ France';
  const cases = [
    ['utf-8', new Uint8Array([0xEF, 0xBB, 0xBF, ...Buffer.from(text)])],
    ['utf-8', new Uint8Array(Buffer.from(text))],
    ['utf-16le', new Uint8Array([0xFF, 0xFE, ...utf16(text, 'le')])],
    ['utf-16be', new Uint8Array([0xFE, 0xFF, ...utf16(text, 'be')])],
    ['utf-16le', new Uint8Array(utf16(text, 'le'))],
    ['windows-1252', bytesOf('nom;pays\nSoci', [0xE9], 't', [0xE9], ' ', [0x8C], 'uvre;', [0x80], ' France')],
  ];
  for (const [encoding, bytes] of cases) {
    const out = decodeCsvBytes(bytes);
    assert.equal(out.encoding, encoding);
    assert.deepEqual(parseCSV(out.text).rows, [{ nom: 'Société Œuvre', pays: '€ France' }], encoding);
  }
  assert.match(decodeCsvBytes(bytesOf('PK', [3, 4, 20, 0, 6, 0], 'xl/workbook.xml')).error, /fichier binaire/);
});

test('import rules: kinds, defaults, generated references, counters untouched', () => {
  assert.equal(csvKind(['obj', 'titre']), 'lit');
  assert.equal(csvKind(['ref', 'adv']), 'lit');
  assert.equal(csvKind(['titre']), 'ctr');
  assert.equal(csvKind(['nom', 'forme']), 'soc');
  assert.equal(csvKind(['Nom', 'Titre']), null);

  const cnt = { s: 4, c: 1, l: 9, k: 1 };
  const soc = importRecords('soc', parseCSV('nom;forme;siren\nAlpha;;123\nBeta;SA;').rows, cnt);
  assert.deepEqual(soc.records, [
    { ref: 'SOC-IMP-5', nom: 'Alpha', siren: '123', forme: 'SAS', pays: 'France', stat: 'Active', tags: [], notes: '' },
    { ref: 'SOC-IMP-6', nom: 'Beta', siren: '', forme: 'SA', pays: 'France', stat: 'Active', tags: [], notes: '' },
  ]);
  assert.deepEqual(soc.cnt, { s: 6, c: 1, l: 9, k: 1 });
  assert.deepEqual(cnt, { s: 4, c: 1, l: 9, k: 1 });

  const lit = importRecords('lit', parseCSV('ref,obj,tags,aud,rg\n,Fuite,a;b;;,2025-01-01,12/345\nLTG-7,Retard,,,').rows, cnt);
  assert.deepEqual(lit.records.map((r) => [r.ref, r.tags, r.niv, r.stat, r.aud, r.rg, r.events]), [
    ['LTG-IMP-10', ['a', 'b'], 'Modere', 'Actif', '', '', []],
    ['LTG-7', [], 'Modere', 'Actif', '', '', []],
  ]);
  const ctr = importRecords('ctr', [{ titre: 'NDA', tags: 'x; y', soc: 'SOC-1' }], cnt);
  assert.deepEqual(ctr.records, [{ ref: 'CTR-IMP-2', titre: 'NDA', type: '', partie: '', soc: 'SOC-1', debut: '', fin: '', val: '', notes: '', stat: 'En cours', tags: ['x', 'y'] }]);
});

test('contract notice columns import when readable; a bad value is reported on its line and left out', () => {
  const parsed = parseCSV('titre;fin;tacitRenewal;noticePeriod\nBail;2026-12-31;oui;3 mois\nNDA;2026-06-30;;-2 mois\nLicence;;peut-être;90 jours\nVente;;;');
  const { records, refused } = importRecords('ctr', parsed.rows, { s: 1, c: 1, l: 1, k: 1 }, parsed.lines);
  assert.deepEqual(records.map((r) => [r.titre, r.tacitRenewal, r.noticePeriod]), [
    ['Bail', true, { value: 3, unit: 'mois' }],
    ['NDA', undefined, undefined],
    ['Licence', undefined, { value: 90, unit: 'jours' }],
    ['Vente', undefined, undefined],
  ]);
  assert.equal('tacitRenewal' in records[3] || 'noticePeriod' in records[3], false, 'empty cells add no field');
  assert.deepEqual(refused, [
    { line: 3, message: 'Préavis : le nombre ne peut pas être négatif.' },
    { line: 4, message: 'Reconduction tacite : oui ou non.' },
  ]);
  assert.match(refusedText(refused), /ligne 3 : Préavis : le nombre ne peut pas être négatif\. ; ligne 4 : Reconduction tacite/);
});

test('ragged warning names the lines', () => {
  assert.equal(raggedText([]), '');
  assert.match(raggedText([4]), /La ligne 4 n'a pas/);
  assert.match(raggedText([2, 3, 4, 5, 6, 7]), /6 lignes \(2, 3, 4, 5, 6…\)/);
});

test('50 000 lines read in steps, with progress, to 50 000 rows', async () => {
  const lines = ['obj;adv;risque'];
  for (let i = 0; i < 50000; i++) lines.push(`Litige ${i};Adverse ${i};${i}`);
  const shares = [];
  const out = await parseCsvInSteps(lines.join('\n'), (s) => shares.push(s));
  assert.equal(out.rows.length, 50000);
  assert.equal(out.rows[49999].risque, '49999');
  assert.ok(shares.length >= 20 && shares.every((s, i) => s > 0 && s <= 1 && (i === 0 || s > shares[i - 1])));
});

// A small deterministic generator: the same cases on every run.
function prng(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6D2B79F5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

test('fuzz: random bytes and random CSV-like text give rows or a message, never an exception', () => {
  const rand = prng(14);
  const alphabet = ['"', '""', ';', ',', '\t', '\n', '\r\n', '\r', ' ', 'a', 'obj', 'nom', 'é', '€', '\uFEFF', '='];
  const check = (out) => {
    if (out === null) return;
    if (out.error) return assert.equal(typeof out.error, 'string');
    assert.ok(out.names.length > 0 && out.rows.length > 0);
    for (const row of out.rows) for (const n of out.names) assert.equal(typeof row[n], 'string');
  };
  for (let i = 0; i < 1500; i++) {
    const bytes = new Uint8Array(Math.floor(rand() * 300)).map(() => Math.floor(rand() * 256));
    const decoded = decodeCsvBytes(bytes);
    if (decoded.error) assert.equal(typeof decoded.error, 'string');
    else check(parseCSV(decoded.text));
    let text = '';
    const length = Math.floor(rand() * 80);
    for (let j = 0; j < length; j++) text += alphabet[Math.floor(rand() * alphabet.length)];
    check(parseCSV(text));
    // what we write, we read back cell for cell
    const cells = [text, alphabet[i % alphabet.length] + text];
    const written = parseCSV(toCSV([cells], ['x', 'y']));
    const expected = cells.map((c) => inertCell(c).replace(/\r\n?/g, '\n').trim());
    assert.deepEqual([written.rows[0].x, written.rows[0].y], expected);
  }
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readEntryPart } from './entry-parts.js';
import { entryText, isStoredFormOf } from './entries.js';
import { createHostBackend } from './host-backend.js';
import { hostPart, partWithHistories } from '../fakes.mjs';

const ENTRIES = [
  ['meta', entryText(['soc', 'lit'])],
  ['r:a1', entryText({ nom: 'Société « Ève » \\ "Ouest"', lignes: 'un,\ndeux', n: 1.5 })],
  ['m:odd "key":', entryText({ x: '😀' })],
  // stored by an older version: not the text a save would make today
  ['r:b2', '{"obj":"Contrefaçon","montant":1.50}'],
];

function read(part) {
  const values = {};
  const texts = new Map();
  readEntryPart(part, values, texts);
  return { values, texts };
}

test('each entry of a part gets its value and the very text the store holds', () => {
  const { values, texts } = read(hostPart(ENTRIES));
  assert.deepEqual(values, Object.fromEntries(ENTRIES.map(([key, text]) => [key, JSON.parse(text)])));
  assert.deepEqual(texts, new Map(ENTRIES));
});

test('a part in another layout still gives every value, with texts made from them', () => {
  const entries = [...ENTRIES, ['7', '"a key the engine lists first"']];
  for (const part of [hostPart(entries), `{${entries.map(([key, text]) => `${JSON.stringify(key)}:${text}`).join(',')}}`]) {
    const { values, texts } = read(part);
    assert.deepEqual(Object.keys(values).sort(), entries.map(([key]) => key).sort());
    for (const [key] of entries) assert.deepEqual(JSON.parse(texts.get(key)), values[key], key);
  }
  assert.deepEqual(read('{}'), { values: {}, texts: new Map() });
});

test('a stored text is the ASCII form of the JSON, the same as the host sends', () => {
  assert.equal(entryText({ nom: 'Ève', e: '😀', s: 'a\u2028b' }), '{"nom":"\\u00c8ve","e":"\\ud83d\\ude00","s":"a\\u2028b"}');
  assert.equal(entryText(['plain']), '["plain"]');
  assert.deepEqual(JSON.parse(entryText({ nom: 'Société' })), { nom: 'Société' });
});

test('a serialisation is recognised in its stored form exactly when entryText writes that form', () => {
  const values = [{ nom: 'Société « Ève » – 😀', n: 1.5, s: 'a\u2028b\u007f\u0080' }, ['plain'], { ctl: '\u0001\n"\\' }, {}];
  for (const value of values) {
    const json = JSON.stringify(value);
    const stored = entryText(value);
    const others = [
      stored.replace(/\\u([0-9a-f]{4})/, (_, hex) => `\\u${hex.toUpperCase()}`), // another escaping of the same value
      json, // raw UTF-8, as an older version may have written it
      stored.slice(0, -1),
      `${stored} `,
      stored.replace(/.$/, (c) => (c === '}' ? ']' : '}')),
    ].filter((other) => other !== stored);
    assert.equal(isStoredFormOf(json, stored), true, stored);
    for (const other of others) assert.equal(isStoredFormOf(json, other), false, other);
  }
});

test('a load through the host starts again when the records changed between two parts, and gives up on other failures', async () => {
  const cases = [
    { failures: ['Records changed while being read: load them again'], loads: 2, result: 'loaded' },
    { failures: Array(3).fill('Records changed while being read: load them again'), loads: 3, result: 'thrown' },
    { failures: ['Unreadable records: records.json (the file is not complete JSON text)'], loads: 1, result: 'thrown' },
  ];
  for (const { failures, loads, result } of cases) {
    let asked = 0;
    const host = {
      load: async () => {
        const failure = failures[asked++];
        const second = failure ? Promise.reject(new Error(failure)) : Promise.resolve(hostPart(ENTRIES.slice(2)));
        second.catch(() => {});
        return { seq: 4, parts: [Promise.resolve(hostPart(ENTRIES.slice(0, 2))), second] };
      },
    };
    const outcome = await createHostBackend(host).load('p1').then((loaded) => loaded, () => 'thrown');
    assert.equal(asked, loads, failures[0]);
    if (result === 'thrown') assert.equal(outcome, 'thrown');
    else assert.deepEqual([outcome.seq, outcome.texts], [4, new Map(ENTRIES)]);
  }
});

const DISPUTES = [
  ['meta', ['lit']],
  ['r:l1', { ref: 'LIT-0001', hist: [{ date: '15/12/2026 10:00', txt: 'Statut modifié : « En cours » → [Clôturé] {"x"}', type: 'edit' }], stat: 'Clôturé',
    events: [{ type: 'Audience', hist: 'not the record\'s' }] }],
  ['r:l2', { ref: 'LIT-0002', hist: [] }],
  ['r:l3', { hist: [{ txt: 'Fiche créée' }, { txt: 'Pièce ajoutée' }] }],
];

test('a history sent apart is parsed only when read, and the record is the one the store holds', () => {
  const { values, texts } = read(partWithHistories(DISPUTES));
  for (const [key, value] of DISPUTES) {
    assert.equal(texts.get(key), entryText(value), key);
    assert.equal(JSON.stringify(values[key]), JSON.stringify(value), key);
  }
  const held = (record) => typeof Object.getOwnPropertyDescriptor(record, 'hist').get === 'function';
  assert.deepEqual(['r:l1', 'r:l2', 'r:l3'].map((key) => held(values[key])), [false, false, false], 'each stringified above');

  const fresh = read(partWithHistories(DISPUTES)).values;
  assert.equal(held(fresh['r:l1']), true);
  assert.equal(held(fresh['r:l2']), false, 'an empty history comes with its record');
  fresh['r:l1'].hist.unshift({ txt: 'Nouvelle entrée' });
  assert.equal(held(fresh['r:l1']), false);
  assert.deepEqual(Object.keys(fresh['r:l1']), ['ref', 'hist', 'stat', 'events']);
  assert.equal(fresh['r:l1'].hist.length, 2);
  fresh['r:l3'].hist = [];
  assert.deepEqual(fresh['r:l3'], { hist: [] });
});

test('a history whose place does not match its record text is read at once; one naming no record fails the load', () => {
  const part = partWithHistories(DISPUTES);
  const shifted = part.replace(/\n1 (\d+) /, (_, offset) => `\n1 ${Number(offset) + 1} `).replace(/\n3 (\d+) /, (_, offset) => `\n3 ${Number(offset) - 2} `);
  const { values, texts } = read(shifted);
  for (const key of ['r:l1', 'r:l3']) {
    assert.equal(typeof Object.getOwnPropertyDescriptor(values[key], 'hist').get, 'undefined', key);
    assert.equal(texts.get(key), entryText(Object.fromEntries(DISPUTES)[key]), key);
  }
  assert.throws(() => read(part.replace(/\n1 /, '\n2 ')), /Historique sans fiche/);
});

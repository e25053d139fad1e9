import test from 'node:test';
import assert from 'node:assert/strict';
import { searchPredicate, warmSearch } from './search-index.js';

const matchesSearch = (record, query) => searchPredicate(query)(record);

const naive = (record, query) => JSON.stringify(record).toLowerCase().includes(String(query).toLowerCase());

// Deterministic base64 text, mixed case, long enough to be cut out of the searched text.
function base64(seed, length) {
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
  let s = seed;
  let out = '';
  for (let i = 0; i < length; i++) {
    s = (Math.imul(s, 1103515245) + 12345) >>> 0;
    out += alphabet[s >>> 26];
  }
  return out + '==';
}

const pdf = (seed) => ({ id: `pj-1736500000000-${seed}`, name: `Pièce ${seed}.pdf`, size: 900, data: `data:application/pdf;base64,${base64(seed, 600)}`, date: '2025-01-10' });

function fixture() {
  return [
    { ref: 'LIT-0001', obj: 'Retard de livraison', adv: 'ΣΟΦΙΑ ΑΣ', stat: 'Clôturé – gagné', tags: ['urgent'],
      events: [{ date: '2024-05-02', type: 'Audience', desc: 'Renvoi', docs: [{ nom: 'Conclusions', url: '' }], attachments: [pdf(1), pdf(2)] }],
      hist: [{ date: '12/03/2025 10:05', txt: 'Fiche consultee', type: 'info' }], attachments: [pdf(3)] },
    { ref: 'LIT-0002', obj: 'İstanbul', risque: 15000, flag: true, nothing: null, gone: undefined, nan: NaN,
      list: [1, undefined, 'x'], notes: 'voir "data:text/plain;base64,QUJD" ci-joint', events: [] },
    { ref: 'LIT-0003', obj: 'Sans pièce', notes: `collé : data:image/png;base64,${base64(9, 300)}`, attachments: [pdf(4)] },
    { ref: 'LIT-0004', obj: 'Court', attachments: [{ id: 'pj-1', data: 'data:application/pdf;base64,QUJDRA==' }] },
  ];
}

function queriesFor(records) {
  const queries = ['', 'a', 'z', 'lit', 'nom', '"ref":"lit-0001"', 'σοφια ας', 'İ', 'i̇stanbul', 'clôturé – gagné', 'null', 'nan',
    '[1,null,"x"]', 'gone', 'base64,', ';base64,' + base64(1, 20).toLowerCase(), 'QUJD', 'absent du tout', '\u0000', ',"', '=="', 'pdf;'];
  // Pieces of each record's text at every kind of place: starts, ends and both sides of attachment bodies.
  for (const record of records) {
    const text = JSON.stringify(record).toLowerCase();
    for (let at = 0; at < text.length; at += 37) {
      for (const length of [1, 2, 3, 5, 9, 40]) queries.push(text.slice(at, at + length));
    }
    for (const edge of [',', '"']) {
      let at = text.indexOf(edge);
      while (at !== -1) {
        queries.push(text.slice(Math.max(0, at - 4), at + 5), text.slice(Math.max(0, at - 1), at + 2));
        at = text.indexOf(edge, at + 1);
      }
    }
    queries.push(text, text + 'x', text.slice(1, -1));
  }
  return [...new Set(queries)];
}

test('search results equal the plain serialise-and-search on a varied fixture', () => {
  const records = fixture();
  const queries = queriesFor(records);
  for (const query of queries) {
    const matches = searchPredicate(query);
    const expected = records.map((r) => naive(r, query));
    assert.deepEqual(records.map((r) => matches(r)), expected, JSON.stringify(query));
    // Asking again (from memory of the previous answers) changes nothing.
    assert.deepEqual(records.map((r) => searchPredicate(query, { unchanged: true })(r)), expected, JSON.stringify(query));
  }
});

test('preparation ahead of time can stop and resume', () => {
  const records = fixture();
  let budget = 2;
  assert.equal(warmSearch(records, () => budget-- <= 0), false);
  assert.equal(warmSearch(records), true);
  assert.deepEqual(records.map((r) => searchPredicate('pièce', { unchanged: true })(r)), records.map((r) => naive(r, 'pièce')));
});

test('changes made in place are seen at the next search', () => {
  const records = fixture();
  warmSearch(records);
  const [lit, other] = records;
  const edits = [
    ['top-level field', () => { lit.obj = 'Nouvelle expertise'; }, 'nouvelle expertise'],
    ['event pushed', () => { lit.events.push({ date: '', type: 'Jugement', desc: 'Délibéré au 3 avril' }); }, 'délibéré au 3'],
    ['event edited in place', () => { lit.events[0].desc = 'Renvoi au fond'; }, 'renvoi au fond'],
    ['history entry added with the length unchanged', () => { lit.hist.unshift({ txt: 'Evenement ajoute : Audience' }); lit.hist.length = 1; }, 'evenement ajoute'],
    ['attachment replaced', () => { lit.attachments[0] = pdf(77); }, base64(77, 30).slice(0, 30).toLowerCase()],
    ['field removed', () => { delete other.notes; }, 'voir'],
    ['field added', () => { other.aud = '2025-09-01'; }, '"aud"'],
  ];
  for (const [label, edit, query] of edits) {
    const before = records.map((r) => matchesSearch(r, query));
    edit();
    const after = records.map((r) => matchesSearch(r, query));
    assert.deepEqual(after, records.map((r) => naive(r, query)), label);
    assert.notDeepEqual(after, before, `${label}: the edit changes the answer`);
  }
});

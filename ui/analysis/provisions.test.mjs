import { test } from 'node:test';
import assert from 'node:assert/strict';
import { detectProvisions } from './provisions.js';

const codes = (text) => detectProvisions(text).map((p) => p.code);

test('provision detection: substrings, rule order, one entry per code', () => {
  for (const [text, expected] of [
    ['', []],
    ['retard de paiement', []],
    ['resiliation', ['Art. 1103 C.civ', 'Art. 1224 C.civ', 'Art. L.442-1 II C.com']],
    ['franchise puis distribution', ['Art. L.330-3 C.com']],
    ['cacao sec', ['Art. L.2112-1 CCP']],
    ['cacao', []],
    ["conseil d'état, expertise", ['Art. 232 CPC']],
    ['appel adverse', ['Art. 546 CPC']],
    ['facture, penalites de retard', ['Art. L.441-10 C.com', 'Art. L.441-10 al.3 C.com']],
    ['norvane', ['Art. L.442-1 C.com']],
    ['denigrement', ['Art. 1240 C.civ + L.121-1 C.com']],
    ['bail commercial', ['Art. L.145-1 C.com', 'L. 89-462 Loi Mermaz']],
    ['saisie ijp refere prescription', ['Art. 808 CPC', 'Art. L.110-4 C.com', 'Art. 1405 CPC', 'Art. L.211-1 CPCE']],
    ['non-conformite livraison', ['Art. 1217 C.civ', 'Art. 1604 C.civ', 'Art. L.133-1 C.com']],
  ]) assert.deepEqual(codes(text), expected, text);
});

test('a code fired by two rules keeps the label of the first one', () => {
  assert.deepEqual(detectProvisions('notre franchise et la distribution'), [
    { code: 'Art. L.330-3 C.com', label: 'DIP - contrat de distribution / enseigne' },
  ]);
});

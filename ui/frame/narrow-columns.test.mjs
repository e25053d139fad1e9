import { test } from 'node:test';
import assert from 'node:assert/strict';
import { FOLDED_WHEN_NARROW, foldedPositions } from './narrow-columns.js';
import { pageByKey } from './pages.js';

test('folded columns are found by name, so a column added to a register keeps the right ones folded', () => {
  const cols = pageByKey('contrats').list.cols;
  assert.deepEqual(foldedPositions(cols, FOLDED_WHEN_NARROW['list-ctr']).map((n) => cols[n - 1]), ['Type', 'Partie', 'Tags', 'Litiges']);
  const withNotice = ['Réf.', 'Titre', 'Préavis', 'Type', 'Partie', 'Fin', 'Tags', 'Litiges', 'Statut', 'Actions'];
  assert.deepEqual(foldedPositions(withNotice, FOLDED_WHEN_NARROW['list-ctr']), [4, 5, 7, 8]);
  assert.deepEqual(foldedPositions(['Réf.'], ['Absente']), []);
  const lit = pageByKey('litiges').list.cols;
  assert.deepEqual(foldedPositions(lit, FOLDED_WHEN_NARROW['list-lit']).map((n) => lit[n - 1]), ['Adversaire', 'Juridiction', 'Contrat', 'Tags']);
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { identityCards, procedureCards, disputeKind } from './dispute-cards.js';

const pairs = (cards) => cards.map((c) => [c.label, c.value ?? { status: c.status }]);

test('identity cards: six captions in order, dashes for what is empty', () => {
  assert.deepEqual(pairs(identityCards({ ref: 'LIT-0004', adv: 'Norvane', stat: 'En appel', avocat_contact: 'me@cabinet.fr' })), [
    ['Reference', 'LIT-0004'], ['Adversaire', 'Norvane'], ['Juridiction', '–'], ['Statut', { status: 'En appel' }],
    ['Avocat / Conseil', '–'], ['Contact', 'me@cabinet.fr'],
  ]);
});

test('procedure tile: nine cards, dates and amounts formatted, countdown only with a hearing', () => {
  const full = procedureCards({
    type_presc: 'Commercial', jur: 'TC Paris', rg: '23/1', rg2: '24/77', date: '2024-06-01', aud: '2026-04-15',
    avocat: 'Me Durand', expert: 'M. Lefort', risque: '450000', honoraires: '8500.5',
  });
  assert.deepEqual(pairs(full), [
    ['Type', 'Commercial'], ['Juridiction', 'TC Paris'], ['N° RG', '24/77'], ['Date ouverture', '01/06/2024'],
    ['Audience prévue', '15/04/2026'], ['Avocat', 'Me Durand'], ['Expert', 'M. Lefort'],
    ['Risque estimé', `${(450000).toLocaleString('fr-FR')} €`], ['Honoraires', `${(8500.5).toLocaleString('fr-FR')} €`],
  ]);
  assert.equal(full[4].countdown, '2026-04-15');
  assert.equal(full[0].hint, 'Commercial – 5 ans (L.110-4)');

  const empty = procedureCards({ rg: '23/1' });
  assert.deepEqual(empty.map((c) => c.value), ['–', '–', '23/1', '–', '–', '–', '–', '–', '–']);
  assert.equal(empty[4].countdown, '');
});

test('dispute kind: short name of the limitation type, stored value when unknown', () => {
  for (const [stored, value] of [
    ['', '–'], [undefined, '–'], ['GarantieDecennale', 'Garantie décennale'], ['ViceCache', 'Vices cachés fournisseur'],
    ['Pénal', 'Pénal'], ['Ancien', 'Ancien'],
  ]) assert.equal(disputeKind(stored).value, value, String(stored));
});

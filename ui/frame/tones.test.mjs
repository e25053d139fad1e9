import { test } from 'node:test';
import assert from 'node:assert/strict';
import { statusTone, levelTone, priorityTone } from './tones.js';

test('status badges are coloured by state, whatever the spelling', () => {
  const table = [
    ['Active', 'bg'], ['En liquidation', 'by'], ['Dissoute', 'bx'], ['En sommeil', 'bx'],
    ['En cours', 'bg'], ['En négociation', 'bb'], ['En negociation', 'bb'], ['Expire', 'bx'], ['Resilie', 'bx'],
    ['Actif', 'br'], ['En appel', 'by'], ['Transactionnel', 'bb'],
    ['Cloture - gagne', 'bg'], ['Clôturé – gagné', 'bg'], ['Gagné', 'bg'], ['Cloture gagne', 'bg'],
    ['Cloture - perdu', 'br'], ['Clôturé – perdu', 'br'],
    ['En attente', 'by'], ['Répondu', 'bg'], ['Repondu', 'bg'], ['Clôturé', 'bx'], ['Cloture', 'bx'], ['Clôturée', 'bx'],
    ['Expertise', 'bx'], ['Inconnu', 'bx'], ['', 'bx'], [undefined, 'bx'],
  ];
  for (const [value, tone] of table) assert.equal(statusTone(value), tone, String(value));
});

test('level and priority badges follow their own tables', () => {
  const levels = [['Faible', 'bg'], ['Modere', 'by'], ['Moyen', 'by'], ['Eleve', 'br'], ['Élevé', 'br'], ['Critique', 'br'], ['Haut', 'bx']];
  for (const [value, tone] of levels) assert.equal(levelTone(value), tone, value);
  const priorities = [['Normale', 'bb'], ['Urgente', 'by'], ['Critique', 'br'], ['Basse', 'bx'], [undefined, 'bx']];
  for (const [value, tone] of priorities) assert.equal(priorityTone(value), tone, String(value));
});

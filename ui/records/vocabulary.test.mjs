import test from 'node:test';
import assert from 'node:assert/strict';
import { STATES, isKnownState, isState, stateOf } from './vocabulary.js';

test('every listed spelling matches its state and no other state', () => {
  for (const [family, states] of Object.entries(STATES)) {
    for (const [state, variants] of Object.entries(states)) {
      for (const value of variants) {
        assert.equal(isState(family, value, state), true, `${family} ${value}`);
        assert.equal(stateOf(family, value), state, `${family} ${value}`);
        for (const other of Object.keys(states)) {
          if (other !== state) assert.equal(isState(family, value, other), false, `${value} ≠ ${other}`);
        }
      }
    }
  }
});

test('form and kanban spellings of a closed dispute are one state', () => {
  for (const value of ['Clôturé – gagné', 'Cloture - gagne', 'Gagné']) assert.equal(stateOf('lit', value), 'Cloture - gagne');
  assert.equal(stateOf('niv', 'Élevé'), 'Eleve');
  assert.equal(stateOf('niv', 'Moyen'), 'Modere');
});

test('comparison is exact: other case, accents or dashes are their own state', () => {
  const cases = [['lit', 'cloture - gagne'], ['lit', 'Clôturé - gagné'], ['lit', 'Gagne'], ['ctr', 'expire'],
    ['cons', 'Cloturé'], ['niv', 'Elevé'], ['pri', 'Haute'], ['soc', '']];
  for (const [family, value] of cases) {
    assert.equal(isKnownState(family, value), false, value);
    assert.equal(stateOf(family, value), value);
  }
  assert.equal(isState('lit', 'Actif', 'Nope'), false);
});

import test from 'node:test';
import assert from 'node:assert/strict';
import { readProfileForm, deleteQuestion, deletedMessage } from './profile-form.js';

test('profile dialog fields: name and PIN checks, and the PIN change asked for', () => {
  const cases = [
    [{ name: '  ', pin: '' }, { invalid: 'name' }],
    [{ name: '', pin: '1234' }, { invalid: 'name' }],
    [{ name: 'Léa', pin: '123' }, { invalid: 'pin' }],
    [{ name: 'Léa', pin: '12a4' }, { invalid: 'pin' }],
    [{ name: 'Léa', pin: '12345' }, { invalid: 'pin' }],
    [{ name: ' Léa ', role: ' Juriste ', color: '#0891B2', pin: '' },
      { name: 'Léa', role: 'Juriste', color: '#0891B2', pinChange: 'keep', pin: '' }],
    [{ name: 'Léa', pin: '', removePin: true }, { name: 'Léa', role: '', color: '#2E7D52', pinChange: 'remove', pin: '' }],
    [{ name: 'Léa', pin: '1234', removePin: true }, { name: 'Léa', role: '', color: '#2E7D52', pinChange: 'set', pin: '1234' }],
    [{ name: 'Léa', pin: ' 0420 ' }, { name: 'Léa', role: '', color: '#2E7D52', pinChange: 'set', pin: '0420' }],
    [{ name: 'Léa', pin: '  ' }, { name: 'Léa', role: '', color: '#2E7D52', pinChange: 'keep', pin: '' }],
  ];
  for (const [fields, expected] of cases) assert.deepEqual(readProfileForm(fields), expected, JSON.stringify(fields));
});

test('deletion texts quote the profile name', () => {
  assert.equal(deleteQuestion({ name: 'Cabinet Paris' }), 'Supprimer le profil "Cabinet Paris" et toutes ses données ?');
  assert.equal(deletedMessage({ name: 'Cabinet Paris' }), 'Profil "Cabinet Paris" supprimé');
});

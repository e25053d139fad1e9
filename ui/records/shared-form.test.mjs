import test from 'node:test';
import assert from 'node:assert/strict';
import { joinedMessage, readSharedForm, sharedStateText } from './shared-form.js';

const FILLED = {
  mode: 'join', host: ' pg.juridique.interne ', port: '5433', database: 'lexivo', user: 'camille',
  password: ' mot de passe ', caFile: '', author: 'Me Camille Martin',
};

test('the shared profile form is checked field by field before anything is sent', () => {
  const cases = [
    [{ host: '  ' }, 'host', "Indiquez l'adresse du serveur."],
    [{ host: 'postgres://pg/lexivo' }, 'host', "Adresse du serveur invalide : un nom d'hôte ou une adresse IP, sans espace ni « / »."],
    [{ host: 'pg interne' }, 'host', "Adresse du serveur invalide : un nom d'hôte ou une adresse IP, sans espace ni « / »."],
    ...['0', '65536', '54.3', '-1', 'abc', '123456'].map((port) => [{ port }, 'port', 'Le port doit être un nombre entier entre 1 et 65535.']),
    [{ database: '' }, 'database', 'Indiquez le nom de la base de données.'],
    [{ user: ' ' }, 'user', "Indiquez le nom d'utilisateur."],
    [{ password: '' }, 'password', 'Indiquez le mot de passe.'],
    [{ author: '' }, 'author', 'Indiquez votre nom tel que les autres juristes le verront.'],
    [{ author: 'M'.repeat(81) }, 'author', 'Votre nom ne peut dépasser 80 caractères.'],
  ];
  for (const [change, field, message] of cases) {
    assert.deepEqual(readSharedForm({ ...FILLED, ...change }), { invalid: field, message }, JSON.stringify(change));
  }
});

test('a filled form gives the join\'s settings: trimmed, the port a number (5432 when empty), the password as typed', () => {
  assert.deepEqual(readSharedForm(FILLED).settings, {
    host: 'pg.juridique.interne', port: 5433, database: 'lexivo', user: 'camille',
    password: ' mot de passe ', caFile: '', author: 'Me Camille Martin', create: false,
  });
  const created = readSharedForm({ ...FILLED, mode: 'create', port: '', host: '::1', caFile: ' /etc/ssl/ca.pem ' }).settings;
  assert.deepEqual([created.create, created.port, created.host, created.caFile], [true, 5432, '::1', '/etc/ssl/ca.pem']);
  assert.equal(readSharedForm({ ...FILLED, port: '1' }).settings.port, 1);
  assert.equal(readSharedForm({ ...FILLED, port: '65535' }).settings.port, 65535);
});

test('texts of the shared profile: its state and the join\'s outcome', () => {
  const cases = [
    [sharedStateText({ online: true, pending: 0 }), 'En ligne'],
    [sharedStateText({ online: false, pending: 0 }), 'Hors ligne'],
    [sharedStateText({ online: false, pending: 1 }), 'Hors ligne — 1 modification en attente'],
    [sharedStateText({ online: false, pending: 12 }), 'Hors ligne — 12 modifications en attente'],
    [joinedMessage({ create: false }, 0), 'Profil partagé rejoint : aucun enregistrement sur le serveur'],
    [joinedMessage({ create: false }, 1), 'Profil partagé rejoint : 1 enregistrement repris du serveur'],
    [joinedMessage({ create: false }, 240), 'Profil partagé rejoint : 240 enregistrements repris du serveur'],
    [joinedMessage({ create: true }, 0), 'Profil partagé créé sur le serveur'],
  ];
  for (const [text, expected] of cases) assert.equal(text, expected);
});

// What the shared profile's fields mean once read: the checks made before anything is
// sent to the host, each with the French message shown beside the form.
export const SHARED_AUTHOR_MAX = 80;
export const SHARED_DEFAULT_PORT = 5432;

// a host name or an address (IPv6 included), without a scheme, a path or spaces
const HOST = /^[^\s/]+$/;
const PORT = /^\d{1,5}$/;

const MESSAGES = {
  host: "Indiquez l'adresse du serveur.",
  hostForm: "Adresse du serveur invalide : un nom d'hôte ou une adresse IP, sans espace ni « / ».",
  port: 'Le port doit être un nombre entier entre 1 et 65535.',
  database: 'Indiquez le nom de la base de données.',
  user: "Indiquez le nom d'utilisateur.",
  password: 'Indiquez le mot de passe.',
  author: 'Indiquez votre nom tel que les autres juristes le verront.',
  authorLength: `Votre nom ne peut dépasser ${SHARED_AUTHOR_MAX} caractères.`,
};

const invalid = (field, message) => ({ invalid: field, message: MESSAGES[message ?? field] });

/**
 * Reads the raw fields. Returns `{ invalid, message }` (the field to outline and why) or
 * `{ settings }`, the arguments of the host's join without the profile: `create` is true
 * for "Créer sur une base vide". The password is passed on as typed.
 */
export function readSharedForm({ mode, host, port, database, user, password, caFile, author }) {
  const trimmed = (value) => String(value ?? '').trim();
  const address = trimmed(host);
  if (!address) return invalid('host');
  if (!HOST.test(address)) return invalid('host', 'hostForm');
  const portText = trimmed(port) || String(SHARED_DEFAULT_PORT);
  const portNumber = Number(portText);
  if (!PORT.test(portText) || portNumber < 1 || portNumber > 65535) return invalid('port');
  if (!trimmed(database)) return invalid('database');
  if (!trimmed(user)) return invalid('user');
  if (!String(password ?? '')) return invalid('password');
  const name = trimmed(author);
  if (!name) return invalid('author');
  if (name.length > SHARED_AUTHOR_MAX) return invalid('author', 'authorLength');
  return {
    settings: {
      host: address, port: portNumber, database: trimmed(database), user: trimmed(user),
      password: String(password), caFile: trimmed(caFile), author: name, create: mode === 'create',
    },
  };
}

/** The toast once the host has joined the profile to its server. */
export function joinedMessage({ create }, records) {
  if (create) return 'Profil partagé créé sur le serveur';
  if (!(records > 0)) return 'Profil partagé rejoint : aucun enregistrement sur le serveur';
  return `Profil partagé rejoint : ${records} enregistrement${records > 1 ? 's' : ''} repris du serveur`;
}

/** The shared profile's state as the sidebar shows it. */
export function sharedStateText({ online, pending }) {
  if (online) return 'En ligne';
  if (!(pending > 0)) return 'Hors ligne';
  return `Hors ligne — ${pending} modification${pending > 1 ? 's' : ''} en attente`;
}

// Badge tone of a stored status, level or priority, by state so that every
// accepted spelling of a state gets the same colour.
import { stateOf } from '../records/vocabulary.js';

// One table serves every record kind: no status name means two different
// things across kinds, so the badge needs only the value.
const STATUS_TONES = [
  ['soc', 'Active', 'bg'], ['soc', 'En liquidation', 'by'], ['soc', 'Dissoute', 'bx'],
  ['ctr', 'En cours', 'bg'], ['ctr', 'En négociation', 'bb'], ['ctr', 'Expiré', 'bx'], ['ctr', 'Résilié', 'bx'],
  ['lit', 'Actif', 'br'], ['lit', 'En appel', 'by'], ['lit', 'Transactionnel', 'bb'],
  ['lit', 'Cloture - gagne', 'bg'], ['lit', 'Cloture - perdu', 'br'],
  ['cons', 'En attente', 'by'], ['cons', 'En cours', 'bg'], ['cons', 'Répondu', 'bg'], ['cons', 'Clôturé', 'bx'],
];
const LEVEL_TONES = { Faible: 'bg', Modere: 'by', Eleve: 'br', Critique: 'br' };
const PRIORITY_TONES = { Normale: 'bb', Urgente: 'by', Critique: 'br' };

export function statusTone(value) {
  const hit = STATUS_TONES.find(([family, state]) => stateOf(family, value) === state);
  return hit ? hit[2] : 'bx';
}

export const levelTone = (value) => LEVEL_TONES[stateOf('niv', value)] ?? 'bx';
export const priorityTone = (value) => PRIORITY_TONES[stateOf('pri', value)] ?? 'bx';

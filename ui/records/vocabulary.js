// Value vocabularies of the records. Several states are stored in more than one
// spelling; every comparison goes through `isState` so all of them count alike.

/** Choices offered by the forms; imports may bring other values, kept as they come. */
export const SOC_FORMS = Object.freeze(['SAS', 'SARL', 'SA', 'SNC', 'GIE']);
export const SOC_FILTER_FORMS = Object.freeze([...SOC_FORMS, 'EURL', 'SCI', 'GmbH', 'Ltd', 'LLC']);
export const CTR_TYPES = Object.freeze(['Fourniture', 'Prestation de services', 'Distribution', 'Bail commercial', 'NDA', 'Partenariat', 'Cession']);
export const EVENT_TYPES = Object.freeze(['Assignation', 'Audience', 'Jugement', 'Appel', 'Expertise', 'Mise en demeure', 'Transaction', 'Autre']);
export const PRESC_TYPES = Object.freeze(['Civil', 'Commercial', 'Social', 'Pénal', 'PI', 'ViceCache', 'NonConformite', 'GarantieDecennale', 'GarantieBiennale', 'GarantieParfaitAchevement']);

/** For each field family: state name → every stored spelling accepted for it. */
export const STATES = Object.freeze({
  soc: {
    'Active': ['Active'],
    'En liquidation': ['En liquidation'],
    'Dissoute': ['Dissoute'],
    'En sommeil': ['En sommeil'],
  },
  ctr: {
    'En cours': ['En cours'],
    'En négociation': ['En négociation', 'En negociation'],
    'Expiré': ['Expiré', 'Expire'],
    'Résilié': ['Résilié', 'Resilie'],
    'Suspendu': ['Suspendu'],
    'Renouvele': ['Renouvele'],
    'Brouillon': ['Brouillon'],
  },
  lit: {
    'Actif': ['Actif'],
    'En appel': ['En appel'],
    'Expertise': ['Expertise'],
    'Instruction': ['Instruction'],
    'Transactionnel': ['Transactionnel'],
    'Cloture - gagne': ['Cloture - gagne', 'Clôturé – gagné', 'Cloture – gagne', 'Cloture gagne', 'Gagné'],
    'Cloture - perdu': ['Cloture - perdu', 'Clôturé – perdu', 'Cloture – perdu', 'Cloture perdu'],
    'Cloture - transactionnel': ['Cloture - transactionnel'],
    'Cloture - désistement': ['Cloture - désistement'],
  },
  cons: {
    'En attente': ['En attente'],
    'En cours': ['En cours'],
    'Répondu': ['Répondu', 'Repondu'],
    'Clôturé': ['Clôturé', 'Cloture', 'Clôturée'],
  },
  niv: {
    'Faible': ['Faible'],
    'Modere': ['Modere', 'Moyen'],
    'Eleve': ['Eleve', 'Élevé'],
    'Critique': ['Critique'],
  },
  pri: {
    'Normale': ['Normale'],
    'Urgente': ['Urgente'],
    'Critique': ['Critique'],
  },
});

/** Values the forms write, per family, in the order the forms offer them. */
export const FORM_VALUES = Object.freeze({
  soc: ['Active', 'En liquidation', 'Dissoute'],
  ctr: ['En cours', 'En négociation', 'Expiré', 'Résilié'],
  lit: ['Actif', 'En appel', 'Clôturé – gagné', 'Clôturé – perdu', 'Transactionnel'],
  cons: ['En attente', 'En cours', 'Répondu', 'Clôturé'],
  niv: ['Faible', 'Modere', 'Eleve', 'Critique'],
  pri: ['Normale', 'Urgente', 'Critique'],
});

/** The decided disputes: won and lost. */
export const DECIDED = Object.freeze(['Cloture - gagne', 'Cloture - perdu']);

/** True when `value` is one of the stored spellings of `state` in that family (exact comparison). */
export function isState(family, value, state) {
  const variants = STATES[family][state];
  return Boolean(variants) && variants.includes(value);
}

/** The state a stored value belongs to; a value matching no listed spelling is its own state. */
export function stateOf(family, value) {
  for (const [state, variants] of Object.entries(STATES[family])) {
    if (variants.includes(value)) return state;
  }
  return value;
}

/** True when the value is a listed spelling of some state of the family (so it may be counted in a group). */
export function isKnownState(family, value) {
  return Object.values(STATES[family]).some((variants) => variants.includes(value));
}

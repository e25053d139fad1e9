// Test stand-in for the context the dispute page passes to the analyses: a
// fixed "now" and the dispute state variants the rules ask about.

const VARIANTS = {
  Actif: ['Actif'],
  'En appel': ['En appel'],
  Transactionnel: ['Transactionnel'],
  'Cloture - gagne': ['Cloture - gagne', 'Clôturé – gagné', 'Cloture – gagne', 'Cloture gagne', 'Gagné'],
  'Cloture - perdu': ['Cloture - perdu', 'Clôturé – perdu', 'Cloture – perdu', 'Cloture perdu'],
  Faible: ['Faible'],
  Modere: ['Modere', 'Moyen'],
  Eleve: ['Eleve', 'Élevé'],
  Critique: ['Critique'],
};

export const NOW = new Date(2025, 5, 15, 14, 7); // 15/06/2025 14:07 local

export function makeContext(now = NOW) {
  return {
    now,
    inState: (value, state) => (VARIANTS[state] ?? [state]).includes(value),
    amount: (t) => Number.parseFloat(t) || 0,
  };
}

/** Local date `days` days from NOW as "AAAA-MM-JJ" (negative for the past). */
export function isoFromNow(days) {
  const d = new Date(NOW.getFullYear(), NOW.getMonth(), NOW.getDate() + days);
  const p = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())}`;
}

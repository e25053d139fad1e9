/** An amount as the dashboards write it: French grouping, decimal comma, at most three decimals, then " €". */
export const money = (n) => `${(Number.isFinite(n) ? n : 0).toLocaleString('fr-FR', { maximumFractionDigits: 3 })} €`;

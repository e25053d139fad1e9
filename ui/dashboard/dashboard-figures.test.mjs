import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  activitySeries, chartPopover, dashFacts, financeCards, firstActive, kpiPopover, levelSeries, nearestEnds, pendingTasks, typeSeries,
} from './dashboard-figures.js';
import { KPI_DEFS } from './dashboard-indicators.js';

const NOW = new Date(2025, 2, 10, 12, 0); // 10 March 2025
const at = (days) => new Date(Date.UTC(2025, 2, 10 + days)).toISOString().slice(0, 10);
const plain = (s) => String(s).replace(/\s/g, ' ');
const rows = (pop) => pop.rows.map(([l, v, t]) => [l, plain(v), t]);

const DB = {
  soc: [{ forme: 'SAS' }, { forme: 'SARL' }, { forme: 'SARL' }, { forme: 'SAS' }, {}],
  ctr: [
    { titre: 'Fourniture de béton prêt à l’emploi pour chantiers', type: 'Fourniture', stat: 'En cours', fin: at(8), val: '100000', debut: '2025-03-01' },
    { titre: 'B', type: 'NDA', stat: 'En cours', fin: at(0), val: '50000.5', debut: '2024-04-15' },
    { titre: 'C', type: 'NDA', stat: 'Expire', fin: at(30) },
    { titre: 'D', type: 'Fourniture', stat: 'Résilié', fin: at(31) },
    { titre: 'E', type: '', stat: 'En cours', fin: at(16), val: 'n/a', debut: '2024-03-31' },
    { titre: 'F', stat: 'Brouillon', fin: '31/02/2025', debut: 'demain' },
    { titre: 'G', type: 'Licence', stat: 'En cours', fin: at(-3) },
  ],
  lit: [
    { ref: 'LIT-1', stat: 'Actif', niv: 'Critique', risque: '100000', honoraires: '5000', date: '2025-03-02', checklist: [{ task: 'a', phase: 'P1', done: true }, { task: 'b', phase: '', done: false }] },
    { ref: 'LIT-2', stat: 'En appel', niv: 'Élevé', risque: '50000', date: '2025-02-01' },
    { ref: 'LIT-3', stat: 'Transactionnel', niv: 'Moyen', risque: '20000', honoraires: '2000', date: '2024-02-29' },
    { ref: 'LIT-4', stat: 'Clôturé – gagné', niv: 'Faible', risque: '', honoraires: '1000', checklist: [{ task: 'c', phase: 'Audience', done: false }] },
    { ref: 'LIT-5', stat: 'Expertise', niv: 'Critique', risque: '30000' },
  ],
  cons: [{ stat: 'Clôturée' }, { stat: 'En cours' }, {}],
};

test('indicator values and sub-lines', () => {
  const f = dashFacts(DB, NOW);
  assert.deepEqual(KPI_DEFS.map((k) => [k.id, plain(k.value(f)), k.sub(f)]), [
    ['ca', '4', '7 total'], ['la', '2', '5 total'], ['e30', '4', 'À renouveler'], ['rt', '200000', 'Litiges'],
    ['soc', '5', 'Entités'], ['crit', '1', 'Urgents'], ['cons', '3', 'Total'], ['hon', '8000', 'Engagés'],
  ]);
});

test('indicator popovers', () => {
  const f = dashFacts(DB, NOW);
  assert.deepEqual(rows(kpiPopover('ca', f)), [
    ['En cours', '4', 'c-blue'], ['Expirés', '1', 'c-red'], ['Brouillons', '1', 'c-warn'], ['Résiliés', '1', ''],
    ['Éch. dans 7 jours', '1', 'c-red'], ['Éch. dans 30 jours', '3', 'c-warn'], ['Total', '7', 'c-gold'], ['Type principal', 'Fourniture (2)', ''],
  ]);
  assert.deepEqual(rows(kpiPopover('e30', f)), [
    ['Dans 7 jours', '1', 'c-red'], ['Dans 15 jours', '1', 'c-warn'], ['Dans 30 jours', '1', 'c-warn'], ['Total à venir', '3', 'c-gold'],
    ['Prochain contrat', 'B', ''], ['Date échéance', '10/03/2025', 'c-red'],
  ]);
  assert.deepEqual(rows(kpiPopover('la', f)), [
    ['Actifs / En appel', '2', 'c-red'], ['Niveau critique', '2', 'c-red'], ['Niveau élevé', '1', 'c-warn'], ['Niveau moyen', '1', ''],
    ['Niveau faible', '1', 'c-green'], ['Gagnés', '1', 'c-green'], ['Taux de succès', '20%', 'c-gold'], ['Risque financier', '200 000 €', 'c-red'],
  ]);
  // "Risque moyen/litige" divides the risk of every dispute by the active ones.
  assert.deepEqual(rows(kpiPopover('rt', f)).at(-1), ['Risque moyen/litige', '100 000 €', 'c-gold']);
  assert.deepEqual(rows(kpiPopover('soc', f)), [['Total entités', '5', 'c-blue'], ['Forme principale', 'SAS (2)', '']]);
  assert.deepEqual(rows(kpiPopover('crit', f)), [['Litiges critiques actifs', '1', 'c-red'], ['Risque cumulé', '100 000 €', 'c-red']]);
  assert.deepEqual(rows(kpiPopover('cons', f)), [['Total', '3', 'c-blue'], ['En cours', '2', 'c-warn']]);
  const none = dashFacts({}, NOW);
  assert.equal(rows(kpiPopover('la', none))[6][1], '—');
  assert.deepEqual(rows(kpiPopover('hon', none)).slice(0, 2), [['Total honoraires', '0 €', 'c-gold'], ['Moyenne/litige', '0 €', '']]);
  assert.deepEqual(rows(kpiPopover('e30', none)).slice(4), [['Prochain contrat', '— aucun', ''], ['Date échéance', '—', '']]);
  const long = rows(kpiPopover('e30', dashFacts({ ctr: [DB.ctr[0]] }, NOW)))[4][1];
  assert.equal(long, 'Fourniture de béton prêt à…');
});

test('chart series and their popovers', () => {
  const f = dashFacts(DB, NOW);
  assert.deepEqual(typeSeries(f).map((s) => [s.key, s.count, s.share]), [
    ['Fourniture', 2, 1], ['Prestation de services', 0, 0], ['Distribution', 0, 0], ['Bail commercial', 0, 0], ['NDA', 2, 1], ['Partenariat', 0, 0], ['Cession', 0, 0],
  ]);
  assert.deepEqual(levelSeries(f).map((s) => [s.key, s.count, s.colour]), [['Faible', 1, '#48bb78'], ['Modere', 1, '#f6ad55'], ['Eleve', 1, '#fc8181'], ['Critique', 2, '#e53e3e']]);
  assert.deepEqual(rows(chartPopover('types', f)), [['Fourniture', '2', 'c-blue'], ['NDA', '2', 'c-blue'], ['—', '2', 'c-blue'], ['Licence', '1', 'c-blue'], ['Total', '7', 'c-gold']]);
  assert.deepEqual(typeSeries(dashFacts({}, NOW)).every((s) => s.share === 0), true);
  assert.deepEqual(rows(chartPopover('types', dashFacts({}, NOW)))[0], ['Aucun contrat', '—', '']);
});

test('activity: twelve months ending with the current one, bad dates left out', () => {
  const a = activitySeries(DB, NOW);
  assert.deepEqual(a.map((m) => m.initial).join(''), 'AMJJASONDJFM');
  assert.deepEqual([a[0].year, a[0].month, a[11].year, a[11].month], [2024, 4, 2025, 3]);
  assert.deepEqual(a.map((m) => [m.contracts, m.disputes]).filter(([c, d]) => c || d), [[1, 0], [0, 1], [1, 1]]);
  assert.deepEqual([a[11].contractsPx, a[11].disputesPx, a[0].contractsPx], [70, 70, 70]);
  const pop = rows(chartPopover('activity', dashFacts(DB, NOW), a));
  assert.deepEqual(pop, [['12 derniers mois', '7 contrats, 5 litiges', 'c-gold'], ['avr. 24', 'Contrats: 1 | Litiges: 0', ''],
    ['févr. 25', 'Contrats: 0 | Litiges: 1', ''], ['mars 25', 'Contrats: 1 | Litiges: 1', '']]);
  assert.deepEqual(rows(chartPopover('activity', dashFacts({}, NOW), activitySeries({}, NOW))).at(-1), ['Aucune activité récente', '—', '']);
});

test('financial synthesis over open disputes and running contracts', () => {
  assert.deepEqual(financeCards(dashFacts(DB, NOW)).map((c) => [c.title, plain(c.value), plain(c.detail)]), [
    ['Exposition totale risque', '200 000 €', '4 litiges ouverts · Risque moyen : 50 000 €'],
    ['Honoraires engagés', '7 000 €', '3 dossiers facturés · Ratio H/R : 3.5%'],
    ['Valeur contrats actifs', '150 000,5 €', '4 contrats en cours · Valeur moyenne : 37 500 €'],
  ]);
  assert.deepEqual(financeCards(dashFacts({}, NOW)).map((c) => plain(c.detail)), [
    '0 litiges ouverts · Risque moyen : 0 €', '0 dossiers facturés · Ratio H/R : 0%', '0 contrats en cours · Valeur moyenne : 0 €',
  ]);
});

test('short tables: nearest ends of any status, first active disputes, unfinished tasks', () => {
  assert.deepEqual(nearestEnds(DB, NOW).map((e) => [e.record.titre, e.days]), [['B', 0], ['Fourniture de béton prêt à l’emploi pour chantiers', 8], ['E', 16], ['C', 30], ['D', 31]]);
  assert.deepEqual(nearestEnds({ ctr: [{ titre: 'X', fin: at(200), stat: 'Résilié' }] }, NOW).map((e) => e.days), [200]);
  assert.deepEqual(firstActive(DB).map((l) => l.record.ref), ['LIT-1', 'LIT-2']);
  assert.deepEqual(pendingTasks(DB), [{ ref: 'LIT-1', task: 'b', phase: '', index: 0 }, { ref: 'LIT-4', task: 'c', phase: 'Audience', index: 3 }]);
  const many = { lit: [{ ref: 'L', checklist: Array.from({ length: 14 }, (_, i) => ({ task: `t${i}` })) }] };
  assert.equal(pendingTasks(many).length, 10);
});

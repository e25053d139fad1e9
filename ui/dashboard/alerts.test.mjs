import { test } from 'node:test';
import assert from 'node:assert/strict';
import { alertPopover, dashAlerts } from './alerts.js';

const NOW = new Date(2026, 2, 10, 23, 30); // 10 March 2026, late evening
const at = (days) => new Date(Date.UTC(2026, 2, 10 + days)).toISOString().slice(0, 10);
const contract = (days, extra = {}) => ({ ref: `CTR-${days}`, titre: `Contrat ${days}`, stat: 'En cours', fin: at(days), ...extra });
const text = (item) => `${item.lead}${item.strong}${item.tail}`;

test('contract windows: banner groups, red and yellow rows, by day count', () => {
  const cases = [
    // days, banner text (or null), list row lead (or null)
    [0, "Contrat CTR-0 — Contrat 0 expire aujourd'hui", ' Expire dans 7 jours : '],
    [1, 'Contrat CTR-1 — Contrat 1 expire dans 1 jour', ' Expire dans 7 jours : '],
    [3, 'Contrat CTR-3 — Contrat 3 expire dans 3 jours', ' Expire dans 7 jours : '],
    [4, 'Contrat CTR-4 — Contrat 4 expire dans 4 jours', ' Expire dans 7 jours : '],
    [7, 'Contrat CTR-7 — Contrat 7 expire dans 7 jours', ' Expire dans 7 jours : '],
    [8, null, ' A renouveler : '],
    [30, null, ' A renouveler : '],
    [31, null, null],
    [-1, null, null],
  ];
  for (const [days, banner, lead] of cases) {
    const a = dashAlerts({ ctr: [contract(days)] }, NOW);
    assert.deepEqual(a.banner.map(text), banner ? [banner] : [], `J${days}`);
    assert.deepEqual(a.list.map((r) => r.lead), lead ? [lead] : [], `J${days}`);
    assert.equal(a.count, (banner ? 1 : 0) + (lead ? 1 : 0));
  }
});

test('banner order: 0-3 days, then 4-7 days, then hearings, then critical disputes', () => {
  const db = {
    ctr: [contract(5), contract(2)],
    lit: [
      { ref: 'LIT-1', obj: 'Rupture', adv: 'Durand', niv: 'Critique', stat: 'En appel', aud: at(2) },
      { ref: 'LIT-2', obj: 'Vices', stat: 'Transactionnel', aud: at(0) },
    ],
  };
  const a = dashAlerts(db, NOW);
  assert.deepEqual(a.banner.map(text), [
    'Contrat CTR-2 — Contrat 2 expire dans 2 jours',
    'Contrat CTR-5 — Contrat 5 expire dans 5 jours',
    'Audience LIT-1 dans 2 jours — Rupture',
    "Audience LIT-2 aujourd'hui — Vices",
    'Litige critique LIT-1 — Rupture (Durand)',
  ]);
  assert.deepEqual(a.list.map(text), [' Litige critique : Rupture — Durand', ` Expire dans 7 jours : Contrat 5 — ${at(5).split('-').reverse().join('/')}`,
    ` Expire dans 7 jours : Contrat 2 — ${at(2).split('-').reverse().join('/')}`]);
  // A critical dispute counts twice: banner item and list row.
  assert.equal(a.count, 8);
  // The hearing card takes only active disputes: the "Transactionnel" one today is skipped.
  assert.equal(a.urgences.hearing.record.ref, 'LIT-1');
  assert.equal(a.urgences.contract.record.ref, 'CTR-2');
});

test('terminated contracts, bad dates and missing members never alert nor break', () => {
  const db = {
    ctr: [contract(1, { stat: 'Résilié' }), { stat: 'En cours', fin: '31/02/2025' }, { stat: 'En cours', fin: 'demain' }, { stat: 'En cours' }, null, { stat: 'En cours', fin: '2026-02-30' }],
    lit: [{ aud: 'demain' }, null, { niv: 'Critique' }, { ref: 'LIT-9', stat: 'Actif', aud: at(3) }],
  };
  const a = dashAlerts(db, NOW);
  assert.deepEqual(a.list, []);
  assert.deepEqual(a.banner.map(text), ['Audience LIT-9 dans 3 jours — ']);
  assert.equal(a.urgences.contract, null);
  assert.equal(a.urgences.hearing.days, 3);
  assert.deepEqual(dashAlerts(undefined, NOW), { banner: [], list: [], count: 0, urgences: { hearing: null, contract: null } });
});

test('urgency cards keep the earliest date, the first in stored order on a tie', () => {
  const db = { ctr: [contract(9, { ref: 'A' }), contract(4, { ref: 'B' }), contract(4, { ref: 'C' })] };
  assert.equal(dashAlerts(db, NOW).urgences.contract.record.ref, 'B');
});

test('a list row on a weekend or a holiday carries its warning', () => {
  // 10 March 2026 is a Tuesday: +4 is Saturday 14, +5 Sunday 15, +6 Monday 16.
  const a = dashAlerts({ ctr: [contract(4), contract(5), contract(6)] }, NOW);
  assert.deepEqual(a.list.map((r) => r.warning), ['tombe un samedi', 'tombe un dimanche', null]);
});

test('alert popovers show the record and its remaining days', () => {
  const db = {
    ctr: [contract(3, { type: '', partie: 'Müller' })],
    lit: [{ ref: 'LIT-1', obj: 'Rupture', niv: 'Critique', risque: '150000.5', aud: '' }],
  };
  const c = alertPopover({ kind: 'ctr', index: 0 }, db, NOW);
  assert.deepEqual(c.rows.map(([l, v]) => [l, v]), [['Référence', 'CTR-3'], ['Titre', 'Contrat 3'], ['Type', '—'], ['Partie', 'Müller'],
    ['Fin', at(3).split('-').reverse().join('/')], ['Jours restants', '3 j'], ['Statut', 'En cours']]);
  assert.equal(c.rows[5][2], 'c-red');
  const l = alertPopover({ kind: 'lit', index: 0 }, db, NOW);
  assert.deepEqual(l.rows.find(([label]) => label === 'Audience').slice(0, 2), ['Audience', '—']);
  assert.equal(l.rows.find(([label]) => label === 'Risque')[1].replace(/\s/g, ' '), '150 000,5 €');
  assert.equal(alertPopover({ kind: 'lit', index: 5 }, db, NOW), null);
});

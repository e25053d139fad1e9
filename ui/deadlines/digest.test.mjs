import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { digestRows, digestSummary, opensByItself } from './digest.js';

const NOW = new Date(2026, 2, 10, 7, 5); // Tuesday 10 March 2026, early morning
const DB = {
  ctr: [
    { ref: 'CTR-0001', titre: 'Bail Lyon', fin: '2026-03-17' },
    { ref: 'CTR-0002', titre: 'Maintenance', fin: '2026-06-10', noticePeriod: { value: 3, unit: 'mois' } }, // notice 10 March
    { ref: 'CTR-0003', titre: 'Passé', fin: '2026-03-09' },
    { ref: 'CTR-0004', titre: 'Lointain', fin: '2026-03-18' },
  ],
  lit: [
    { ref: 'LIT-0001', obj: 'Rupture', stat: 'Actif', aud: '2026-03-11', events: [{ id: 'e1', date: '2026-03-14', type: 'Conclusions' }] },
    // Commercial limitation (5 years from the opening): ends 12 March 2026.
    { ref: 'LIT-0002', obj: 'Impayés', stat: 'Actif', type_presc: 'commercial', date: '2021-03-12' },
    { ref: 'LIT-0003', obj: 'Gagné', stat: 'Clôturé – gagné', type_presc: 'commercial', date: '2021-03-12' },
  ],
};

test('the digest lists today and the next seven days, nearest first, each with its record', () => {
  const rows = digestRows(DB, NOW);
  assert.deepEqual(rows.map((r) => [r.when, r.date, r.kind, r.label, r.target.collection, r.target.index]), [
    ["Aujourd'hui", '10/03/2026', 'Préavis', 'Date limite de dénonciation — Maintenance', 'ctr', 1],
    ['Demain', '11/03/2026', 'Audience', 'Audience — Rupture', 'lit', 0],
    ['J-2', '12/03/2026', 'Prescription', 'Fin de prescription — Impayés', 'lit', 1],
    ['J-4', '14/03/2026', 'Événement', 'Conclusions — Rupture', 'lit', 0],
    ['J-7', '17/03/2026', 'Fin de contrat', 'Fin du contrat Bail Lyon', 'ctr', 0],
  ]);
  assert.deepEqual(rows.map((r) => r.key), [
    'CTR-0002:preavis:2026-03-10', 'LIT-0001:aud:2026-03-11', 'LIT-0002:presc:2026-03-12', 'LIT-0001:event:e1:2026-03-14', 'CTR-0001:fin:2026-03-17',
  ]);
  assert.equal(rows[3].warning, 'tombe un samedi');
  assert.equal(digestSummary(rows), "1 aujourd'hui · 4 dans les 7 prochains jours");
  assert.match(digestSummary([]), /^Rien n'arrive à échéance/);
});

test('the panel opens by itself once a day, or whenever the launch asks for it', () => {
  assert.equal(opensByItself(null, '2026-03-10', false), true);
  assert.equal(opensByItself('2026-03-09', '2026-03-10', false), true);
  assert.equal(opensByItself('2026-03-10', '2026-03-10', false), false);
  assert.equal(opensByItself('2026-03-10', '2026-03-10', true), true);
});

test('the same rows in any time zone, late at night as early in the morning', () => {
  const url = new URL('./digest.js', import.meta.url).href;
  const script = `import { digestRows } from ${JSON.stringify(url)};
    const db = ${JSON.stringify(DB)};
    console.log(JSON.stringify([new Date(2026, 2, 10, 0, 1), new Date(2026, 2, 10, 23, 59)].map((now) => digestRows(db, now).map((r) => r.key))));`;
  const seen = new Set();
  for (const TZ of ['Europe/Paris', 'Pacific/Kiritimati', 'America/New_York', 'UTC']) {
    seen.add(execFileSync(process.execPath, ['--input-type=module', '-e', script], { env: { ...process.env, TZ }, encoding: 'utf8' }).trim());
  }
  assert.equal(seen.size, 1);
  const [early, late] = JSON.parse([...seen][0]);
  assert.deepEqual(early, late);
  assert.equal(early.length, 5);
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { detailContent } from './detail-lines.js';
import { fmtEur } from '../frame/format.js';

const db = {
  soc: [{ ref: 'SOC-1', nom: 'Alpha SAS', forme: 'SAS', siren: '', pays: 'France', capital: '150000', stat: 'Active', tags: ['groupe', 'fr'] }],
  ctr: [
    { ref: 'CTR-0001', titre: 'Bail', soc: 'SOC-1', fin: '2026-03-09', val: '8500.50', stat: 'Résilié' },
    { ref: 'CTR-0002', titre: 'NDA', soc: 'Alpha SAS', fin: '2026-03-11' },
    { ref: 'CTR-0003', titre: 'Cession', soc: 'Beta', fin: '' },
    { ref: 'CTR-0004', titre: 'Jour J', fin: '2026-03-10' },
  ],
  lit: [{ ref: 'LIT-0001', obj: 'Impayés', adv: 'Alpha SAS', niv: 'Élevé', risque: '', stat: 'Clôturé – gagné' }, { adv: 'Gamma' }],
  cons: [],
};
const now = new Date(2026, 2, 10, 23, 30);
const line = (content, label) => content.lines.find(([l]) => l === label)[1];

test('contract detail counts the days left from today', () => {
  const cases = [[0, 'Expiré'], [1, '1 j'], [2, '–'], [3, 'Expiré']];
  for (const [i, shown] of cases) assert.equal(line(detailContent('ctr', i, db, now), 'Jours restants'), shown, `contract ${i}`);
  const c = detailContent('ctr', 0, db, now);
  assert.equal(c.title, 'CTR-0001 — Bail');
  assert.equal(line(c, 'Fin'), '09/03/2026');
  assert.equal(line(c, 'Valeur'), fmtEur('8500.50'));
  assert.match(fmtEur('8500.50'), /^8\s500,5 €$/);
  assert.equal(line(c, 'Notes'), '–');
});

test('company detail lists its links by name or reference', () => {
  const c = detailContent('soc', 0, db, now);
  assert.equal(c.title, 'Alpha SAS');
  assert.equal(line(c, 'SIREN'), '–');
  assert.equal(line(c, 'Tags'), 'groupe, fr');
  assert.equal(line(c, 'Contrats liés'), '2 contrat(s)');
  assert.equal(line(c, 'Litiges liés'), '1 litige(s)');
  assert.deepEqual(line(c, 'Statut'), { badge: 'sb', value: 'Active' });
});

test('dispute detail and missing records', () => {
  const c = detailContent('lit', 0, db, now);
  assert.equal(c.title, 'LIT-0001 — Impayés');
  assert.equal(line(c, 'Risque'), '–');
  assert.deepEqual(line(c, 'Niveau'), { badge: 'rb', value: 'Élevé' });
  assert.equal(detailContent('lit', 1, db, now).title, '– — –');
  assert.equal(detailContent('presc', 0, db, now).title, 'LIT-0001 — Prescription', 'the limitation variant reads the disputes');
  for (const [kind, i] of [['lit', 5], ['soc', -1], ['presc', 5], ['cons', 0]]) assert.equal(detailContent(kind, i, db, now), null, `${kind} ${i}`);
});

test('company capital: a number in French format, any other text as stored; tags stored as a text', () => {
  const cases = [['150000', fmtEur('150000')], ['1 000 000 €', '1 000 000 €'], ['NC', 'NC'], ['', '–'], [undefined, '–'], [2500.5, fmtEur(2500.5)]];
  for (const [capital, shown] of cases) {
    assert.equal(line(detailContent('soc', 0, { ...db, soc: [{ nom: 'X', capital }] }, now), 'Capital'), shown, String(capital));
  }
  assert.equal(line(detailContent('soc', 0, { ...db, soc: [{ nom: 'X', tags: 'groupe,fr' }] }, now), 'Tags'), 'groupe, fr');
});

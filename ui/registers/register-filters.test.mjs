import test from 'node:test';
import assert from 'node:assert/strict';
import {
  keptTags, tagChips, toggleTag, filterSoc, socCountries, socLinks, ctrLinkedLits, filterCtr, filterLit,
  litJurChoices, toggleSort, sortMark, sortPositions,
} from './register-filters.js';

const refsAt = (list, idx) => idx.map((i) => list[i].ref);

const SOCS = [
  { ref: 'SOC-1', nom: 'Norvane SAS', forme: 'SAS', pays: 'France', stat: 'Active', tags: ['groupe', 'holding'] },
  { ref: 'SOC-2', nom: 'Norvane GmbH', forme: 'GmbH', pays: 'Allemagne', stat: 'En sommeil', tags: ['groupe'] },
  { ref: 'SOC-3', nom: 'Atelier Sud', forme: 'EURL', pays: 'France', stat: 'Dissoute' },
  { ref: 'SOC-4', nom: 'Belge SA', forme: 'SA', pays: 'Belgique', stat: 'Active', tags: ['holding', 'audit'] },
];

test('company filters combine search, form, status, country and chips', () => {
  const cases = [
    ['no filter', {}, ['SOC-1', 'SOC-2', 'SOC-3', 'SOC-4']],
    ['search any case, whole record', { search: 'FRANCE' }, ['SOC-1', 'SOC-3']],
    ['field names are searched too', { search: 'nom' }, ['SOC-1', 'SOC-2', 'SOC-3', 'SOC-4']],
    ['form', { forme: 'EURL' }, ['SOC-3']],
    ['status', { stat: 'Active' }, ['SOC-1', 'SOC-4']],
    ['country and status', { pays: 'France', stat: 'Active' }, ['SOC-1']],
    ['one chip', { tags: ['holding'] }, ['SOC-1', 'SOC-4']],
    ['two chips need both', { tags: ['groupe', 'holding'] }, ['SOC-1']],
    ['nothing', { search: 'absent' }, []],
  ];
  for (const [label, view, expected] of cases) assert.deepEqual(refsAt(SOCS, filterSoc(SOCS, view)), expected, label);
});

test('tag chips list every tag once in order of first occurrence; a click toggles it', () => {
  assert.deepEqual(tagChips(SOCS), ['groupe', 'holding', 'audit']);
  assert.deepEqual(tagChips([]), []);
  // tags stored as a text (an import) are its comma-separated tags
  assert.deepEqual(tagChips([{ tags: 'litige, urgent' }, { tags: ['x'] }, { tags: 3 }]), ['litige', 'urgent', 'x']);
  assert.deepEqual(filterSoc([{ tags: 'litige,urgent' }, { tags: ['litige'] }], { tags: ['urgent'] }), [0]);
  assert.deepEqual(toggleTag(['a'], 'b'), ['a', 'b']);
  assert.deepEqual(toggleTag(['a', 'b'], 'a'), ['b']);
});

test('a selected chip whose tag no record carries any more stops filtering', () => {
  const cases = [
    [['holding'], ['groupe', 'holding'], ['holding']],
    [['supprimé', 'holding'], ['groupe', 'holding'], ['holding']],
    [['autre profil'], [], []],
    [[], ['groupe'], []],
  ];
  for (const [selected, chips, kept] of cases) assert.deepEqual(keptTags(selected, chips), kept, selected.join());
});

test('country choices and company links', () => {
  assert.deepEqual(socCountries([...SOCS, { pays: '' }, {}]), ['Allemagne', 'Belgique', 'France']);
  const db = {
    ctr: [{ soc: 'SOC-1' }, { soc: 'Norvane SAS' }, { soc: 'SOC-2' }, { soc: '' }],
    lit: [{ adv: 'Norvane SAS' }, { adv: '' }, {}],
    cons: [{ soc: 'SOC-1' }, { soc: 'Norvane SAS' }],
  };
  assert.deepEqual(socLinks(SOCS[0], db), { contrats: 2, litiges: 1, consultations: 1 });
  assert.deepEqual(socLinks({ ref: 'SOC-9', nom: '' }, db), { contrats: 0, litiges: 0, consultations: 0 });
  const lits = [{ ctr: 'CTR-0001' }, { ctr: 'CTR-0002' }, { ctr: 'CTR-0001' }];
  assert.deepEqual(ctrLinkedLits({ ref: 'CTR-0001' }, lits), [0, 2]);
  assert.deepEqual(ctrLinkedLits({ ref: '' }, [{ ctr: '' }]), []);
});

const CTRS = [
  { ref: 'CTR-0001', titre: 'Fourniture acier', type: 'Fourniture', fin: '2025-06-30', stat: 'En cours', tags: ['rgpd'] },
  { ref: 'CTR-0002', titre: 'Bail siège', type: 'Bail commercial', fin: '', stat: 'Expiré' },
  { ref: 'CTR-0003', titre: 'NDA Alpha', type: 'NDA', fin: '2024-12-31', stat: 'Expire', tags: ['rgpd', 'urgent'] },
  { ref: 'CTR-0004', titre: 'Distribution', type: 'Distribution', fin: '2026-01-15', stat: 'Resilie' },
  { ref: 'CTR-0005', titre: 'Cession', type: 'Cession', fin: '31/12/2025', stat: 'Brouillon' },
];

test('contract filters: status by state, type, chips and the end-date range', () => {
  const cases = [
    ['"Expire" selects both spellings', { stat: 'Expire' }, ['CTR-0002', 'CTR-0003']],
    ['"Resilie"', { stat: 'Resilie' }, ['CTR-0004']],
    ['type', { type: 'NDA' }, ['CTR-0003']],
    ['chip', { tags: ['rgpd'] }, ['CTR-0001', 'CTR-0003']],
    // no end date runs on: after any "Du", never before an "Au"; an unreadable date meets no bound
    ['Du only', { from: '2025-01-01' }, ['CTR-0001', 'CTR-0002', 'CTR-0004']],
    ['Au only', { to: '2025-06-30' }, ['CTR-0001', 'CTR-0003']],
    ['Du and Au with ET: within the period', { from: '2025-01-01', to: '2025-12-31' }, ['CTR-0001']],
    ['Du and Au with OU: either bound', { from: '2025-07-01', to: '2024-12-31', logic: 'OU' }, ['CTR-0002', 'CTR-0003', 'CTR-0004']],
    ['range and another filter still combine with AND', { from: '2025-01-01', stat: 'En cours' }, ['CTR-0001']],
  ];
  for (const [label, view, expected] of cases) assert.deepEqual(refsAt(CTRS, filterCtr(CTRS, view)), expected, label);
});

test('contract sort: contracts without end date last ascending, first descending; stable; the records never move', () => {
  const list = CTRS.slice(0, 4);
  const stored = list.slice();
  const all = [0, 1, 2, 3];
  const sorted = (kind, records, state, shown = records.map((_, i) => i)) => refsAt(records, sortPositions(records, shown, kind, state));
  assert.deepEqual(sorted('ctr', list, { key: 'fin', dir: 1 }), ['CTR-0003', 'CTR-0001', 'CTR-0004', 'CTR-0002']);
  assert.deepEqual(sorted('ctr', list, { key: 'fin', dir: -1 }), ['CTR-0002', 'CTR-0004', 'CTR-0001', 'CTR-0003']);
  assert.deepEqual(sorted('ctr', list, { key: 'fin', dir: 1 }, [3, 1, 0]), ['CTR-0001', 'CTR-0004', 'CTR-0002'], 'only the positions given');
  const same = [{ ref: 'a', stat: 'X' }, { ref: 'b', stat: 'A' }, { ref: 'c', stat: 'X' }, { ref: 'd' }];
  assert.deepEqual(sorted('ctr', same, { key: 'stat', dir: -1 }), ['a', 'c', 'b', 'd']);
  assert.equal(sortPositions(list, all, 'ctr', null), all, 'no column: the positions as given');
  assert.deepEqual(all, [0, 1, 2, 3]);
  assert.deepEqual(list, stored);
});

test('sort headers: a click sets the column ascending, a second reverses it', () => {
  let state = null;
  state = toggleSort(state, 'fin');
  assert.deepEqual(state, { key: 'fin', dir: 1 });
  assert.deepEqual([sortMark(state, 'fin'), sortMark(state, 'ref')], ['▲', '⇅']);
  state = toggleSort(state, 'fin');
  assert.equal(sortMark(state, 'fin'), '▼');
  assert.deepEqual(toggleSort(state, 'ref'), { key: 'ref', dir: 1 });
});

test('dispute amount sort is numeric; pinned disputes stay first, each group sorted', () => {
  const lits = [{ ref: 'A', risque: '15000' }, { ref: 'B', risque: '900' }, { ref: 'C', risque: '' }, { ref: 'D', risque: 'n/a' }, { ref: 'E', risque: '1200.5' }];
  const byAmount = { key: 'risque', dir: 1 };
  assert.deepEqual(refsAt(lits, filterLit(lits, [], { sort: byAmount })), ['C', 'D', 'B', 'E', 'A']);
  assert.deepEqual(refsAt(lits, filterLit(lits, ['A', 'E'], { sort: byAmount })), ['E', 'A', 'C', 'D', 'B']);
  assert.deepEqual(lits.map((l) => l.ref), ['A', 'B', 'C', 'D', 'E']);
});

const LITS = [
  { ref: 'LIT-0001', obj: 'Retard livraison', jur: 'TC Paris', niv: 'Eleve', stat: 'Actif', date: '2024-03-01', tags: ['urgent'] },
  { ref: 'LIT-0002', obj: 'Vice caché', jur: 'TJ Lyon', niv: 'Élevé', stat: 'Clôturé – gagné', date: '2023-05-10' },
  { ref: 'LIT-0003', obj: 'Licenciement', jur: 'CPH Paris', niv: 'Faible', stat: 'Cloture - gagne', date: '' },
  { ref: 'LIT-0004', obj: 'Contrefaçon', jur: 'TC Paris', niv: 'Critique', stat: 'En appel', date: '2025-01-20', tags: ['urgent', 'pi'] },
  { ref: 'LIT-0005', obj: 'Impayé', jur: 'TJ Lyon', niv: 'Moyen', stat: 'Actif', date: 'mars 2024' },
];

test('disputes: pinned first in their own order, then the others', () => {
  const cases = [
    ['no pin', [], ['LIT-0001', 'LIT-0002', 'LIT-0003', 'LIT-0004', 'LIT-0005']],
    ['third pinned moves to the top', ['LIT-0003'], ['LIT-0003', 'LIT-0001', 'LIT-0002', 'LIT-0004', 'LIT-0005']],
    ['pins keep the list order, not the pin order', ['LIT-0004', 'LIT-0002', 'LIT-9999'], ['LIT-0002', 'LIT-0004', 'LIT-0001', 'LIT-0003', 'LIT-0005']],
  ];
  for (const [label, pins, expected] of cases) assert.deepEqual(refsAt(LITS, filterLit(LITS, pins)), expected, label);
  assert.deepEqual(refsAt(LITS, filterLit(LITS, ['LIT-0005'], { stat: 'Actif' })), ['LIT-0005', 'LIT-0001']);
});

test('dispute filters: states, chips and the advanced bar with ET and OU', () => {
  const cases = [
    ['won, both spellings', { stat: 'Cloture - gagne' }, ['LIT-0002', 'LIT-0003']],
    ['level Eleve takes Élevé', { niv: 'Eleve' }, ['LIT-0001', 'LIT-0002']],
    ['Moyen is Modere', { niv: 'Modere' }, ['LIT-0005']],
    ['chips', { tags: ['urgent', 'pi'] }, ['LIT-0004']],
    ['court and level, ET', { jur: 'TC Paris', niv2: 'Critique' }, ['LIT-0004']],
    ['court and level, OU', { jur: 'TC Paris', niv2: 'Faible', logic: 'OU' }, ['LIT-0001', 'LIT-0003', 'LIT-0004']],
    // undated disputes escape date bounds; an unreadable date meets none
    ['Du only', { from: '2024-01-01' }, ['LIT-0001', 'LIT-0003', 'LIT-0004']],
    ['Du and Au', { from: '2024-01-01', to: '2024-12-31' }, ['LIT-0001', 'LIT-0003']],
    ['court OU date', { jur: 'TJ Lyon', from: '2025-01-01', logic: 'OU' }, ['LIT-0002', 'LIT-0004', 'LIT-0005']],
    ['advanced bar ANDs with the first bar', { stat: 'Actif', jur: 'TC Paris', niv2: 'Faible', logic: 'OU' }, ['LIT-0001']],
  ];
  for (const [label, view, expected] of cases) assert.deepEqual(refsAt(LITS, filterLit(LITS, [], view)), expected, label);
});

test('court choices keep the previous choice only while it exists', () => {
  assert.deepEqual(litJurChoices(LITS, 'TJ Lyon'), { options: ['CPH Paris', 'TC Paris', 'TJ Lyon'], selected: 'TJ Lyon' });
  assert.deepEqual(litJurChoices(LITS.slice(0, 1), 'TJ Lyon'), { options: ['TC Paris'], selected: '' });
});

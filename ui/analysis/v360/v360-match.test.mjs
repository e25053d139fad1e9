import { test } from 'node:test';
import assert from 'node:assert/strict';
import { companyView, findCompany } from './v360-match.js';

const DB = {
  soc: [{ ref: 'SOC-1', nom: 'ACME SAS' }, { ref: 'SOC-2', nom: 'ACME' }, { ref: 'SOC-3', nom: 'Vide' }],
  ctr: [
    { ref: 'CTR-0001', partie: 'ACME' },
    { ref: 'CTR-0002', partie: 'ACME', tags: ['ACME SAS'] },
    { ref: 'CTR-0003', partie: 'acme sas' },
  ],
  lit: [
    { ref: 'LIT-0001', adv: 'acme sas', risque: '150000' },
    { ref: 'LIT-0002', adv: 'Autre', tags: ['ACME SAS'], risque: '2500.50' },
    { ref: 'LIT-0003', adv: 'ACME', risque: 'n/c' },
  ],
  cons: [{ ref: 'CONS-0001', dem: 'Service juridique ACME SAS' }, { ref: 'CONS-0002', dem: 'Direction' }],
};

const refs = (view) => ({ ctr: view.ctr.map((m) => m.record.ref), lit: view.lit.map((m) => m.record.ref), cons: view.cons.map((m) => m.record.ref), risk: view.risk });

test('records concerning a company, by the rules of the view', () => {
  assert.deepEqual(refs(companyView(DB, DB.soc[0])), {
    ctr: ['CTR-0002'], // counterparty ACME is not ACME SAS; the tag is; case counts for contracts
    lit: ['LIT-0001', 'LIT-0002'], // adversary with case ignored, or tag
    cons: ['CONS-0001'],
    risk: 152500.5,
  });
  assert.deepEqual(refs(companyView(DB, DB.soc[1])), { ctr: ['CTR-0001', 'CTR-0002'], lit: ['LIT-0003'], cons: ['CONS-0001'], risk: 0 });
  assert.deepEqual(refs(companyView(DB, DB.soc[2])), { ctr: [], lit: [], cons: [], risk: 0 });
});

test('a company is found by reference first, then by name', () => {
  assert.equal(findCompany(DB.soc, 'SOC-2'), 1);
  assert.equal(findCompany(DB.soc, 'ACME'), 1);
  assert.equal(findCompany([{ ref: 'X', nom: 'SOC-9' }, { ref: 'SOC-9', nom: 'Y' }], 'SOC-9'), 1);
  assert.equal(findCompany(DB.soc, 'Inconnue'), -1);
  assert.equal(findCompany(DB.soc, ''), -1);
});

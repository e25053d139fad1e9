// Records of a company group of any size, linked as real profiles are, for the
// layout tests and the bench.

/** A group of `companies` companies, `contracts` contracts and `disputes` disputes. */
export function groupRecords({ companies, contracts, disputes }) {
  const soc = Array.from({ length: companies }, (_, i) => ({ ref: `SOC-${i + 1}`, nom: `Société ${i + 1}`, forme: 'SAS', pays: 'France' }));
  const ctr = Array.from({ length: contracts }, (_, i) => ({
    ref: `CTR-${String(i + 1).padStart(4, '0')}`, titre: `Contrat ${i + 1}`, type: 'Prestation de services',
    soc: i % 3 === 0 ? `SOC-${(i % companies) + 1}` : `Société ${((i * 7) % companies) + 1}`, stat: 'En cours',
  }));
  const lit = Array.from({ length: disputes }, (_, i) => ({
    ref: `LIT-${String(i + 1).padStart(4, '0')}`, obj: `Litige ${i + 1}`, niv: 'Modere', stat: 'Actif',
    adv: i % 4 === 0 ? `Adversaire externe ${i}` : `Société ${((i * 13) % companies) + 1}`,
    ctr: i % 2 === 0 ? `CTR-${String((i % contracts) + 1).padStart(4, '0')}` : '',
  }));
  return { soc, ctr, lit, cons: [] };
}

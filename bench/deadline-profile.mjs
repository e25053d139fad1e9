// The large profile of the deadline-page benchmarks, built in the page (window.DB),
// and one drawing timed there: shared by the Chromium and the real-window runs.
// Runs in the page: the records are made there rather than sent over the wire.
export function fillProfile() {
  let seed = 7;
  const random = () => ((seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0) / 4294967296);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const date = () => {
    if (random() < 0.01) return pick(['', '31/02/2025', 'demain', '2025-02-30']);
    const d = new Date(Date.UTC(2023, 0, 1 + Math.floor(random() * 6 * 365)));
    return d.toISOString().slice(0, 10);
  };
  const db = window.DB;
  for (let i = 0; i < 2000; i += 1) db.soc.push({ ref: `SOC-${i + 1}`, nom: `Société ${i}`, forme: pick(['SAS', 'SARL', 'SA', 'GIE']), stat: 'Active', tags: [] });
  for (let i = 0; i < 10000; i += 1) {
    db.ctr.push({
      ref: `CTR-${String(i + 1).padStart(4, '0')}`, titre: `Contrat de ${pick(['fourniture', 'prestation', 'distribution', 'bail'])} n° ${i}`,
      type: pick(['Fourniture', 'Prestation de services', 'Distribution', 'Bail commercial', 'NDA', 'Partenariat', 'Cession']),
      partie: `Partenaire ${i % 300}`, soc: `SOC-${(i % 2000) + 1}`, debut: date(), fin: date(), val: String(Math.floor(random() * 500000)),
      stat: pick(['En cours', 'En cours', 'Expiré', 'Résilié', 'En négociation']), tags: [],
    });
  }
  for (let i = 0; i < 10000; i += 1) {
    db.lit.push({
      ref: `LIT-${String(i + 1).padStart(4, '0')}`, obj: `Litige commercial n° ${i}`, adv: `Adversaire ${i % 500}`, jur: 'Tribunal de commerce de Paris',
      risque: String(Math.floor(random() * 300000)), honoraires: String(Math.floor(random() * 20000)), niv: pick(['Faible', 'Modere', 'Eleve', 'Critique']),
      stat: pick(['Actif', 'En appel', 'Transactionnel', 'Clôturé – gagné', 'Clôturé – perdu']), date: date(), aud: random() < 0.3 ? date() : '',
      events: Array.from({ length: 8 }, () => ({ date: date(), type: pick(['Assignation', 'Audience', 'Jugement', 'Appel', 'Expertise']), desc: 'Étape de procédure' })),
      checklist: i % 10 ? [] : [{ task: 'Conclusions', phase: 'Procédure', done: false }], tags: [],
    });
  }
}

// Runs in the page: one drawing, timed to the end of the script and to the next painted frame.
export function timeDrawing(key) {
  return new Promise((resolve) => {
    const start = performance.now();
    window.drawPage(key);
    const script = performance.now() - start;
    requestAnimationFrame(() => setTimeout(() => resolve({ script, painted: performance.now() - start }), 0));
  });
}


// One named save (a contract edited through its dialog names that contract) of the
// records layer's saver, in node, on a 20-record profile and on 10,000 disputes
// (events, history) + 10,000 contracts, once every record is bound to its text:
// CPU time of the comparison against the store, to the batch handed to the backend.
// The host's write is not part of it (bench/storage-profiles times the whole path).
// Run: node bench/save-path.mjs
import { cpus, loadavg } from 'node:os';
import { createSaver } from '../ui/records/store/saver.js';

const ROUNDS = 15;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const cpuMs = (since) => { const { user, system } = process.cpuUsage(since); return (user + system) / 1000; };

function profile(contracts, disputes) {
  const db = { soc: [], ctr: [], lit: [], cons: [] };
  for (let i = 0; i < contracts; i++) db.ctr.push({ ref: `CTR-${i + 1}`, titre: `Contrat de prestation n° ${i}`, type: 'Prestation', stat: 'En cours', fin: '2026-05-01', val: String(i * 100), tags: ['stratégique'], notes: 'Clause de révision' });
  for (let i = 0; i < disputes; i++) {
    db.lit.push({ ref: `LIT-${i + 1}`, obj: `Litige commercial n° ${i}`, adv: `Adversaire ${i}`, jur: 'Tribunal de commerce de Paris', stat: 'Actif', niv: 'Eleve', tags: ['urgent'],
      events: Array.from({ length: 8 }, (_, k) => ({ date: `2024-05-0${1 + k}`, type: 'Audience', desc: 'Étape de procédure' })),
      hist: Array.from({ length: 20 }, (_, k) => ({ date: `12/03/2025 10:${k}`, txt: 'Fiche consultée', type: 'info' })) });
  }
  return db;
}

const backend = { commit: async () => {} };
const pause = () => new Promise((resolve) => setImmediate(resolve));

async function measure(label, contracts, disputes) {
  const db = profile(contracts, disputes);
  const cnt = { s: 1, c: contracts + 1, l: disputes + 1, k: 1 };
  const saver = createSaver('bench', { seq: 0, texts: new Map() }, { backend, notify: () => {}, now: () => 1736500000000, diff: { pause } });
  await saver.request(db, cnt); // the first save binds every record to its text
  const cpu = [];
  const wall = [];
  for (let n = 0; n < ROUNDS; n++) {
    const edited = db.ctr[n % contracts];
    edited.stat = n % 2 ? 'En cours' : 'Résilié';
    const started = performance.now();
    const since = process.cpuUsage();
    await saver.request(db, cnt, { changed: [edited] });
    cpu.push(cpuMs(since));
    wall.push(performance.now() - started);
  }
  await saver.flush();
  console.log(`  ${label}: CPU median ${median(cpu).toFixed(1)} ms (worst ${Math.max(...cpu).toFixed(1)}), wall median ${median(wall).toFixed(1)} ms`);
  return median(cpu);
}

console.log(`Named save in node (load ${loadavg().map((l) => l.toFixed(1)).join(' ')} on ${cpus().length} shared cores):`);
const small = await measure('20 records', 10, 10);
const large = await measure('10,000 disputes + 10,000 contracts', 10000, 10000);
console.log(`  ratio ${(large / small).toFixed(1)}`);

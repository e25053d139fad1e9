// Times one keystroke of the disputes search box over 10,000 disputes carrying
// events, history and attached files, as the page filters them.
// Run: node bench/search-lit.mjs
import { randomBytes } from 'node:crypto';
import { searchPredicate, warmSearch } from '../ui/matters/search-index.js';

const COUNT = 10000;
const WORDS = ['assignation', 'audience', 'jugement', 'appel', 'expertise', 'transaction', 'fournisseur',
  'contrat', 'résiliation', 'préjudice', 'société', 'tribunal', 'commerce', 'Paris', 'Lyon', 'créance',
  'pénalités', 'retard', 'livraison', 'conformité', 'garantie', 'vice', 'caché', 'salarié', 'licenciement'];

let seed = 42;
const random = () => ((seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0) / 4294967296);
const pick = (list) => list[Math.floor(random() * list.length)];
const words = (n) => Array.from({ length: n }, () => pick(WORDS)).join(' ');

function attachment(n) {
  return {
    id: `pj-${1736500000000 + n}-${n.toString(36).padStart(6, '0')}`,
    name: `piece-${n}.pdf`,
    size: 3000,
    data: 'data:application/pdf;base64,' + randomBytes(3000).toString('base64'),
    date: '2025-01-10',
  };
}

function dispute(i) {
  return {
    ref: 'LIT-' + String(i + 1).padStart(4, '0'),
    obj: words(4), adv: 'Société ' + pick(WORDS), jur: 'Tribunal de commerce de ' + pick(['Paris', 'Lyon', 'Nanterre']),
    rg: 'RG ' + (20000 + i), risque: String(Math.floor(random() * 200000)), honoraires: '',
    niv: pick(['Faible', 'Modere', 'Eleve', 'Critique']), date: `2024-0${1 + (i % 9)}-1${i % 9}`, date_dec: '',
    type_presc: '', stat: pick(['Actif', 'En appel', 'Clôturé – gagné']), ctr: '', avocat: 'Me Durand, cabinet Lefort',
    avocat_contact: 'durand@lefort.fr', aud: '', notes: words(25), tags: ['urgent', 'client ' + (i % 7)],
    events: Array.from({ length: 8 }, (_, k) => ({
      date: `2024-05-0${1 + k}`, type: pick(['Audience', 'Jugement', 'Assignation']), desc: words(12),
      docs: [{ nom: 'Conclusions', url: '' }], attachments: k < 2 ? [attachment(i * 10 + k)] : [],
    })),
    hist: Array.from({ length: 30 }, (_, k) => ({ date: `12/03/2025 10:${String(k).padStart(2, '0')}`, txt: 'Fiche consultee', type: 'info' })),
    attachments: [attachment(i * 10 + 9)],
  };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function keystroke(records, text, unchanged) {
  const start = performance.now();
  const matches = searchPredicate(text, { unchanged });
  let found = 0;
  for (const r of records) if (matches(r)) found += 1;
  return { ms: performance.now() - start, found };
}

// Typing "tribunal lyon", then a run of letters found nowhere in the text.
const KEYS = ['t', 'tr', 'tri', 'trib', 'tribu', 'tribun', 'tribuna', 'tribunal', 'tribunal ', 'tribunal l',
  'tribunal ly', 'tribunal lyo', 'tribunal lyon', 'q', 'qz', 'qzx', 'qzxw', 'qzxwv'];

// The page checks records for changes on the first redraw after other actions;
// keystrokes that follow only change the search text.
function run(records, label) {
  const times = KEYS.map((k, i) => keystroke(records, k, i > 0));
  if (process.env.DETAIL) console.log(times.map((t, i) => `${KEYS[i]}:${t.ms.toFixed(0)}/${t.found}`).join(" "));
  console.log(`${label}: first keystroke (checks every record) ${times[0].ms.toFixed(1)} ms; then median ${median(times.map((t) => t.ms)).toFixed(1)} ms, worst ${Math.max(...times.map((t) => t.ms)).toFixed(1)} ms per keystroke`);
  return times;
}

const records = Array.from({ length: COUNT }, (_, i) => dispute(i));
const chars = records.reduce((sum, r) => sum + JSON.stringify(r).length, 0);
console.log(`${COUNT} disputes, ${(chars / 1e6).toFixed(0)} million characters of record text`);

let start = performance.now();
warmSearch(records);
console.log(`preparing every record once: ${(performance.now() - start).toFixed(0)} ms`);
const naive = (text) => { const q = text.toLowerCase(); return records.filter((r) => JSON.stringify(r).toLowerCase().includes(q)).length; };

run(records, 'warm index');

// One record changes in place, as an edit or a new event does.
records[5000].notes += ' tribunal de lyon';
records[4000].events.push({ date: '2025-03-01', type: 'Audience', desc: 'renvoi', docs: [], attachments: [] });
const afterChange = run(records, 'after one record change');

start = performance.now();
const plain = naive('tribunal lyon');
console.log(`plain serialise-and-search, one keystroke: ${(performance.now() - start).toFixed(0)} ms`);
if (plain !== afterChange[KEYS.indexOf('tribunal lyon')].found) throw new Error('index and plain search disagree');

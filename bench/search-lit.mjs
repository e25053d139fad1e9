// Times one keystroke's filtering in the disputes search box over 10,000
// disputes carrying events, history and attached files.
// Run: node --expose-gc bench/search-lit.mjs   (the flag adds the memory figure)
import { randomBytes } from 'node:crypto';
import { warmSearch } from '../ui/registers/search-index.js';
import { filterLit } from '../ui/registers/register-filters.js';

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

// One redraw's filtering, as the disputes page does it: pinned first, then every filter.
function filtering(records, text, unchanged) {
  const start = performance.now();
  const shown = filterLit(records, PINS, { search: text }, { unchanged });
  return { ms: performance.now() - start, found: shown.length };
}

const PINS = ['LIT-0042', 'LIT-9000'];
const typed = (...words) => words.flatMap((w) => [...w].map((_, i) => w.slice(0, i + 1)));
// Words typed letter by letter (each session its own, so no answer is remembered
// from the other), and runs of base64 letters found in no text, which are
// therefore looked for inside every attached file.
const SESSIONS = [
  { typing: typed('tribunal lyon', 'renvoi'), stress: typed('qzxwv') },
  { typing: typed('jugement appel', 'nanterre'), stress: typed('wkqjz') },
];

// The first redraw after anything else checks every record for changes made in
// place; the keystrokes that follow only change the search text.
function session(records, label, keys) {
  const first = filtering(records, 'audience', false);
  const typing = keys.typing.map((k) => filtering(records, k, true));
  const stress = keys.stress.map((k) => filtering(records, k, true));
  const ms = (list) => list.map((t) => t.ms);
  console.log(`${label}:`);
  console.log(`  first redraw, every record checked for changes: ${first.ms.toFixed(1)} ms`);
  console.log(`  keystroke, typing words: median ${median(ms(typing)).toFixed(1)} ms, worst ${Math.max(...ms(typing)).toFixed(1)} ms`);
  console.log(`  keystroke, base64-only letters found nowhere: median ${median(ms(stress)).toFixed(1)} ms, worst ${Math.max(...ms(stress)).toFixed(1)} ms`);
  if (process.env.DETAIL) {
    const all = [...keys.typing, ...keys.stress];
    const times = [...typing, ...stress];
    console.log('  ' + all.map((k, i) => `${k}:${times[i].ms.toFixed(0)}`).join(' '));
  }
  return new Map(keys.typing.map((k, i) => [k, typing[i].found]));
}

const records = Array.from({ length: COUNT }, (_, i) => dispute(i));
const chars = records.reduce((sum, r) => sum + JSON.stringify(r).length, 0);
console.log(`${COUNT} disputes, ${(chars / 1e6).toFixed(0)} million characters of record text`);

globalThis.gc?.();
const heapBefore = process.memoryUsage().heapUsed;
let start = performance.now();
warmSearch(records);
console.log(`preparing every record once: ${(performance.now() - start).toFixed(0)} ms`);
globalThis.gc?.();
if (globalThis.gc) console.log(`prepared text and sketches: ${((process.memoryUsage().heapUsed - heapBefore) / 1e6).toFixed(0)} MB (records: ${(chars / 1e6).toFixed(0)} million characters)`);

session(records, 'warm index', SESSIONS[0]);

// One record changes in place, as an edit or a new event does.
records[5000].events.push({ date: '2025-03-01', type: 'Audience', desc: 'jugement, appel à Nanterre', docs: [], attachments: [] });
const found = session(records, 'after one record change', SESSIONS[1]);

start = performance.now();
const plain = records.filter((r) => JSON.stringify(r).toLowerCase().includes('nanterre')).length;
console.log(`plain serialise-and-search, for comparison: ${(performance.now() - start).toFixed(0)} ms per keystroke`);
if (plain !== found.get('nanterre')) throw new Error('index and plain search disagree');

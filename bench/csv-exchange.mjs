// CSV exchange with 10,000 disputes: writing the disputes report, and reading back a
// 10,000-line import file (decode, parse, build records, the text the save writes).
// Prints figures; asserts nothing. Run: node bench/csv-exchange.mjs
import { performance } from 'node:perf_hooks';
import { realisticDb } from '../ui/testing/record-sets/realistic-records.mjs';
import { DISPUTE_COLUMNS, reportText } from '../ui/exchange/csv/writer.js';
import { decodeCsvBytes, parseCSV, parseCsvInSteps } from '../ui/exchange/csv/reader.js';
import { csvKind, importRecords } from '../ui/exchange/csv/import-rules.js';

const COUNT = 10000;
const RUNS = 5;

function median(fn) {
  const times = [];
  let value;
  for (let i = 0; i < RUNS; i++) {
    const start = performance.now();
    value = fn();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return { ms: times[Math.floor(RUNS / 2)], value };
}

async function medianAsync(fn) {
  const times = [];
  let value;
  for (let i = 0; i < RUNS; i++) {
    const start = performance.now();
    value = await fn();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return { ms: times[Math.floor(RUNS / 2)], value };
}

const { db, cnt } = realisticDb({ lit: COUNT, ctr: 200, soc: 20 });
const fmt = (ms) => `${ms.toFixed(1)} ms`;
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;

const exported = median(() => reportText(db.lit, DISPUTE_COLUMNS));
console.log(`export ${COUNT} disputes: ${fmt(exported.ms)}, ${kib(Buffer.byteLength(exported.value))}`);

const header = 'ref;obj;adv;jur;risque;niv;stat;date;notes';
const lines = db.lit.map((l) => [l.ref, l.obj, l.adv, l.jur, l.risque, l.niv, l.stat, l.date, 'Clause "pénale"; voir courrier']
  .map((v) => `"${String(v).replace(/"/g, '""')}"`).join(';'));
const bytes = new Uint8Array(Buffer.from([header, ...lines].join('\r\n')));
console.log(`import file: ${COUNT} lines, ${kib(bytes.length)}`);

const decoded = median(() => decodeCsvBytes(bytes));
const parsed = median(() => parseCSV(decoded.value.text));
const stepped = await medianAsync(() => parseCsvInSteps(decoded.value.text));
const built = median(() => importRecords(csvKind(parsed.value.names), parsed.value.rows, cnt));
const saved = median(() => JSON.stringify({ ...db, lit: [...db.lit, ...built.value.records] }));
console.log(`decode: ${fmt(decoded.ms)}; parse at once: ${fmt(parsed.ms)}; parse in steps: ${fmt(stepped.ms)}; build records: ${fmt(built.ms)}`);
console.log(`database text for the save (${COUNT * 2} disputes): ${fmt(saved.ms)}, ${kib(saved.value.length)}`);
console.log(`rows read: ${stepped.value.rows.length}, kind ${csvKind(stepped.value.names)}`);

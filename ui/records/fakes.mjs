// In-memory stand-ins for node tests: a key-value store with WebKit's quota counting,
// a large-text store, a records store (browser or host flavour) and the host's parts.
import { ConflictError } from './store/conflict.js';
import { assemble, entryText } from './store/entries.js';

/** Bytes a value costs in WebKit's store: 2 per char when any char is above U+00FF. */
export function storedBytes(text) {
  return /[^\u0000-\u00ff]/.test(text) ? text.length * 2 : text.length;
}

/**
 * A key-value store as the web view's: a quota of `quotaBytes` (0 refuses every write as a
 * full disk does); `denied` makes every use throw, as storage the page may not reach does.
 */
export class MemoryStore {
  constructor(quotaBytes = 5 * 1024 * 1024) {
    this.map = new Map();
    this.quota = quotaBytes;
    this.denied = false;
  }
  #reach() {
    if (this.denied) throw new DOMException('The operation is insecure.', 'SecurityError');
  }
  get length() { this.#reach(); return this.map.size; }
  key(i) { this.#reach(); return [...this.map.keys()][i] ?? null; }
  getItem(key) { this.#reach(); return this.map.has(key) ? this.map.get(key) : null; }
  removeItem(key) { this.#reach(); this.map.delete(key); }
  setItem(key, value) {
    this.#reach();
    const text = String(value);
    let used = storedBytes(key) + storedBytes(text);
    for (const [k, v] of this.map) if (k !== key) used += storedBytes(k) + storedBytes(v);
    if (used > this.quota) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    this.map.set(key, text);
  }
  keys() { return [...this.map.keys()]; }
}

/** A MemoryStore holding `entries` ({ key: text }, null values left out), as a test's starting state. */
export function memoryStoreWith(entries = {}) {
  const store = new MemoryStore();
  for (const [key, value] of Object.entries(entries)) if (value !== null) store.setItem(key, value);
  return store;
}

export class MemoryLargeStore {
  constructor() {
    this.map = new Map();
    this.failing = false;
  }
  async put(key, text) {
    if (this.failing) throw new Error('disk full');
    this.map.set(key, text);
  }
  async get(key) { return this.map.get(key) ?? null; }
  async remove(key) { this.map.delete(key); }
}

/**
 * A records store with the backends' contract. `host: true` answers loads with
 * parsed values and their texts as the host's backend does, else with entry texts as
 * IndexedDB does.
 * `gate` (a promise) holds every commit until it settles; `failing` refuses them.
 */
export class MemoryRecords {
  constructor({ host = false, legacy = new Map() } = {}) {
    this.host = host;
    this.profiles = new Map();
    this.blobs = new Map();
    this.commits = [];
    this.failing = false;
    this.gate = null;
    if (host) this.legacyLoad = async (pid) => legacy.get(pid) ?? null;
  }
  async load(pid) {
    const p = this.profiles.get(pid);
    if (!p) return null;
    if (this.host) return { seq: p.seq, values: Object.fromEntries([...p.entries].map(([k, t]) => [k, JSON.parse(t)])), texts: new Map(p.entries) };
    return { seq: p.seq, texts: new Map(p.entries) };
  }
  async commit(pid, batch) {
    if (this.gate) await this.gate;
    if (this.failing) throw new Error('disk full');
    const p = this.profiles.get(pid) ?? { seq: 0, entries: new Map() };
    if (p.seq !== batch.base) throw new ConflictError(p.seq);
    for (const { id, base64 } of batch.blobs) this.blobs.set(`${pid}/${id}`, base64);
    for (const [key, text] of batch.put) p.entries.set(key, text);
    for (const key of batch.del) p.entries.delete(key);
    p.seq = batch.seq;
    this.profiles.set(pid, p);
    this.commits.push({ pid, seq: batch.seq, put: [...batch.put.keys()], del: [...batch.del], blobs: batch.blobs.map((b) => b.id) });
  }
  async blobGet(pid, id) { return this.blobs.get(`${pid}/${id}`) ?? null; }
  async blobDelete(pid, id) { this.blobs.delete(`${pid}/${id}`); }
  async blobList(pid) { return [...this.blobs.keys()].filter((k) => k.startsWith(`${pid}/`)).map((k) => k.slice(pid.length + 1)); }
  async dropProfile(pid) {
    this.profiles.delete(pid);
    for (const id of await this.blobList(pid)) this.blobs.delete(`${pid}/${id}`);
  }
  /** What the store holds for a profile, as the document would assemble it. */
  stored(pid) {
    const p = this.profiles.get(pid);
    if (!p) return null;
    return { seq: p.seq, ...assemble((key) => (p.entries.has(key) ? JSON.parse(p.entries.get(key)) : undefined)) };
  }
}

/**
 * A part as the host writes it, of entries given as [key, stored text]: the entries separated
 * by ",\n", then the `lines` that follow them (histories sent apart).
 */
export function hostPart(entries, lines = []) {
  return [`{${entries.map(([key, text]) => `${JSON.stringify(key)}:${text}`).join(',\n')}}`, ...lines].join('\n');
}

/**
 * A part as the host writes it, of entries given as [key, value]: each record's history
 * replaced by 0, then a line per such record: its index, the placeholder's place, the history.
 * The page tests' stand-in host hands its parts out in this layout too.
 */
export function partWithHistories(entries) {
  const lines = [];
  const texts = entries.map(([key, value], index) => {
    if (!key.startsWith('r:') || !Array.isArray(value?.hist) || !value.hist.length) return [key, entryText(value)];
    const cut = entryText({ ...value, hist: 0 });
    lines.push(`${index} ${cut.indexOf('"hist":0') + 7} ${entryText(value.hist)}`);
    return [key, cut];
  });
  return hostPart(texts, lines);
}

// In-memory stand-ins for node tests: a key-value store with WebKit's quota counting,
// a large-text store and the host's database facade.

/** Bytes a value costs in WebKit's store: 2 per char when any char is above U+00FF. */
export function storedBytes(text) {
  return /[^\u0000-\u00ff]/.test(text) ? text.length * 2 : text.length;
}

export class MemoryStore {
  constructor(quotaBytes = 5 * 1024 * 1024) {
    this.map = new Map();
    this.quota = quotaBytes;
  }
  get length() { return this.map.size; }
  key(i) { return [...this.map.keys()][i] ?? null; }
  getItem(key) { return this.map.has(key) ? this.map.get(key) : null; }
  removeItem(key) { this.map.delete(key); }
  setItem(key, value) {
    const text = String(value);
    let used = storedBytes(key) + storedBytes(text);
    for (const [k, v] of this.map) if (k !== key) used += storedBytes(k) + storedBytes(v);
    if (used > this.quota) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    this.map.set(key, text);
  }
  keys() { return [...this.map.keys()]; }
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

/** LX_DB as the bridge publishes it inside the host, over a map profile id → text. */
export function fakeHostDb(files = new Map(), profileId = () => globalThis._pfActive || 'default') {
  return {
    available: true,
    files,
    async save(data) { files.set(profileId(), typeof data === 'string' ? data : JSON.stringify(data)); return true; },
    async load() {
      const text = files.get(profileId());
      if (!text) return null;
      try { return JSON.parse(text); } catch { return null; }
    },
  };
}

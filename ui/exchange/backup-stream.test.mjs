import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readBackupStream, settleMarkers } from './backup-stream.js';

const PDF_BASE64 = Buffer.from('%PDF-1.7 contrefaçon « Ève »').toString('base64');
const PNG_BASE64 = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 1, 2, 3]).toString('base64');

// A backup as an export writes it: items with data URLs (PDF and another type), a data URL
// outside any item, strings with escaped quotes and backslashes, accents, and a string that
// starts like a data URL but is not base64.
const BACKUP = {
  db: {
    soc: [{ ref: 'SOC-1', nom: 'Société « Générale » \\ "Ouest"' }],
    ctr: [],
    lit: [{
      ref: 'LIT-0001',
      obj: 'data:text, pas une pièce',
      attachments: [{ id: 'pj-1', name: 'Assignation.pdf', size: 29, data: `data:application/pdf;base64,${PDF_BASE64}`, date: '2026-12-15' }],
      events: [{ id: 'ev-1', attachments: [{ id: 'pj-2', name: 'Plan.png', size: 8, data: `data:image/png;base64,${PNG_BASE64}`, date: '2026-12-16' }] }],
    }],
    cons: [],
    _notes: [{ txt: 'Logo', image: `data:image/png;base64,${PNG_BASE64}` }],
  },
  cnt: { s: 2, c: 1, l: 2, k: 1 },
  exported: '2026-12-16T08:00:00.000Z',
};

async function* inPieces(bytes, size) {
  for (let at = 0; at < bytes.length; at += size) yield bytes.subarray(at, at + size);
}

function fakeStore() {
  const blobs = new Map();
  return {
    blobs,
    store: async (base64) => {
      const id = `pj-imp-${blobs.size + 1}`;
      blobs.set(id, base64);
      return id;
    },
    read: async (id) => blobs.get(id),
  };
}

test('a backup read piece by piece keeps its records and hands every data URL to the store', async () => {
  const bytes = new TextEncoder().encode(JSON.stringify(BACKUP, null, 2));
  for (const size of [1, 2, 5, 7, 64, 300, bytes.length]) {
    const { blobs, store, read } = fakeStore();
    const { text, markers } = await readBackupStream(inPieces(bytes, size), store, 'abc123');
    assert.ok(!text.includes(PDF_BASE64) && !text.includes(PNG_BASE64), `no base64 left in the text (pieces of ${size})`);
    const payload = await settleMarkers(JSON.parse(text), markers, read);

    const lit = payload.db.lit[0];
    const [pdf] = lit.attachments;
    const [png] = lit.events[0].attachments;
    assert.deepEqual(pdf, { id: pdf.id, name: 'Assignation.pdf', size: 29, date: '2026-12-15' }, `pieces of ${size}`);
    assert.deepEqual(png, { id: png.id, name: 'Plan.png', size: 8, date: '2026-12-16', mime: 'image/png' });
    assert.equal(blobs.get(pdf.id), PDF_BASE64);
    assert.equal(blobs.get(png.id), PNG_BASE64);
    // Everything else is as exported, the data URL outside any item included.
    const expected = structuredClone(BACKUP);
    expected.db.lit[0].attachments = [pdf];
    expected.db.lit[0].events[0].attachments = [png];
    assert.deepEqual(payload, expected, `pieces of ${size}`);
  }
});

test('a file cut inside a data URL or that is not JSON is refused', async () => {
  const { store, read } = fakeStore();
  const cut = new TextEncoder().encode(`{"db":{"lit":[{"attachments":[{"data":"data:application/pdf;base64,${PDF_BASE64}`);
  await assert.rejects(readBackupStream(inPieces(cut, 16), store, 'n'), SyntaxError);
  const { text, markers } = await readBackupStream(inPieces(new TextEncoder().encode('{"db": [1, 2'), 4), store, 'n');
  assert.throws(() => JSON.parse(text), SyntaxError);
  assert.equal(markers.size, 0);
  assert.deepEqual(await settleMarkers({ db: {} }, markers, read), { db: {} });
});

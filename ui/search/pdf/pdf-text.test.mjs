import { test } from 'node:test';
import assert from 'node:assert/strict';
import { extractPdfText, isTextless } from './pdf-text.js';
import { findPdfHits, locateAttachments } from './pdf-hits.js';
import { makeTextPdf } from './pdf-files.fixture.mjs';

// pdf.js expects Promise.withResolvers, which the browsers have and node 20 lacks.
Promise.withResolvers ??= function withResolvers() {
  let resolve;
  let reject;
  const promise = new Promise((yes, no) => { resolve = yes; reject = no; });
  return { promise, resolve, reject };
};
const { getDocument } = await import('pdfjs-dist/legacy/build/pdf.mjs');

const extract = (buffer) => extractPdfText(getDocument, new Uint8Array(buffer));

test('text of each page of a generated PDF, French accents included', async () => {
  const pages = await extract(makeTextPdf([
    ['CONTRAT DE PRESTATION', 'Article 12 - Clause de non-concurrence'],
    ['Résiliation anticipée : préavis de trois mois, à l\'échéance (art. 1224 C. civ.)'],
  ]));
  assert.equal(pages.length, 2);
  assert.match(pages[0], /Article 12 - Clause de non-concurrence/);
  assert.match(pages[1], /Résiliation anticipée : préavis de trois mois, à l'échéance \(art\. 1224 C\. civ\.\)/);
  assert.equal(isTextless(pages), false);
});

test('a scan without a text layer yields no text; a damaged file is refused', async () => {
  assert.equal(isTextless(await extract(makeTextPdf([[], []]))), true);
  await assert.rejects(extract(Buffer.from('%PDF-1.4 ceci n\'est pas un PDF')));
});

test('hits name the dispute and the file, with the words around the query; textless files are listed apart', async () => {
  const db = { lit: [
    { ref: 'LIT-0001', attachments: [{ id: 'pj-1', name: 'Assignation.pdf' }] },
    { ref: 'LIT-0002', events: [{ attachments: [{ id: 'pj-2', name: 'Scan.pdf' }] }, { attachments: [{ id: 'pj-3', name: 'Conclusions.pdf' }] }] },
  ] };
  const texts = {
    'pj-1': ['Le tribunal de commerce de Lyon', 'La clause pénale est réputée non écrite.'],
    'pj-2': [''],
    'pj-3': ['Sur la CLAUSE PÉNALE : le demandeur sollicite 10 000 €'],
  };
  const entryOf = (key) => ({
    status: isTextless(texts[key]) ? 'empty' : 'text',
    pages: texts[key],
    lower: texts[key].map((t) => t.toLowerCase()),
  });
  const located = locateAttachments(db);
  assert.deepEqual(located.map((p) => [p.key, p.litIndex, p.eventIndex]), [['pj-1', 0, -1], ['pj-2', 1, 0], ['pj-3', 1, 1]]);
  const { hits, total, textless } = findPdfHits(located, entryOf, 'clause pénale');
  assert.equal(total, 2);
  assert.deepEqual(hits.map((h) => [h.item.name, h.page, h.snippet]), [
    ['Assignation.pdf', 2, { before: 'La ', match: 'clause pénale', after: ' est réputée non écrite.' }],
    ['Conclusions.pdf', 1, { before: 'Sur la ', match: 'CLAUSE PÉNALE', after: ' : le demandeur sollicite 10 000 €' }],
  ]);
  assert.deepEqual(textless.map((p) => p.item.name), ['Scan.pdf']);
  for (const q of ['.*([', 'x'.repeat(10000)]) assert.equal(findPdfHits(located, entryOf, q).total, 0);
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  clampPage, currentPage, findMatches, firstMatchFrom, fitWidthScale, foldText, joinItems, matchLabel, matchPieces,
  pageLabel, pageTops, pagesToDraw, parseZoom, pieceRect, stepMatch, unreadableText, zoomIn, zoomLabel, zoomOut,
} from './viewer-logic.js';

test('zoom: steps up and down from any scale, bounded; fit to width; typed percentages; the label', () => {
  for (const [scale, up, down] of [[1, 1.1, 0.9], [1.2, 1.25, 1.1], [0.5, 0.67, 0.5], [4, 4, 3], [0.3, 0.5, 0.5], [9, 4, 4]]) {
    assert.equal(zoomIn(scale), up, `in from ${scale}`);
    assert.equal(zoomOut(scale), down, `out from ${scale}`);
  }
  assert.equal(fitWidthScale(600, 900), 1.5);
  assert.equal(fitWidthScale(600, 100), 0.5);
  assert.equal(fitWidthScale(0, 900), 1);
  assert.equal(zoomLabel(1.25), '125\u202f%');
  assert.equal(zoomLabel(2 / 3), '67\u202f%');
  for (const [text, scale] of [['150', 1.5], [' 75 % ', 0.75], ['110,5', 1.105], ['1000', 4], ['10', 0.5], ['abc', null], ['', null], ['0', null]]) {
    assert.equal(parseZoom(text), scale, JSON.stringify(text));
  }
});

test('pages: numbers kept within the document, the French label', () => {
  for (const [n, count, page] of [[3, 12, 3], [0, 12, 1], [-4, 12, 1], [13, 12, 12], ['7', 12, 7], [2.6, 12, 3], ['x', 12, null], [1, 0, null]]) {
    assert.equal(clampPage(n, count), page, `${n} of ${count}`);
  }
  assert.equal(pageLabel(3, 12), 'Page 3 sur 12');
});

test('lazy drawing: only the pages in view and within the margin, on a 300-page document', () => {
  const heights = Array(300).fill(1000);
  const tops = pageTops(heights, 10);
  assert.deepEqual(tops.slice(0, 3), [10, 1020, 2030]);
  assert.deepEqual(pagesToDraw(tops, heights, 0, 800, 400), { first: 1, last: 2 });
  // in the middle: page 150 starts at 10 + 149 × 1010
  const top150 = tops[149];
  assert.deepEqual(pagesToDraw(tops, heights, top150 + 100, 800, 400), { first: 149, last: 151 });
  assert.deepEqual(pagesToDraw(tops, heights, top150 + 500, 800, 400), { first: 150, last: 151 });
  assert.deepEqual(pagesToDraw(tops, heights, top150 + 100, 800, 0), { first: 150, last: 150 });
  assert.deepEqual(pagesToDraw(tops, heights, tops[299] - 200, 800, 400), { first: 299, last: 300 });
  assert.equal(pagesToDraw([], [], 0, 800, 400), null);
  assert.equal(currentPage(tops, 0, 800), 1);
  assert.equal(currentPage(tops, top150 + 100, 800), 150);
  assert.equal(currentPage(tops, top150 - 300, 800), 150);
  assert.equal(currentPage([], 0, 800), 0);
});

test('search: case and accents set aside, every match in reading order, going round, the French label', () => {
  assert.equal(foldText('Élément CLAUSE Œ'), 'element clause œ');
  assert.equal(foldText('İx').length, 2);
  const pages = ['La clause résolutoire.\nAutre Clause', 'rien', 'CLAUSE pénale et clause'];
  const matches = findMatches(pages, ' clause ');
  assert.deepEqual(matches, [
    { page: 1, start: 3, length: 6 }, { page: 1, start: 29, length: 6 },
    { page: 3, start: 0, length: 6 }, { page: 3, start: 17, length: 6 },
  ]);
  assert.deepEqual(findMatches(pages, 'resolutoire'), [{ page: 1, start: 10, length: 11 }]);
  assert.deepEqual(findMatches(pages, 'aaaa'), []);
  assert.deepEqual(findMatches(pages, '   '), []);
  assert.deepEqual(findMatches(['aaaa'], 'aa').map((m) => m.start), [0, 2]);
  assert.equal(stepMatch(-1, 4, 1), 0);
  assert.equal(stepMatch(-1, 4, -1), 3);
  assert.equal(stepMatch(3, 4, 1), 0);
  assert.equal(stepMatch(0, 4, -1), 3);
  assert.equal(stepMatch(0, 0, 1), -1);
  assert.equal(firstMatchFrom(matches, 2), 2);
  assert.equal(firstMatchFrom(matches, 9), 0);
  assert.equal(matchLabel(1, 4), '2 sur 4');
  assert.equal(matchLabel(-1, 0), 'Aucun résultat');
});

test('a match across text items is marked on each item it covers, over its share of the item', () => {
  const items = [
    { str: 'Sur la clau', hasEOL: false, transform: [14, 0, 0, 14, 72, 760], width: 110, height: 14 },
    { str: 'se pénale', hasEOL: true, transform: [14, 0, 0, 14, 182, 760], width: 90, height: 14 },
    { str: 'fin', hasEOL: false, transform: [14, 0, 0, 14, 72, 742], width: 30, height: 14 },
  ];
  const { text, starts } = joinItems(items);
  assert.equal(text, 'Sur la clause pénale\nfin');
  assert.deepEqual(starts, [0, 11, 21]);
  const [match] = findMatches([text], 'clause');
  assert.deepEqual(matchPieces(match, starts, items), [{ item: 0, from: 7, to: 11 }, { item: 1, from: 0, to: 2 }]);
  const [x1, y1, x2, y2] = pieceRect(items[0], 7, 11);
  assert.deepEqual([x1, x2], [142, 182]);
  assert.ok(y1 < 760 && y2 > 760);
});

test('an unreadable file is told in French with its reason', () => {
  assert.equal(unreadableText({ name: 'InvalidPDFException' }), 'Ce PDF ne peut pas être affiché : le fichier est endommagé ou n’est pas un PDF.');
  assert.equal(unreadableText({ name: 'PasswordException' }), 'Ce PDF ne peut pas être affiché : il est protégé par un mot de passe.');
  assert.equal(unreadableText(new Error('x')), 'Ce PDF ne peut pas être affiché : erreur de lecture du fichier.');
});

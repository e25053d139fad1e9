import { test } from 'node:test';
import assert from 'node:assert/strict';
import ICAL from 'ical.js';
import { buildCalendar, escapeText, foldLine } from './icalendar.js';

const NOW = new Date('2026-03-10T09:15:30Z');
const TRICKY = 'Bail Dupont, Lyon; «Été»\nsuite — clause \\ 12';
const DB = {
  ctr: [
    { ref: 'CTR-0001', titre: TRICKY, partie: 'Müller', stat: 'En cours', fin: '2026-03-15' },
    { ref: 'CTR-0002', titre: 'Illisible', fin: '31/02/2025' },
    { ref: 'CTR-0002', titre: 'Même référence importée', fin: '2026-12-31' },
  ],
  lit: [{
    ref: 'LIT-0001', obj: 'Rupture brutale', adv: 'Société Générale d’Équipement', aud: '2026-04-01',
    events: [{ date: '2026-04-01', type: 'Audience', id: 'ev-LIT-0001-1' }, { date: 'demain', type: 'Jugement' }, { date: '2024-02-29', type: 'Assignation', desc: 'Acte; remis, en main propre' }],
  }, null],
};

const parse = (text) => new ICAL.Component(ICAL.parse(text)).getAllSubcomponents('vevent').map((v) => new ICAL.Event(v));

test('a real parser reads every dated item back, text intact, as all-day events', () => {
  const { text, count } = buildCalendar(DB, { profileId: 'p1', profileName: 'Cabinet Paris', now: NOW });
  const events = parse(text);
  assert.equal(count, 5);
  assert.deepEqual(events.map((e) => [e.summary, e.startDate.toString(), e.startDate.isDate, e.endDate.toString()]), [
    [`Fin du contrat : ${TRICKY}`, '2026-03-15', true, '2026-03-16'],
    ['Fin du contrat : Même référence importée', '2026-12-31', true, '2027-01-01'],
    ['Audience : Rupture brutale', '2026-04-01', true, '2026-04-02'],
    ['Audience : Rupture brutale', '2026-04-01', true, '2026-04-02'],
    ['Assignation : Rupture brutale', '2024-02-29', true, '2024-03-01'],
  ]);
  assert.match(events[0].description, /^Référence : CTR-0001\nPartie : Müller\n/);
  assert.match(events[4].description, /Description : Acte; remis, en main propre/);
  const uids = events.map((e) => e.uid);
  assert.equal(new Set(uids).size, uids.length);
  assert.deepEqual(uids, [
    'lexivo-p1-CTR-0001-fin@lexivo', 'lexivo-p1-CTR-0002-fin@lexivo', 'lexivo-p1-LIT-0001-aud@lexivo',
    'lexivo-p1-LIT-0001-ev-ev-LIT-0001-1@lexivo', 'lexivo-p1-LIT-0001-ev-2@lexivo',
  ]);
  const cal = new ICAL.Component(ICAL.parse(text));
  assert.equal(cal.getFirstPropertyValue('x-wr-calname'), 'Lexivo — Cabinet Paris');
  assert.equal(cal.getFirstSubcomponent('vevent').getFirstPropertyValue('dtstamp').toString(), '2026-03-10T09:15:30Z');
});

test('UIDs are stable across exports, so a re-import updates the same events', () => {
  const first = parse(buildCalendar(DB, { profileId: 'p1', now: NOW }).text).map((e) => e.uid);
  const later = structuredClone(DB);
  later.ctr[0].titre = 'Titre corrigé';
  later.ctr[0].fin = '2026-06-30';
  const second = parse(buildCalendar(later, { profileId: 'p1', now: new Date('2026-04-01T08:00:00Z') }).text).map((e) => e.uid);
  assert.deepEqual(second, first);
});

test('lines end with CRLF and never exceed 75 octets, even inside accented text', () => {
  const long = { ctr: [{ ref: 'CTR-0009', titre: 'é'.repeat(120) + ' — ' + 'Contrat, très; long\n'.repeat(8), fin: '2026-05-01' }] };
  const { text } = buildCalendar(long, { profileId: 'p1', now: NOW });
  assert.ok(text.endsWith('\r\n'));
  assert.equal(text.replace(/\r\n/g, '').includes('\n'), false);
  for (const line of text.split('\r\n')) assert.ok(Buffer.byteLength(line, 'utf8') <= 75, line);
  assert.equal(parse(text)[0].summary, `Fin du contrat : ${long.ctr[0].titre}`);
});

test('escaping and folding on their own', () => {
  assert.equal(escapeText('a\\b;c,d\r\ne\nf\rg'), 'a\\\\b\\;c\\,d\\ne\\nf\\ng');
  const folded = foldLine(`SUMMARY:${'€'.repeat(40)}`); // 3 octets each
  const parts = folded.split('\r\n');
  assert.deepEqual(parts.map((p) => Buffer.byteLength(p)), [74, 55]);
  assert.equal(parts.slice(1).every((p) => p.startsWith(' ')), true);
  assert.equal(foldLine('SHORT:x'), 'SHORT:x');
});

test('a profile without dated items gives an empty calendar', () => {
  const { text, count } = buildCalendar({ ctr: [{ fin: '' }], lit: [{ aud: 'demain' }] }, { now: NOW });
  assert.equal(count, 0);
  assert.equal(parse(text).length, 0);
});

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { dueReminders, reminderNotices, reminderSettings } from './reminders.js';

// Tuesday 10 March 2026; contracts ending `d` days from then.
const at = (d) => new Date(Date.UTC(2026, 2, 10 + d)).toISOString().slice(0, 10);
const contract = (d) => ({ ref: `CTR-${d}`, titre: `Contrat ${d}`, stat: 'En cours', fin: at(d) });
const db = (...days) => ({ ctr: days.map(contract), lit: [] });
const MORNING = new Date(2026, 2, 10, 8, 0);
const AFTER = new Date(2026, 2, 10, 8, 30);
const keys = (due) => due.map((r) => r.key);

test('lead times: 7 days, the day before and the day itself, from the time of day on', () => {
  const CASES = [
    // days away, now, settings, expected reminder keys
    [7, MORNING, {}, []],
    [7, AFTER, {}, ['CTR-7:fin:2026-03-17@7']],
    [1, AFTER, {}, ['CTR-1:fin:2026-03-11@1']],
    [0, AFTER, {}, ['CTR-0:fin:2026-03-10@0']],
    [0, MORNING, {}, []],
    [8, AFTER, {}, []],
    [3, MORNING, {}, ['CTR-3:fin:2026-03-13@7']], // the 7-day moment passed four days ago
    [1, AFTER, { leads: { 1: false } }, ['CTR-1:fin:2026-03-11@7']],
    [0, AFTER, { leads: { 7: false, 1: false, 0: false } }, []],
    [0, new Date(2026, 2, 10, 7, 0), { time: '06:45' }, ['CTR-0:fin:2026-03-10@0']],
    [0, new Date(2026, 2, 10, 7, 0), { time: '25:00' }, []], // broken time: 08:30
  ];
  for (const [d, now, settings, expected] of CASES) {
    assert.deepEqual(keys(dueReminders(db(d), settings, new Set(), now)), expected, `${d} days, ${now.toTimeString().slice(0, 5)}, ${JSON.stringify(settings)}`);
  }
});

test('a reminder already shown is not due again; one missed while closed is due once, at its nearest lead', () => {
  const shown = new Set(['CTR-7:fin:2026-03-17@7']);
  assert.deepEqual(keys(dueReminders(db(7), {}, shown, AFTER)), []);
  // Closed from 3 March to 10 March: the item is today; one reminder (the day itself), not three.
  assert.deepEqual(keys(dueReminders(db(0), {}, new Set(), AFTER)), ['CTR-0:fin:2026-03-10@0']);
  // The item's day passed while closed: still shown at the next start, once.
  const missed = dueReminders(db(-2), {}, new Set(), MORNING);
  assert.deepEqual(keys(missed), ['CTR--2:fin:2026-03-08@0']);
  assert.deepEqual(keys(dueReminders(db(-2), {}, new Set(keys(missed)), MORNING)), []);
  assert.deepEqual(keys(dueReminders(db(-8), {}, new Set(), MORNING)), [], 'older than a week: left to the digest and the alerts');
});

test('notifications: one each up to two, grouped from three, counts only for a locked profile', () => {
  const two = reminderNotices(dueReminders(db(0, 1), {}, new Set(), AFTER));
  assert.deepEqual(two.map((n) => [n.title, n.body, n.target]), [
    ["Fin de contrat aujourd'hui", 'Fin du contrat Contrat 0 (CTR-0) — 10/03/2026', { collection: 'ctr', index: 0, ref: 'CTR-0' }],
    ['Fin de contrat demain', 'Fin du contrat Contrat 1 (CTR-1) — 11/03/2026', { collection: 'ctr', index: 1, ref: 'CTR-1' }],
  ]);
  const six = reminderNotices(dueReminders(db(0, 0, 0, 0, 0, 0), {}, new Set(), AFTER));
  assert.deepEqual(six, [{
    id: 'groupe', title: "6 échéances aujourd'hui", target: null,
    body: "aujourd'hui — Fin du contrat Contrat 0 (CTR-0)\naujourd'hui — Fin du contrat Contrat 0 (CTR-0)\naujourd'hui — Fin du contrat Contrat 0 (CTR-0)\n… et 3 autres",
  }]);
  const mixed = reminderNotices(dueReminders(db(1, 0, 7), {}, new Set(), AFTER));
  assert.equal(mixed[0].title, '3 échéances à venir');
  assert.match(mixed[0].body, /^aujourd'hui — .*\ndemain — .*\ndans 7 jours — /);
  for (const reminders of [dueReminders(db(0, 0, 0), {}, new Set(), AFTER), dueReminders(db(0), {}, new Set(), AFTER)]) {
    const [locked, ...more] = reminderNotices(reminders, { locked: true });
    assert.deepEqual(more, []);
    assert.match(locked.title, /^Lexivo : \d échéances? aujourd'hui$/);
    assert.doesNotMatch(`${locked.title} ${locked.body}`, /CTR|Contrat \d/);
    assert.equal(locked.target, null);
  }
});

test('settings made whole: defaults for what is missing or broken', () => {
  assert.deepEqual(reminderSettings(undefined), { leads: { 7: true, 1: true, 0: true }, time: '08:30' });
  assert.deepEqual(reminderSettings({ leads: { 7: false, 1: 'oui' }, time: '18:05' }), { leads: { 7: false, 1: true, 0: true }, time: '18:05' });
});

test('the same reminders in any time zone, just after midnight as before it', () => {
  const url = new URL('./reminders.js', import.meta.url).href;
  const script = `import { dueReminders } from ${JSON.stringify(url)};
    const db = { ctr: [{ ref: 'A', fin: '2026-03-17' }, { ref: 'B', fin: '2026-03-11' }, { ref: 'C', fin: '2026-03-10' }] };
    console.log(JSON.stringify([new Date(2026, 2, 10, 23, 59), new Date(2026, 2, 10, 8, 30)].map((now) => dueReminders(db, {}, new Set(), now).map((r) => r.key))));`;
  const seen = new Set();
  for (const TZ of ['Europe/Paris', 'Pacific/Kiritimati', 'America/Sao_Paulo', 'UTC']) {
    seen.add(execFileSync(process.execPath, ['--input-type=module', '-e', script], { env: { ...process.env, TZ }, encoding: 'utf8' }).trim());
  }
  assert.deepEqual([...seen], [JSON.stringify([['C:fin:2026-03-10@0', 'B:fin:2026-03-11@1', 'A:fin:2026-03-17@7'], ['C:fin:2026-03-10@0', 'B:fin:2026-03-11@1', 'A:fin:2026-03-17@7']])]);
});

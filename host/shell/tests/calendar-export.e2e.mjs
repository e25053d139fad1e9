// "Exporter (.ics)" on the calendar page of the real window: the iCalendar file lands
// in the user's downloads folder through the host's download path, the toast says
// where, and a real iCalendar parser reads the record text back intact.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, readdir, rm } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { downloadsHome } from './downloads-home.mjs';
import { startDriver, waitFor } from './webdriver.mjs';
import { loadDatabase, recordToasts, waitForToast } from './dispute-page.mjs';

const binary = process.env.LEXIVO_BINARY;
if (!binary) throw new Error('set LEXIVO_BINARY');
const ui = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'ui');
const { default: ICAL } = await import(pathToFileURL(createRequire(join(ui, 'package.json')).resolve('ical.js')).href);

const TITLE = 'Bail Dupont, Lyon; «Été»\nannexe 2';
const DATABASE = {
  soc: [], cons: [],
  ctr: [{ ref: 'CTR-0001', titre: TITLE, stat: 'En cours', fin: '2026-09-30' }, { ref: 'CTR-0002', titre: 'Illisible', fin: '31/02/2025' }],
  lit: [{ ref: 'LIT-0001', obj: 'Rupture brutale', aud: '2026-10-02', events: [{ date: '2026-10-05', type: 'Jugement' }, { date: 'demain', type: 'Autre' }] }],
};

test('the calendar export is saved in the downloads folder and reads back with a real parser', async () => {
  const { home, folder, env } = await downloadsHome();

  const driver = await startDriver({ binary, env });
  try {
    const page = await driver.open();
    const pid = await loadDatabase(page, DATABASE);
    await page.run("goPage('calendrier');");
    await waitFor(() => page.run("return Boolean(document.querySelector('#cal-grid .cal-cell'));"), 'the calendar page');
    await recordToasts(page);
    await page.click(await page.find('#btn-cal-ics'));

    const saved = await waitForToast(page, /^Calendrier exporté/);
    const [name] = await readdir(folder);
    assert.match(name, /^lexivo-echeances-\d{4}-\d{2}-\d{2}\.ics$/);
    assert.deepEqual(saved, { text: `Calendrier exporté : ${join(folder, name)}`, kind: 'ok' });

    const text = await readFile(join(folder, name), 'utf8');
    assert.ok(text.startsWith('BEGIN:VCALENDAR\r\n'));
    const events = new ICAL.Component(ICAL.parse(text)).getAllSubcomponents('vevent').map((v) => new ICAL.Event(v));
    assert.deepEqual(events.map((e) => [e.uid, e.summary, e.startDate.toString()]), [
      [`lexivo-${pid}-CTR-0001-fin@lexivo`, `Fin du contrat : ${TITLE}`, '2026-09-30'],
      [`lexivo-${pid}-LIT-0001-aud@lexivo`, 'Audience : Rupture brutale', '2026-10-02'],
      [`lexivo-${pid}-LIT-0001-ev-0@lexivo`, 'Jugement : Rupture brutale', '2026-10-05'],
    ]);
  } finally {
    await driver.stop();
    await rm(home, { recursive: true, force: true });
  }
});

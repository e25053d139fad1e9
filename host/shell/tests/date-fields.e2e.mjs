// Date fields in the real window show and take JJ/MM/AAAA whatever the system language.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { startDriver, waitFor } from './webdriver.mjs';

const binary = process.env.LEXIVO_BINARY;
if (!binary) throw new Error('set LEXIVO_BINARY');

const LANGS = ['en_US.UTF-8', 'fr_FR.UTF-8'];
// The two locales, compiled into a folder of the test's own (LOCPATH): the machine
// need not have them generated.
let locales;
before(async () => {
  locales = await mkdtemp(join(tmpdir(), 'lexivo-locales-'));
  for (const lang of LANGS) await promisify(execFile)('localedef', ['-i', lang.split('.')[0], '-f', 'UTF-8', join(locales, lang)]);
});
after(() => rm(locales, { recursive: true, force: true }));

for (const lang of LANGS) {
  test(`LANG=${lang}: a contract's start date is typed JJ/MM/AAAA and kept AAAA-MM-JJ`, async () => {
    const driver = await startDriver({ binary, env: { LOCPATH: locales, LANG: lang, LC_ALL: lang, LANGUAGE: '' } });
    try {
      const page = await driver.open();
      const language = await page.run('return navigator.language;');
      assert.equal(language.slice(0, 2), lang.slice(0, 2));
      await page.run('goPage("contrats");');
      await waitFor(() => page.run('return !!document.getElementById("btn-new-ctr");'), 'the contracts page');
      await page.click(await page.find('#btn-new-ctr'));
      await waitFor(() => page.run('return document.getElementById("c-debut")?.offsetParent !== null;'), 'the contract dialog');
      const field = await page.find('#c-debut');
      assert.deepEqual(await page.run('const el = document.getElementById("c-debut"); return [el.getAttribute("type"), el.placeholder];'), ['text', 'JJ/MM/AAAA']);
      await page.sendKeys(field, '05/03/2026');
      const shown = 'return Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").get.call(document.getElementById("c-debut"));';
      assert.equal(await page.run(shown), '05/03/2026');
      assert.equal(await page.run('return document.getElementById("c-debut").value;'), '2026-03-05');
      await page.run('document.getElementById("c-fin").value = "2027-12-31";');
      assert.equal(await page.run(shown.replace('c-debut', 'c-fin')), '31/12/2027');
    } finally {
      await driver.stop();
    }
  });
}

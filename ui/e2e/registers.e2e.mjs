// What the four registers (companies, contracts, disputes, consultations) do alike, one
// table over them; what one register alone does is tested in its own file.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { showRegister, storedRecords, withProfile } from '../testing/seed.mjs';
import { REGISTERS, rowsShow } from '../testing/registers.mjs';

const NOW = '2026-03-10T10:00:00';

/** Opens the app on `register` holding `records`, its list on display; runs `body(page, dialogs)`. */
const withRegister = (register, records, body) => withProfile({ now: NOW, name: 'Claire Martin', db: { [register.kind]: records } }, async (page) => {
  // every browser dialog is recorded as type:message, then accepted unless `refuse` is set
  const dialogs = { seen: [], refuse: false };
  page.on('dialog', (d) => {
    dialogs.seen.push(`${d.type()}:${d.message()}`);
    return dialogs.refuse ? d.dismiss() : d.accept();
  });
  await showRegister(page, register.page, `list-${register.kind}`);
  await body(page, dialogs);
});

const storedRefs = async (page, kind) => ((await storedRecords(page)).db[kind] ?? []).map((r) => r.ref);
const isOpen = (page, kind) => page.$eval(`#m-${kind}`, (m) => m.classList.contains('open'));

for (const register of REGISTERS) {
  const { kind, records, shown } = register;
  const list = `#list-${kind}`;

  test(`${kind}: an empty register says so; a new record without its required field, or with spaces only, is refused and the dialog stays open`, () => withRegister(register, [], async (page, dialogs) => {
    assert.equal(await page.textContent(list), register.empty);
    await page.click(`#btn-new-${kind}`);
    assert.equal(await page.textContent(`#m-${kind}-title`), register.newTitle);
    await page.click(`#btn-${kind}-save`);
    await page.fill(register.input, '   ');
    await page.click(`#btn-${kind}-save`);
    assert.deepEqual(dialogs.seen, [`alert:${register.required}`, `alert:${register.required}`]);
    assert.equal(await isOpen(page, kind), true);
    assert.deepEqual(await storedRefs(page, kind), []);
    assert.equal(await page.textContent(list), register.empty);
    if (register.outlined) {
      assert.equal(await page.$eval(register.input, (e) => e.required && e.classList.contains('invalid')), true);
      await page.click(`#btn-${kind}-cancel`);
      await page.click(`#btn-new-${kind}`);
      assert.equal(await page.$eval(register.input, (e) => e.classList.contains('invalid')), false, 'the outline goes with the dialog');
    }
  }));

  const { blankChoice } = register;
  if (blankChoice) {
    test(`${kind}: a blank "${blankChoice.field}" stays blank in its record's dialog; a new record starts on the first option`, () => withRegister(register, [{ ...records[0], [blankChoice.field]: '' }], async (page) => {
      await page.click(`${list} tr:first-child [data-act="edit-${kind}"]`);
      assert.equal(await page.inputValue(blankChoice.input), '');
      await page.click(`#btn-${kind}-cancel`);
      await page.click(`#btn-new-${kind}`);
      assert.equal(await page.inputValue(blankChoice.input), blankChoice.first);
    }));
  }

  // One window for the row actions, the delete last since it changes the records.
  test(`${kind}: row actions`, (t) => withRegister(register, records, async (page, dialogs) => {
    await t.test('the edit button opens the dialog on its record, never the popover', async () => {
      await page.click(`${list} tr:nth-child(2) [data-act="edit-${kind}"]`);
      assert.equal(await page.textContent(`#m-${kind}-title`), register.editTitle);
      assert.equal(await page.inputValue(register.input), records[1][shown]);
      assert.equal(await page.$('.fm-pop'), null, 'the edit button opens no popover');
      await page.click(`#btn-${kind}-cancel`);
      assert.equal(await isOpen(page, kind), false);
    });

    if (register.popover) {
      await t.test('the row popover\'s "Modifier" closes it and opens the dialog on that record', async () => {
        await page.click(`${list} tr:nth-child(2) td:nth-child(2)`);
        await page.waitForSelector('.fm-pop');
        await page.click('.fm-pop-foot button:text-is("Modifier")');
        assert.equal(await page.$('.fm-pop'), null);
        assert.equal(await page.textContent(`#m-${kind}-title`), register.editTitle);
        assert.equal(await page.inputValue(register.input), records[1][shown]);
        await page.click(`#btn-${kind}-cancel`);
      });
    }

    if (register.searchable) {
      await t.test('a search that matches nothing leaves the table and the cards with their line; cleared, every record is back', async () => {
        await page.fill(`#search-${kind}`, 'zzz');
        assert.equal(await page.textContent(list), register.empty);
        await page.click(`#${kind}-v-crd`);
        assert.equal(await page.textContent(`#${kind}-crd-wrap`), register.emptyCards);
        await page.click(`#${kind}-v-tbl`);
        await page.fill(`#search-${kind}`, '');
        await rowsShow(page, register, records.map((r) => r[shown]));
      });
    }

    if (register.searchable) {
      await t.test('typed letter by letter then erased, the search shows the matching records each time, in order, in the list and in the cards', async () => {
        const box = `#search-${kind}`;
        const cards = (n) => page.waitForFunction(([id, count]) => document.querySelectorAll(`#${id} > :not(.reg-more)`).length === count, [`${kind}-crd-wrap`, n]);
        for (const view of ['tbl', 'crd']) {
          await page.click(`#${kind}-v-${view}`);
          for (const record of [records[1], records[2]]) {
            await page.type(box, record[shown]);
            await rowsShow(page, register, [record[shown]]);
            if (view === 'crd') await cards(1);
            for (let left = record[shown].length; left > 0; left -= 1) await page.press(box, 'Backspace');
            await rowsShow(page, register, records.map((r) => r[shown]));
            if (view === 'crd') await cards(records.length);
          }
        }
        await page.click(`#${kind}-v-tbl`);
      });
    }

    await t.test('after ten redraws a delete asks each time; refused, nothing goes; accepted, exactly that record goes', async () => {
      await page.evaluate((key) => { for (let n = 0; n < 10; n += 1) drawPage(key); }, register.page);
      dialogs.refuse = true;
      await page.click(`${list} tr:nth-child(2) [data-act="del-${kind}"]`);
      assert.deepEqual(dialogs.seen, ['confirm:Supprimer ?']);
      assert.deepEqual(await storedRefs(page, kind), records.map((r) => r.ref));
      await rowsShow(page, register, records.map((r) => r[shown]));

      dialogs.refuse = false;
      await page.click(`${list} tr:nth-child(2) [data-act="del-${kind}"]`);
      assert.deepEqual(dialogs.seen, ['confirm:Supprimer ?', 'confirm:Supprimer ?']);
      const kept = [records[0], records[2]];
      assert.deepEqual(await storedRefs(page, kind), kept.map((r) => r.ref));
      await rowsShow(page, register, kept.map((r) => r[shown]));
      assert.equal(await page.$('.fm-pop'), null);
    });
  }));
}

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PID, refuseSaves, storedRecords, toastAfterSave, withProfile } from '../testing/seed.mjs';

const NOW = '2026-03-10T09:00:00Z'; // 10:00 in Paris, the page's time zone
const LIT = [
  { ref: 'LIT-0001', obj: 'Impayés Maréchal & Fils', adv: 'Maréchal & Fils', stat: 'Actif', niv: 'Critique', risque: '1000', aud: '2026-03-10', hist: [] },
  { ref: 'LIT-0002', obj: 'Contrefaçon de marque', stat: 'Clôturé – gagné', niv: 'Élevé', risque: '' },
  { ref: 'LIT-0003', obj: 'Expertise toiture', stat: 'Expertise', niv: 'Faible', risque: 'n/c' },
  { ref: 'LIT-0004', obj: 'Rupture brutale', stat: 'En appel', niv: 'Critique', risque: '2500.5', aud: '2026-03-25' },
  { ref: 'LIT-0005', obj: 'Licenciement', stat: 'Cloture - perdu', niv: 'Critique', risque: '2000', aud: '2026-03-09' },
  { ref: 'LIT-0006', obj: 'Protocole signé', stat: 'Cloture - transactionnel', niv: 'Modere', aud: '2026-04-01' },
  { ref: 'LIT-0007', obj: '', stat: '' },
];
const withBoard = (body) => withProfile({ now: NOW, name: 'Camille Martin', db: { lit: LIT } }, async (page) => {
  await page.evaluate(() => goPage('kanban'));
  await page.waitForSelector('#kanban-board .kanban-card');
  await body(page);
});
const columns = (page) => page.$$eval('#kanban-board .kanban-col', (cols) => cols.map((c) => [
  c.querySelector('.kanban-col-label').textContent, c.querySelector('.kanban-col-count').textContent,
  [...c.querySelectorAll('.kanban-card')].map((k) => k.dataset.ref).join(' ')]));
const others = (page) => page.$$eval('#kanban-others .kanban-card', (cards) => cards.map((k) => [k.dataset.ref, k.querySelector('.kc-raw').textContent]));
const totals = (page) => page.$$eval('#kanban-stats .kbs', (els) => els.map((e) => `${e.lastChild.textContent}=${e.firstChild.textContent}`));
const stored = async (page, ref) => (await storedRecords(page)).db.lit.find((r) => r.ref === ref);
const journal = async (page) => ((await storedRecords(page)).db._journal ?? []).map((e) => `${e.type}:${e.desc}`);
const card = (ref) => `.kanban-card[data-ref="${ref}"]`;
const euros = (n) => `${n.toLocaleString('fr-FR')} €`;

test('columns, other statuses kept in view, totals, toggles and card lines', () => withBoard(async (page) => {
  assert.deepEqual(await columns(page), [['Actif', '1', 'LIT-0001'], ['En appel', '1', 'LIT-0004'], ['Transaction', '0', ''],
    ['Gagne', '1', 'LIT-0002'], ['Perdu', '1', 'LIT-0005']]);
  assert.deepEqual(await others(page), [['LIT-0003', 'Expertise'], ['LIT-0006', 'Cloture - transactionnel'], ['LIT-0007', 'Sans statut']]);
  const expectedTotals = ['Total litiges=7', 'En cours=2', 'Critiques=3', 'Audiences 30j=3', `Exposition totale=${euros(5500.5)}`];
  assert.deepEqual(await totals(page), expectedTotals);
  assert.equal(await page.textContent('#kanban-stats'), (await page.textContent('#kanban-stats')).replace('NaN', ''));

  const lines = await page.$$eval('.kanban-card', (cards) => Object.fromEntries(cards.map((k) => [k.dataset.ref,
    [k.querySelector('.kc-obj').textContent, k.querySelector('.kc-amount').textContent, k.querySelector('.kc-level')?.textContent ?? '',
      k.querySelector('.kc-aud') ? `${k.querySelector('.kc-aud').className}|${k.querySelector('.kc-aud').textContent}` : '']])));
  assert.deepEqual(lines['LIT-0001'], ['Impayés Maréchal & Fils', euros(1000), 'Critique', 'kc-aud urgent|Audience auj.']);
  assert.deepEqual(lines['LIT-0004'], ['Rupture brutale', euros(2500.5), 'Critique', 'kc-aud soon|Aud. J-15']);
  assert.deepEqual(lines['LIT-0005'], ['Licenciement', euros(2000), 'Critique', 'kc-aud urgent|Audience passee']);
  assert.deepEqual(lines['LIT-0006'], ['Protocole signé', '', 'Modere', 'kc-aud |Aud. J-22']);
  assert.deepEqual(lines['LIT-0003'], ['Expertise toiture', euros(0), 'Faible', '']);
  assert.deepEqual(lines['LIT-0007'], ['Sans objet', '', '', '']);

  await page.click('#kbn-btn-crit');
  assert.deepEqual((await columns(page)).map((c) => c[2]), ['LIT-0001', 'LIT-0004', '', '', 'LIT-0005']);
  assert.deepEqual(await others(page), []);
  assert.deepEqual(await totals(page), expectedTotals, 'the toggle leaves the totals alone');
  assert.deepEqual(await page.$$eval('.kbn-btn.active', (b) => b.map((e) => e.id)), ['kbn-btn-crit']);
  await page.click('#kbn-btn-open');
  assert.deepEqual((await columns(page)).map((c) => c[2]), ['LIT-0001', 'LIT-0004', '', '', '']);

  // column figures count every dispute of the column, whatever the toggle
  await page.click('.kanban-col:nth-child(4) .kanban-col-head');
  assert.equal(await page.textContent('.fm-pop-title'), ' Cloture - gagne');
  const pop = () => page.$$eval('.fm-pop-row', (rows) => rows.map((r) => `${r.firstChild.textContent}=${r.lastChild.textContent}|${r.lastChild.className}`));
  assert.deepEqual(await pop(), ['Nb litiges=1|fm-pop-val c-blue', `Risque total=${euros(0)}|fm-pop-val c-green`, 'Niveau critique=0|fm-pop-val c-green',
    'Risque max=Contrefaçon de marque|fm-pop-val c-warn']);
  await page.click('.fm-pop-x');
  await page.click('.kanban-col:nth-child(3) .kanban-col-head');
  assert.deepEqual(await pop(), ['Nb litiges=0|fm-pop-val c-blue', `Risque total=${euros(0)}|fm-pop-val c-green`, 'Niveau critique=0|fm-pop-val c-green']);
  await page.click('.fm-pop-foot button');
  await page.waitForSelector('#page-litiges.active');
}));

test('drag and drop changes the status, its history and the journal once saved; a drop on the same state does nothing', () => withBoard(async (page) => {
  await page.dragAndDrop(card('LIT-0001'), '.kanban-col-body[data-col="3"]');
  await page.waitForFunction(() => document.querySelector('#toast .toast-msg')?.textContent === 'Statut mis a jour : Gagne');
  assert.deepEqual((await columns(page)).map((c) => c[2]), ['', 'LIT-0004', '', 'LIT-0001 LIT-0002', 'LIT-0005']);
  const moved = await stored(page, 'LIT-0001');
  assert.equal(moved.stat, 'Cloture - gagne');
  assert.deepEqual(moved.hist, [{ date: '10/03/2026 10:00', txt: 'Statut modifie : Actif → Cloture - gagne', type: 'edit' }]);
  assert.deepEqual(await journal(page), ['edit:Statut mis a jour : Gagne']);
  assert.equal(await page.$$eval('.drag-over-col, .dragging', (els) => els.length), 0);

  // "Clôturé – gagné" already is in the Gagne state: nothing stored, no toast, no journal entry
  await page.dragAndDrop(card('LIT-0002'), '.kanban-col-body[data-col="3"]');
  await page.dragAndDrop(card('LIT-0001'), '.kanban-col-body[data-col="3"]');
  assert.equal((await stored(page, 'LIT-0002')).stat, 'Clôturé – gagné');
  assert.deepEqual(await journal(page), ['edit:Statut mis a jour : Gagne']);

  // a card of another status dragged into the pipeline
  await page.dragAndDrop(card('LIT-0003'), '.kanban-col-body[data-col="1"]');
  await page.waitForFunction(() => document.querySelector('#toast .toast-msg')?.textContent === 'Statut mis a jour : En appel');
  assert.equal((await stored(page, 'LIT-0003')).stat, 'En appel');

  await page.click(card('LIT-0004'));
  assert.equal(await page.textContent('#detail-modal .modal-title'), 'LIT-0004 — Rupture brutale');
}));

test('keyboard: Shift+arrows move the focused card one column, focus follows it, also across a drawing', () => withBoard(async (page) => {
  const drawn = await page.$(card('LIT-0004'));
  await page.focus(card('LIT-0004'));
  // the board drawn again while a card has the focus, as after a profile opens
  await page.evaluate(() => goPage('kanban'));
  await page.waitForFunction((old) => !old.isConnected, drawn);
  await page.keyboard.press('Shift+ArrowRight');
  await page.waitForFunction(() => document.querySelector('#toast .toast-msg')?.textContent === 'Statut mis a jour : Transaction');
  assert.equal((await stored(page, 'LIT-0004')).stat, 'Transactionnel');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.ref), 'LIT-0004');
  assert.equal(await page.evaluate(() => document.activeElement.closest('.kanban-col-body').dataset.col), '2');
  await page.keyboard.press('Shift+ArrowLeft');
  await page.keyboard.press('Shift+ArrowLeft');
  await page.waitForFunction(() => document.querySelector('#toast .toast-msg')?.textContent === 'Statut mis a jour : Actif');
  await page.keyboard.press('Shift+ArrowLeft'); // already in the first column
  assert.equal((await stored(page, 'LIT-0004')).stat, 'Actif');
  assert.deepEqual((await stored(page, 'LIT-0004')).hist.map((e) => e.txt), ['Statut modifie : En appel → Actif', 'Statut modifie : Transactionnel → En appel',
    'Statut modifie : En appel → Transactionnel']);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.ref), 'LIT-0004');

  await page.focus(card('LIT-0007'));
  await page.keyboard.press('Shift+ArrowRight');
  await page.waitForFunction(() => document.querySelector('#toast .toast-msg')?.textContent === 'Statut mis a jour : Actif');
  assert.equal((await stored(page, 'LIT-0007')).stat, 'Actif');
  await page.keyboard.press('Enter');
  assert.equal(await page.textContent('#detail-modal .modal-title'), 'LIT-0007 — –');
}));

test('a drop whose save fails puts the card back, says so, and announces nothing', () => withBoard(async (page) => {
  await refuseSaves(page);
  await page.dragAndDrop(card('LIT-0001'), '.kanban-col-body[data-col="4"]');
  await page.waitForSelector('#kanban-notice:not([hidden])');
  assert.equal(await page.textContent('#kanban-notice'), 'Enregistrement impossible : LIT-0001 reste dans la colonne « Actif ».');
  assert.match(await toastAfterSave(page), /^Échec de l'enregistrement/);
  assert.deepEqual((await columns(page)).map((c) => c[2]), ['LIT-0001', 'LIT-0004', '', 'LIT-0002', 'LIT-0005']);
  assert.equal((await stored(page, 'LIT-0001')).stat, 'Actif');

  await refuseSaves(page, false);
  await page.focus(card('LIT-0001'));
  await page.keyboard.press('Shift+ArrowRight');
  await page.waitForFunction(() => document.querySelector('#toast .toast-msg')?.textContent === 'Statut mis a jour : En appel');
  assert.equal(await page.isVisible('#kanban-notice'), false);
  const moved = await stored(page, 'LIT-0001');
  assert.deepEqual(moved.hist.map((e) => e.txt), ['Statut modifie : Actif → En appel'], 'the failed move left no history');
  assert.deepEqual(await journal(page), ['edit:Statut mis a jour : En appel']);
}));

// Two lawyers of one department, each in a real window on a data folder of their own, both
// joined to the same throw-away PostgreSQL cluster (run through with-postgres.sh and
// with-secret-service.sh). One pair of windows goes through the cases in order: a change
// drawn in the other window without a gesture there, edits of different records at once,
// the same record edited in both, and the server stopped in the middle of a burst of edits.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { waitFor } from './webdriver.mjs';
import {
  addContract, noteDrawnTitles, noteSaveClicks, registerContracts, renameContract, requireServer, serverContracts,
  serverRows, showContracts, sidebarState, startPair, startServer, stopServer, waitForState, waitForTitles,
} from './shared-pair.mjs';

requireServer();

let pair;
let a;
let b;

before(async () => {
  pair = await startPair();
  ({ a, b } = pair);
  await showContracts(a.page);
  await showContracts(b.page);
});

after(() => pair?.stop());

const titlesOf = (rows) => rows.map(([, titre]) => titre);
const unique = (values) => new Set(values).size === values.length;

test('a contract saved through the dialog in one window is drawn in the other without a gesture there', async () => {
  await noteSaveClicks(a.page);
  await noteDrawnTitles(b.page);
  await addContract(a.page, 'Bail du siège');
  await waitForTitles(b.page, ['Bail du siège'], 'the contract of Me Durand in the window of Me Martin');
  const savedAt = (await a.page.run('return window.__savedAt;'))['Bail du siège'];
  const drawnAt = (await b.page.run('return window.__drawnAt;'))['Bail du siège'];
  console.log(`live propagation: save in A to drawn in B ${drawnAt - savedAt} ms`);

  // and the other way
  await addContract(b.page, 'Accord de confidentialité Helio');
  await waitForTitles(a.page, ['Bail du siège', 'Accord de confidentialité Helio'], 'the contract of Me Martin in the window of Me Durand');
  assert.deepEqual(await registerContracts(a.page), await registerContracts(b.page));
});

test('edits of different records made at once in both windows are kept in both and on the server', async () => {
  await Promise.all([
    (async () => {
      await renameContract(a.page, 'Bail du siège', 'Bail du siège — avenant 2');
      await addContract(a.page, 'Licence Umbra');
    })(),
    (async () => {
      await renameContract(b.page, 'Accord de confidentialité Helio', 'Accord de confidentialité Helio (révisé)');
      await addContract(b.page, 'Cession de parts Nordis');
    })(),
  ]);
  const expected = ['Bail du siège — avenant 2', 'Accord de confidentialité Helio (révisé)', 'Licence Umbra', 'Cession de parts Nordis'];
  const settled = async (page) => {
    const rows = await registerContracts(page);
    return rows.length === 4 && expected.every((titre) => titlesOf(rows).includes(titre)) ? rows : null;
  };
  const inA = await waitFor(() => settled(a.page), 'the four contracts in the window of Me Durand', { tries: 1200 });
  const inB = await waitFor(() => settled(b.page), 'the four contracts in the window of Me Martin', { tries: 1200 });
  const server = await waitFor(async () => {
    const rows = await serverContracts();
    return rows.length === 4 && expected.every((titre) => rows.some((row) => row.titre === titre)) ? rows : null;
  }, 'the four contracts on the server');
  const onServer = server.map(({ ref, titre }) => [ref, titre]);
  assert.ok(unique(onServer.map(([ref]) => ref)), `references given once: ${JSON.stringify(onServer)}`);
  // both windows settle on the server's version, references and order included
  await waitFor(async () => JSON.stringify(await registerContracts(a.page)) === JSON.stringify(onServer), 'the order of the server in A', { tries: 600 });
  await waitFor(async () => JSON.stringify(await registerContracts(b.page)) === JSON.stringify(onServer), 'the order of the server in B', { tries: 600 });
  assert.equal(inA.length, inB.length);
});

test('the same record edited in both: the later save is refused for that record only, named and kept', async () => {
  // Me Martin loses the server while Me Durand saves the contract first
  b.link.cut();
  let changedAt;
  try {
    await waitForState(b.page, /^Hors ligne/, 'Me Martin offline');
    await renameContract(a.page, 'Licence Umbra', 'Licence Umbra — version Durand');
    [[changedAt]] = await waitFor(() => serverRows(`SELECT to_char(changed_at, 'DD/MM/YYYY à HH24:MI') FROM lexivo.entries
      WHERE value::json->>'titre' = 'Licence Umbra — version Durand'`).then((rows) => rows.length && rows), 'the version of Me Durand on the server');

    await renameContract(b.page, 'Licence Umbra', 'Licence Umbra — version Martin');
    await renameContract(b.page, 'Cession de parts Nordis', 'Cession de parts Nordis (signée)');
    assert.match(await sidebarState(b.page), /^Hors ligne — \d+ modifications? en attente$/);
  } finally {
    b.link.mend();
  }

  const notice = await waitFor(() => b.page.run(`const row = document.querySelector('#shared-refused .refused-row');
    return row && { message: row.querySelector('.refused-message').textContent,
      actions: [...row.querySelectorAll('button')].map((button) => button.textContent) };`), 'the refusal in the window of Me Martin', { tries: 600 });
  assert.equal(notice.message, `Enregistrement refusé : cette fiche a été modifiée par Me Durand le ${changedAt} depuis que vous l'avez ouverte. Votre saisie est conservée.`);
  assert.deepEqual(notice.actions, ['Ouvrir', 'Réappliquer', 'Abandonner']);
  // the page shows the current record, and the other record's change went through
  const current = ['Licence Umbra — version Durand', 'Cession de parts Nordis (signée)'];
  await waitForTitles(b.page, current, 'the current versions in B', { ordered: false });
  await waitForTitles(a.page, current, 'the other change of Me Martin in A', { ordered: false });
  await waitForState(b.page, /^En ligne$/, 'Me Martin online again');
  assert.equal(titlesOf(await registerContracts(b.page)).includes('Licence Umbra — version Martin'), false);

  // "Ouvrir" shows the kept version beside the current one; "Réappliquer" sends it again
  await b.page.click(await b.page.find('#shared-refused .refused-open'));
  const sides = await b.page.run(`return [...document.querySelectorAll('#shared-refused .refused-side')]
    .map((side) => [side.querySelector('.refused-side-title').textContent, side.querySelector('dl')?.textContent ?? '']);`);
  assert.deepEqual(sides.map(([heading]) => heading), ['Votre version', 'Version actuelle']);
  assert.match(sides[0][1], /Licence Umbra — version Martin/);
  assert.match(sides[1][1], /Licence Umbra — version Durand/);
  await b.page.click(await b.page.find('#shared-refused .refused-reapply'));
  await waitFor(() => b.page.run("return !document.getElementById('shared-refused');"), 'the notice gone');
  await waitForTitles(a.page, ['Licence Umbra — version Martin'], 'the reapplied version in A');
  assert.ok((await serverContracts()).some(({ titre }) => titre === 'Licence Umbra — version Martin'));
});

test('the server stopped in the middle of a burst of edits: every edit reaches the other window once, in order', async () => {
  const burst = Array.from({ length: 10 }, (_, i) => `Acte ${String(i + 1).padStart(2, '0')}`);
  for (const titre of burst.slice(0, 4)) await addContract(a.page, titre);
  await stopServer();
  try {
    for (const titre of burst.slice(4, 7)) await addContract(a.page, titre);
    const offline = await waitForState(a.page, /^Hors ligne — \d+ modifications? en attente$/, 'Me Durand offline with edits waiting')
      .then(() => sidebarState(a.page));
    assert.match(offline, /^Hors ligne — \d+ modifications? en attente$/);
  } finally {
    await startServer();
  }
  for (const titre of burst.slice(7)) await addContract(a.page, titre);

  const inB = await waitForTitles(b.page, burst, 'the whole burst in the window of Me Martin');
  await waitForState(a.page, /^En ligne$/, 'Me Durand online, nothing waiting');
  const drawn = titlesOf(inB).filter((titre) => titre.startsWith('Acte '));
  assert.deepEqual(drawn, burst, 'each edit once, in the order made');
  const server = await serverContracts();
  assert.deepEqual(server.map(({ titre }) => titre).filter((titre) => titre.startsWith('Acte ')), burst);
  assert.ok(unique(server.map(({ ref }) => ref)), 'references given once');
  // the server took them in the order they were made
  const logged = await serverRows(`SELECT e.value::json->>'titre' FROM lexivo.changes c JOIN lexivo.entries e USING (key)
    WHERE e.value::json->>'titre' LIKE 'Acte %' GROUP BY e.key, e.value ORDER BY min(c.seq)`);
  assert.deepEqual(logged.map(([titre]) => titre), burst);
  await waitFor(async () => JSON.stringify(await registerContracts(a.page)) === JSON.stringify(await registerContracts(b.page)),
    'both windows alike', { tries: 600 });
});

// Shared profiles from the document's side, against the stand-in host: the new profile's
// shared part (checks, the host's refusal, success), the state in the sidebar, the
// server's changes drawn while a dialog keeps its input, and a refused version reapplied.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { installFakeHost } from '../testing/stand-ins/fake-host.mjs';
import { acceptDialogs, showRegister, withProfile } from '../testing/seed.mjs';
import { settled } from '../testing/harness.mjs';

const NOW = '2026-12-18T10:42:00+01:00';
const NAME = 'Camille Martin';
const CONTRACTS = [
  { ref: 'CTR-0001', titre: 'Bail siège', stat: 'En cours' },
  { ref: 'CTR-0002', titre: 'NDA Helio', stat: 'En cours' },
];
const REFUSAL = 'Enregistrement refusé : modifié par Me Durand le 18/12/2026 à 10:42. Votre version est conservée.';

/**
 * The app on one profile inside the stand-in host; `shared`: what shared_status answers
 * for it, which makes it a shared profile; none: a local profile.
 */
function withSharedApp({ db = {}, shared = null } = {}, body) {
  const prepare = async (page) => {
    await installFakeHost(page);
    if (shared) await page.addInitScript((state) => { window.__hostShared.profiles.p1 = state; }, shared);
  };
  return withProfile({ now: NOW, name: NAME, db, prepare, shared: shared !== null }, body);
}

const send = (page, detail) => page.evaluate((d) => window.__hostShared.send(d), detail);
const joinCalls = (page) => page.evaluate(() => window.__hostCalls.filter((c) => c.command === 'shared_join'));
const storedProfiles = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('lx-profiles')));
// the store ids of the profile's contracts, in order, once its records are in the host's store
// the host's stored entries of profile p1, parsed
const storedEntries = (page) => page.evaluate(() => Object.fromEntries(
  [...(window.__hostRecords.profiles.get('p1')?.entries ?? [])].map(([key, text]) => [key, JSON.parse(text)])));
const contractIds = (page) => page.waitForFunction(() => JSON.parse(window.__hostRecords.profiles.get('p1')?.entries.get('o:ctr') ?? '[]').length === 2)
  .then(async () => (await storedEntries(page))['o:ctr']);
const registerTitles = (page) => page.$$eval('#list-ctr tr', (rows) => rows.map((r) => r.cells[1].textContent));

async function openSharedForm(page) {
  await page.click('#sb-pf-btn');
  await page.click('#pf-card-new');
  await page.waitForSelector('#pf-modal.open');
  await page.fill('#pf-name', 'Service juridique');
  await page.check('#pf-shared');
  const filled = { host: 'pg.juridique.interne', database: 'lexivo', user: 'camille', password: 's3cret-Pg!', author: 'Me Camille Martin' };
  for (const [name, value] of Object.entries(filled)) await page.fill(`#pf-sh-${name}`, value);
}

const formError = (page) => page.textContent('#pf-shared-err');

test('a new shared profile: French checks first, the host\'s refusal shown as it is with nothing created, then joined', () => withSharedApp({}, async (page) => {
  await openSharedForm(page);
  assert.equal(await page.inputValue('#pf-sh-port'), '5432');
  assert.equal(await page.getAttribute('#pf-sh-password', 'type'), 'password');

  const checks = [
    ['#pf-sh-host', '', "Indiquez l'adresse du serveur."],
    ['#pf-sh-port', '70000', 'Le port doit être un nombre entier entre 1 et 65535.'],
    ['#pf-sh-database', ' ', 'Indiquez le nom de la base de données.'],
    ['#pf-sh-author', '', 'Indiquez votre nom tel que les autres juristes le verront.'],
  ];
  for (const [selector, wrong, message] of checks) {
    const right = await page.inputValue(selector);
    await page.fill(selector, wrong);
    await page.click('#pf-modal-save');
    await page.waitForFunction((m) => document.getElementById('pf-shared-err').textContent === m, message);
    assert.equal(await page.$eval(selector, (e) => e.classList.contains('invalid')), true, selector);
    await page.fill(selector, right);
  }
  assert.deepEqual(await joinCalls(page), [], 'nothing is sent while a field is wrong');

  const refusal = "Connexion refusée : mot de passe incorrect pour l'utilisateur « camille » sur pg.juridique.interne:5432.";
  await page.evaluate((m) => { window.__hostShared.joinFailure = m; }, refusal);
  await page.click('#pf-sh-mode-create');
  await page.click('#pf-modal-save');
  await page.waitForFunction((m) => document.getElementById('pf-shared-err').textContent === m, refusal);
  assert.equal(await page.$eval('#pf-modal', (e) => e.classList.contains('open')), true);
  assert.deepEqual((await storedProfiles(page)).map((p) => p.name), [NAME], 'no profile is made when the host refuses');
  const [refused] = await joinCalls(page);
  assert.equal(refused.create, true);

  await page.evaluate(() => {
    window.__hostShared.joinFailure = null;
    window.__hostShared.server = { meta: ['soc', 'ctr', 'lit', 'cons'], cnt: { s: 1, c: 2, l: 1, k: 1 }, 'o:ctr': ['srv1'], 'r:srv1': { ref: 'CTR-0001', titre: 'Cession de parts' } };
  });
  await page.click('#pf-sh-mode-join');
  await page.fill('#pf-sh-port', '5433');
  await page.click('#pf-modal-save');
  await page.waitForFunction(() => !document.getElementById('pf-modal').classList.contains('open'));
  assert.equal(await page.textContent('#toast .toast-msg'), 'Profil partagé rejoint : 1 enregistrement repris du serveur');
  const profiles = await storedProfiles(page);
  assert.deepEqual(profiles.map((p) => [p.name, p.shared ?? false]), [[NAME, false], ['Service juridique', true]]);
  const joined = (await joinCalls(page)).at(-1);
  assert.deepEqual(joined, {
    command: 'shared_join', profileId: profiles[1].id, host: 'pg.juridique.interne', port: 5433, database: 'lexivo',
    user: 'camille', password: 's3cret-Pg!', caFile: '', author: 'Me Camille Martin', create: false,
  });
  const kept = await page.evaluate(() => Object.keys(localStorage).map((k) => localStorage.getItem(k)).join('\n'));
  assert.equal(kept.includes('s3cret-Pg!'), false, 'the password is never kept by the document');

  await page.click(`.pf-card[data-id="${profiles[1].id}"]`);
  await page.waitForFunction(() => document.getElementById('sbp-shared')?.textContent === 'En ligne');
  await showRegister(page, 'contrats', 'list-ctr');
  assert.deepEqual(await registerTitles(page), ['Cession de parts'], 'the server\'s records are the profile\'s');
}));

test('the sidebar shows a shared profile\'s state from the host, and nothing for a profile that is not shared', async () => {
  await withSharedApp({ shared: { online: false, pending: 2, author: 'Me Martin', server: 'pg:5432/lexivo' } }, async (page) => {
    const line = () => page.textContent('#sbp-shared');
    await page.waitForFunction(() => document.getElementById('sbp-shared')?.textContent === 'Hors ligne — 2 modifications en attente');
    for (const [online, pending, text] of [[true, 0, 'En ligne'], [false, 1, 'Hors ligne — 1 modification en attente'], [false, 0, 'Hors ligne']]) {
      await send(page, { type: 'status', profileId: 'p1', online, pending });
      assert.equal(await line(), text);
    }
    await send(page, { type: 'status', profileId: 'p-other', online: true, pending: 0 });
    assert.equal(await line(), 'Hors ligne', 'another profile\'s state is not this one\'s');
  });
  await withSharedApp({}, async (page) => {
    await settled(page);
    assert.deepEqual(await page.evaluate(() => window.__hostCalls.filter((c) => c.command.startsWith('shared_'))), [], 'a local profile asks the host nothing');
    assert.equal(await page.$eval('#sbp-shared', (e) => e.hidden).catch(() => true), true);
  });
});

test('on a shared profile the journal signs the user\'s changes with the name given at joining', () => withSharedApp({ db: { ctr: CONTRACTS }, shared: { online: true, pending: 0, author: 'Me Camille Martin' } }, async (page) => {
  await showRegister(page, 'contrats', 'list-ctr');
  await page.waitForFunction(() => document.getElementById('sbp-shared')?.textContent === 'En ligne');
  await page.click('#list-ctr tr:first-child [data-act="edit-ctr"]');
  await page.fill('#c-titre', 'Bail siège — avenant');
  await page.click('#btn-ctr-save');
  await page.evaluate(() => goPage('journal'));
  await page.waitForSelector('#journal-list .journal-entry');
  const newest = await page.$eval('#journal-list .journal-entry', (e) => [e.querySelector('.je-desc').textContent, e.querySelector('.je-author').textContent]);
  assert.deepEqual(newest, ['Contrat mis a jour', 'par Me Camille Martin']);
}));

test('the server\'s changes redraw the register while an open dialog keeps what the user typed', () => withSharedApp({ db: { ctr: CONTRACTS }, shared: { online: true, pending: 0 } }, async (page) => {
  acceptDialogs(page);
  const [bail, nda] = await contractIds(page);
  await showRegister(page, 'contrats', 'list-ctr');
  await page.click('#list-ctr tr:nth-child(1) [data-act="edit-ctr"]');
  await page.fill('#c-titre', 'Bail siège — ma saisie');

  await send(page, {
    type: 'changes', profileId: 'p1',
    entries: {
      [`r:${bail}`]: { ref: 'CTR-0001', titre: 'Bail siège (Me Durand)', stat: 'Résilié' },
      'r:srv9': { ref: 'CTR-0003', titre: 'Licence Umbra', stat: 'En cours' },
      'o:ctr': ['srv9', bail, nda],
      cnt: { s: 1, c: 4, l: 1, k: 1 },
    },
  });
  await page.waitForFunction(() => document.querySelectorAll('#list-ctr tr').length === 3);
  assert.deepEqual(await registerTitles(page), ['Licence Umbra', 'Bail siège (Me Durand)', 'NDA Helio']);
  assert.equal(await page.inputValue('#c-titre'), 'Bail siège — ma saisie');
  assert.equal(await page.textContent('#m-ctr .record-changed-note'),
    "Ce dossier vient d'être modifié par un autre juriste. Votre saisie est conservée : « Enregistrer » la fera passer sur sa version, « Annuler » garde la sienne.");

  // stored through the one door: the next commit carries the server's entries
  await page.evaluate(() => window.__LX_FLUSH__());
  const entries = await storedEntries(page);
  assert.deepEqual(entries['o:ctr'], ['srv9', bail, nda]);
  assert.equal(entries[`r:${bail}`].titre, 'Bail siège (Me Durand)');
  assert.equal(entries.cnt.c, 4);

  await page.click('#btn-ctr-save');
  await page.waitForFunction(() => !document.getElementById('m-ctr').classList.contains('open'));
  assert.deepEqual(await registerTitles(page), ['Licence Umbra', 'Bail siège — ma saisie', 'NDA Helio']);
}));

test('a refused change: the message is shown, the user\'s version kept, opened beside the current one and reapplied', () => withSharedApp({ db: { ctr: CONTRACTS }, shared: { online: true, pending: 0 } }, async (page) => {
  acceptDialogs(page);
  const [bail] = await contractIds(page);
  await showRegister(page, 'contrats', 'list-ctr');
  const mine = { ref: 'CTR-0001', titre: 'Bail siège (ma version)', fin: '2027-03-31', val: '15000', stat: 'En cours' };
  const current = { ref: 'CTR-0001', titre: 'Bail siège (Me Durand)', stat: 'Résilié' };
  await send(page, { type: 'refused', profileId: 'p1', key: `r:${bail}`, message: REFUSAL, mine, current });
  await send(page, { type: 'changes', profileId: 'p1', entries: { [`r:${bail}`]: current } });

  await page.waitForSelector('#shared-refused .refused-row');
  assert.equal(await page.textContent('#shared-refused .refused-message'), REFUSAL);
  assert.equal(await page.textContent('#shared-refused .refused-text strong'), 'CTR-0001 — Bail siège (ma version)');
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('lxp-p1-refused')));
  assert.deepEqual(kept.map((v) => [v.key, v.kind, v.mine]), [[`r:${bail}`, 'ctr', mine]], 'kept in the profile\'s storage, which a restart keeps');

  await page.waitForFunction(() => [...document.querySelectorAll('#list-ctr tr')].some((r) => r.cells[1].textContent === 'Bail siège (Me Durand)'));
  await page.click('#shared-refused .refused-open');
  const sides = await page.$$eval('#shared-refused .refused-side', (els) => els.map((e) => [e.querySelector('.refused-side-title').textContent, e.querySelector('dl').textContent]));
  assert.deepEqual(sides, [['Votre version', 'TitreBail siège (ma version)Fin31/03/2027Valeur15\u202f000 €StatutEn coursRéférenceCTR-0001'], ['Version actuelle', 'TitreBail siège (Me Durand)StatutRésiliéRéférenceCTR-0001']]);

  await page.click('#shared-refused .refused-reapply');
  await page.waitForFunction(() => !document.getElementById('shared-refused'));
  await page.waitForFunction(() => [...document.querySelectorAll('#list-ctr tr')].some((r) => r.cells[1].textContent === 'Bail siège (ma version)'));
  assert.deepEqual(await page.evaluate(() => JSON.parse(localStorage.getItem('lxp-p1-refused'))), []);
  await page.evaluate(() => window.__LX_FLUSH__());
  assert.deepEqual((await storedEntries(page))[`r:${bail}`], mine);

  // another refusal, abandoned: the current version stays
  await send(page, { type: 'refused', profileId: 'p1', key: `r:${bail}`, message: REFUSAL, mine: { ...mine, titre: 'Brouillon' }, current: mine });
  await page.click('#shared-refused .refused-abandon');
  await page.waitForFunction(() => !document.getElementById('shared-refused'));
  assert.deepEqual(await registerTitles(page), ['Bail siège (ma version)', 'NDA Helio']);
}));

// Two lawyers on one department server, each in a real window of their own (own data
// folder, own profile joined through the profile dialog), for the tests and the bench run
// under with-postgres.sh and with-secret-service.sh. The second window reaches the server
// through a link the test can cut, so that one lawyer alone goes offline.
import { execFile } from 'node:child_process';
import { connect, createServer } from 'node:net';
import { promisify } from 'node:util';
import { startDriver, waitFor } from './webdriver.mjs';

const run = promisify(execFile);
const pg = () => ({
  host: process.env.LEXIVO_PG_HOST,
  port: Number(process.env.LEXIVO_PG_PORT),
  user: process.env.LEXIVO_PG_USER,
  password: process.env.LEXIVO_PG_PASSWORD,
  caFile: process.env.LEXIVO_PG_CA_FILE,
});

export function requireServer() {
  if (!process.env.LEXIVO_BINARY || !process.env.LEXIVO_PG_PORT || !process.env.DBUS_SESSION_BUS_ADDRESS) {
    throw new Error('set LEXIVO_BINARY; run under with-postgres.sh and with-secret-service.sh');
  }
}

// The server taken down and brought back (every connection to it ends).
export const stopServer = () => run('/bin/sh', ['-c', process.env.LEXIVO_PG_STOP]);
export const startServer = () => run('/bin/sh', ['-c', process.env.LEXIVO_PG_START]);

/** Rows of `sql` run on the server over verified TLS, each row its columns' texts. */
export async function serverRows(sql) {
  const { host, port, user, password, caFile } = pg();
  const { stdout } = await run('psql', [
    `host=${host} port=${port} dbname=postgres user=${user} sslmode=verify-full sslrootcert=${caFile}`,
    '-X', '-A', '-t', '-F', '\t', '-v', 'ON_ERROR_STOP=1', '-c', sql,
  ], { env: { ...process.env, PGPASSWORD: password, PGTZ: 'Europe/Paris' } });
  return stdout.split('\n').filter(Boolean).map((line) => line.split('\t'));
}

/** The contracts the server holds: `{ key, ref, titre }`, in the server's contract order. */
export async function serverContracts() {
  const rows = await serverRows(`SELECT e.key, e.value::json->>'ref', e.value::json->>'titre'
    FROM lexivo.entries e, json_array_elements_text((SELECT value::json FROM lexivo.entries WHERE key = 'o:ctr')) WITH ORDINALITY o(id, n)
    WHERE e.key = 'r:' || o.id AND e.value IS NOT NULL ORDER BY o.n`);
  return rows.map(([key, ref, titre]) => ({ key, ref, titre }));
}

// A TCP link from 127.0.0.1 to the server that can be cut (every connection through it
// ends, new ones are closed at once) and mended.
async function cuttableLink(port) {
  const open = new Set();
  let cut = false;
  const link = createServer((client) => {
    if (cut) return client.destroy();
    const server = connect(port, '127.0.0.1');
    const pair = [client, server];
    for (const socket of pair) {
      open.add(socket);
      socket.on('error', () => {});
      socket.on('close', () => {
        open.delete(socket);
        for (const other of pair) other.destroy();
      });
    }
    client.pipe(server);
    server.pipe(client);
  });
  await new Promise((resolve) => link.listen(0, '127.0.0.1', resolve));
  return {
    port: link.address().port,
    cut() {
      cut = true;
      for (const socket of open) socket.destroy();
    },
    mend() { cut = false; },
    close() {
      this.cut();
      return new Promise((resolve) => link.close(resolve));
    },
  };
}

const PROGRAM_ENV = { TZ: 'Europe/Paris' };

/** The profile's state line under its name in the sidebar. */
export const sidebarState = (page) => page.run("return document.getElementById('sbp-shared')?.textContent ?? null;");

export const waitForState = (page, pattern, what) =>
  waitFor(async () => pattern.test((await sidebarState(page)) ?? ''), what, { tries: 600 });

// Through the profile dialog: a new shared profile named `name`, created on the empty
// database (`create`) or joining it; then opened. Resolves with its id.
async function joinThroughDialog(page, { name, author, port, create }) {
  await waitFor(() => page.run('return window._pfActive || null;'), 'the first profile', { tries: 300 });
  await page.click(await page.find('#sb-pf-btn'));
  await page.click(await page.find('#pf-card-new'));
  await waitFor(() => page.run("return document.getElementById('pf-modal').classList.contains('open');"), 'the profile dialog');
  await page.click(await page.find('#pf-shared'));
  await page.click(await page.find(create ? '#pf-sh-mode-create' : '#pf-sh-mode-join'));
  const { host, user, password, caFile } = pg();
  const fields = { name, 'sh-host': host, 'sh-port': String(port), 'sh-database': 'postgres', 'sh-user': user,
    'sh-password': password, 'sh-caFile': caFile, 'sh-author': author };
  await page.run(`for (const [id, value] of Object.entries(arguments[0])) {
      const input = document.getElementById('pf-' + id);
      input.value = value;
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }`, fields);
  await page.click(await page.find('#pf-modal-save'));
  await waitFor(() => page.run(`return !document.getElementById('pf-modal').classList.contains('open')
    || document.getElementById('pf-shared-err').textContent;`), 'the join', { tries: 600 });
  const refusal = await page.run("return document.getElementById('pf-shared-err').textContent;");
  if (refusal) throw new Error(`join refused: ${refusal}`);
  const id = await page.run("return JSON.parse(localStorage.getItem('lx-profiles')).find((p) => p.shared).id;");
  await page.click(await page.find(`.pf-card[data-id="${id}"]`));
  await waitForState(page, /^En ligne$/, `${author} online`);
  return id;
}

/**
 * Two windows on one department: `a` creates it, `b` joins through a link it can lose
 * (`b.link.cut()`, `b.link.mend()`). Each is `{ page, author, profileId }`; `stop()` ends all.
 */
export async function startPair() {
  const link = await cuttableLink(pg().port);
  const drivers = [];
  try {
    const lawyer = async (author, port, create) => {
      const driver = await startDriver({ binary: process.env.LEXIVO_BINARY, env: PROGRAM_ENV });
      drivers.push(driver);
      const page = await driver.open();
      const profileId = await joinThroughDialog(page, { name: 'Service juridique', author, port, create });
      return { page, author, profileId };
    };
    const a = await lawyer('Me Durand', pg().port, true);
    const b = { ...(await lawyer('Me Martin', link.port, false)), link };
    return {
      a, b,
      async stop() {
        for (const driver of drivers) await driver.stop();
        await link.close();
      },
    };
  } catch (err) {
    for (const driver of drivers) await driver.stop();
    await link.close();
    throw err;
  }
}

// ---- the contracts register, as the user works it ------------------------------

/** Shows the contracts register. */
export async function showContracts(page) {
  await page.run("goPage('contrats');");
  await waitFor(() => page.run("return document.getElementById('page-contrats')?.classList.contains('active') && Boolean(document.getElementById('btn-new-ctr'));"),
    'the contracts register');
}

/** The register's rows as `[ref, titre]`, in the order drawn. */
export const registerContracts = (page) => page.run(`return [...document.querySelectorAll('#list-ctr tr.reg-row')]
  .map((row) => [row.cells[0].textContent.trim(), row.cells[1].textContent.trim()]);`);

/**
 * Waits until the register holds rows titled `titles`, each once (`ordered`: in this order
 * among its rows); resolves with the rows.
 */
export async function waitForTitles(page, titles, what, { ordered = true } = {}) {
  let rows = [];
  try {
    return await waitFor(async () => {
      rows = await registerContracts(page);
      const shown = rows.map(([, titre]) => titre).filter((titre) => titles.includes(titre));
      const wanted = ordered ? titles : [...titles].sort();
      if (!ordered) shown.sort();
      return shown.length === titles.length && shown.every((titre, i) => titre === wanted[i]) ? rows : null;
    }, what, { tries: 1200 });
  } catch (err) {
    err.message += `; the register shows ${JSON.stringify(rows)}`;
    throw err;
  }
}

async function saveDialog(page, titre) {
  await waitFor(() => page.run("return document.getElementById('m-ctr')?.classList.contains('open');"), 'the contract dialog');
  await page.run(`const input = document.getElementById('c-titre');
    input.value = arguments[0];
    input.dispatchEvent(new Event('input', { bubbles: true }));`, titre);
  await page.click(await page.find('#btn-ctr-save'));
  await waitFor(() => page.run("return !document.getElementById('m-ctr').classList.contains('open');"), `${titre} saved`, { tries: 300 });
}

/** A new contract titled `titre`, through "+ Nouveau contrat" and its dialog. */
export async function addContract(page, titre) {
  await page.click(await page.find('#btn-new-ctr'));
  await saveDialog(page, titre);
}

/** The contract titled `from` renamed `to`, through its row's "Modifier" and the dialog. */
export async function renameContract(page, from, to) {
  // the other lawyer's changes redraw the register at any moment: a row found just before may be gone
  await waitFor(async () => {
    const at = (await registerContracts(page)).findIndex(([, titre]) => titre === from);
    if (at < 0) throw new Error(`no contract titled ${from}`);
    try {
      await page.click(await page.find(`#list-ctr tr.reg-row:nth-child(${at + 1}) [data-act="edit-ctr"]`));
      return true;
    } catch (err) {
      if (/stale element/.test(err.message)) return false;
      throw err;
    }
  }, `the row of ${from}`);
  await saveDialog(page, to);
}

/**
 * From now on the page notes, by contract title, the moment (Date.now) it was first drawn
 * in the register: `window.__drawnAt`.
 */
export const noteDrawnTitles = (page) => page.run(`
  window.__drawnAt = {};
  const look = () => {
    for (const row of document.querySelectorAll('#list-ctr tr.reg-row')) {
      const titre = row.cells[1]?.textContent.trim();
      if (titre && !(titre in window.__drawnAt)) window.__drawnAt[titre] = Date.now();
    }
  };
  look();
  new MutationObserver(look).observe(document.body, { childList: true, subtree: true, characterData: true });`);

/** From now on the page notes, by the title typed, the moment (Date.now) "Enregistrer" was clicked: `window.__savedAt`. */
export const noteSaveClicks = (page) => page.run(`
  window.__savedAt = {};
  document.addEventListener('click', (event) => {
    if (event.target.closest?.('#btn-ctr-save')) window.__savedAt[document.getElementById('c-titre').value] = Date.now();
  }, true);`);

// A small WebDriver client for the real Lexivo window: starts WebKitWebDriver on a free port,
// opens sessions that launch the executable, and speaks the W3C protocol over fetch.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

const DRIVER = process.env.LEXIVO_WEBDRIVER || '/usr/bin/WebKitWebDriver';

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

export async function waitFor(probe, what, { tries = 100, pause = 100 } = {}) {
  for (let i = 0; i < tries; i++) {
    const value = await probe();
    if (value) return value;
    await sleep(pause);
  }
  throw new Error(`gave up waiting for ${what}`);
}

// Programs the driver launched and still runs (a window whose session never opened).
// A new window answers in seconds; past this the start is stuck, and the test says where.
const SESSION_WAIT_MS = 90000;

// The window programs and WebKit's helpers still present: [pid, parent, state, name].
async function windowProcesses() {
  const found = [];
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = await readFile(`/proc/${entry}/stat`, 'utf8').catch(() => '');
    const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
    const [state, parent] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    if (/lexivo|WebKit/.test(name)) found.push([Number(entry), Number(parent), state, name]);
  }
  return found;
}

async function childrenOf(pid) {
  const children = [];
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = await readFile(`/proc/${entry}/stat`, 'utf8').catch(() => '');
    const [state, parent] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    // A killed program stays a zombie until the driver reaps it: it no longer runs.
    if (Number(parent) === pid && state !== 'Z') children.push(Number(entry));
  }
  return children;
}

// The programs started under `pid`, WebKit's helpers of the window included: they go on
// writing the web view's storage for a moment after the window's program ended.
async function descendantsOf(pid) {
  const found = [];
  for (let parents = [pid]; parents.length;) {
    const children = (await Promise.all(parents.map(childrenOf))).flat();
    found.push(...children);
    parents = children;
  }
  return found;
}

class Session {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  async #call(method, path, body) {
    const response = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${value?.error} ${value?.message ?? ''}`);
    return value;
  }

  title() { return this.#call('GET', '/title'); }
  url() { return this.#call('GET', '/url'); }
  rect() { return this.#call('GET', '/window/rect'); }
  setRect(rect) { return this.#call('POST', '/window/rect', rect); }
  alertText() { return this.#call('GET', '/alert/text'); }
  // The window's content as a base64 PNG.
  screenshot() { return this.#call('GET', '/screenshot'); }
  dismissAlert() { return this.#call('POST', '/alert/dismiss', {}); }
  acceptAlert() { return this.#call('POST', '/alert/accept', {}); }

  // The first element matching a CSS selector, as a WebDriver element reference.
  find(css) { return this.#call('POST', '/element', { using: 'css selector', value: css }); }
  #element(ref) { return Object.values(ref)[0]; }
  // A real pointer click, as the user makes it.
  click(ref) { return this.#call('POST', `/element/${this.#element(ref)}/click`, {}); }
  // Typed text; for a file input, the paths of the files to choose, one a line.
  sendKeys(ref, text) { return this.#call('POST', `/element/${this.#element(ref)}/value`, { text }); }

  // Runs a function body in the page; `args` are its arguments.
  run(script, ...args) { return this.#call('POST', '/execute/sync', { script, args }); }

  // Runs an async function body in the page and returns what its promise resolves with.
  runAsync(script, ...args) {
    const wrapped = `const done = arguments[arguments.length - 1];
      Promise.resolve((async (...args) => { ${script} })(...Array.from(arguments).slice(0, -1)))
        .then(done, (err) => done({ thrown: String(err) }));`;
    return this.#call('POST', '/execute/async', { script: wrapped, args });
  }

  // Invokes a host command; always resolves with {ok, value} or {ok: false, error, errorType}.
  invoke(command, args) {
    return this.runAsync(`
      try { return { ok: true, value: await window.__LX_HOST__.invoke(args[0], args[1]) }; }
      catch (error) { return { ok: false, error, errorType: typeof error }; }`, command, args);
  }

  async waitForDocument() {
    await waitFor(() => this.run('return document.readyState === "complete";'), 'the document to load');
  }

  // Ends the session; the driver closes the window, which ends the program.
  close() { return fetch(`${this.base}/session/${this.id}`, { method: 'DELETE' }); }
}

// A zombie no longer runs; it only waits to be reaped.
function isRunning(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2, stat.lastIndexOf(')') + 3) !== 'Z';
  } catch {
    return false;
  }
}

// A program may end between being listed and being signalled.
function signal(pid, name) {
  try {
    process.kill(pid, name);
  } catch (err) {
    if (err.code !== 'ESRCH') throw err;
  }
}

// The program environment that sets the window's clock, for tests that depend on the day:
// the document's Date starts at `instant` (ISO 8601 with its offset) at each load and runs on.
export const clockAt = (instant, timeZone = 'Europe/Paris') => ({ TZ: timeZone, LEXIVO_TEST_NOW: instant });

// One driver per test, with its own data home (or `dataHome`, which the caller keeps and
// removes); `env` adds to the program's environment, `args` to its command line;
// `scriptTimeout` (ms) bounds each script run in the page; `stop()` ends everything it started.
export async function startDriver({ binary, env = {}, args = [], scriptTimeout = 30000, dataHome: given = null }) {
  const dataHome = given ?? await mkdtemp(join(tmpdir(), 'lexivo-e2e-'));
  let driver = null;
  let base = '';
  let driverLog = '';
  async function launch() {
    const port = await freePort();
    driver = spawn(DRIVER, [`--port=${port}`], {
      env: { ...process.env, ...env, XDG_DATA_HOME: dataHome },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    driver.stderr.on('data', (chunk) => { driverLog += chunk; });
    base = `http://127.0.0.1:${port}`;
    await waitFor(async () => {
      try { return (await fetch(`${base}/status`)).ok; } catch { return false; }
    }, `WebKitWebDriver on port ${port}`);
  }
  async function endDriver() {
    for (const pid of await childrenOf(driver.pid)) signal(pid, 'SIGKILL');
    driver.kill('SIGKILL');
    await new Promise((resolve) => (driver.exitCode !== null || driver.signalCode !== null ? resolve() : driver.once('exit', resolve)));
  }
  const newSession = () => fetch(`${base}/session`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary, args: ['--automation', ...args] }, timeouts: { script: scriptTimeout } } } }),
    signal: AbortSignal.timeout(SESSION_WAIT_MS),
  });
  await launch();

  const sessions = new Set();
  return {
    dataHome,
    async open() {
      let response;
      try {
        response = await newSession();
      } catch (err) {
        // WebKitWebDriver now and then never answers a new session after the program it
        // started was killed; say what was running, then try once with a fresh driver.
        console.error(`new session: ${err.message}; processes ${JSON.stringify(await windowProcesses())}\n${driverLog.slice(-4000)}`);
        await endDriver();
        await launch();
        response = await newSession();
      }
      const { value } = await response.json();
      if (!response.ok) throw new Error(`new session: ${value?.message}\n${driverLog}`);
      const session = new Session(base, value.sessionId);
      sessions.add(session);
      await session.waitForDocument();
      return session;
    },
    // Ends the window's program with SIGKILL, as a crash or a power cut would: nothing of
    // it runs after this. The driver is then told the session is over.
    async kill(session) {
      sessions.delete(session);
      for (const pid of await childrenOf(driver.pid)) signal(pid, 'SIGKILL');
      await waitFor(async () => (await childrenOf(driver.pid)).length === 0, 'the killed program to end');
      await session.close().catch(() => {});
    },
    // `whileClosed` runs once the program has ended and before it starts again.
    async restart(session, whileClosed = async () => {}) {
      const programs = await descendantsOf(driver.pid);
      await session.close();
      sessions.delete(session);
      // The closing program and its web view write their last saves before they end.
      await waitFor(() => programs.every((pid) => !isRunning(pid)), 'the program to end', { tries: 600 });
      await whileClosed();
      return this.open();
    },
    async stop() {
      const programs = await descendantsOf(driver.pid);
      for (const session of sessions) await session.close().catch(() => {});
      for (const pid of await childrenOf(driver.pid)) signal(pid, 'SIGTERM');
      driver.kill('SIGTERM');
      await new Promise((resolve) => (driver.exitCode !== null ? resolve() : driver.once('exit', resolve)));
      // A program still writing its last save would refill the folder being removed, and one
      // killed while it quits loses what WebKit had not yet written of its local storage (on a
      // loaded machine quitting takes seconds).
      await waitFor(() => programs.every((pid) => !isRunning(pid)), 'the programs to end', { tries: 600 })
        .catch(() => programs.forEach((pid) => signal(pid, 'SIGKILL')));
      if (!given) await rm(dataHome, { recursive: true, force: true, maxRetries: 5 });
    },
  };
}

// The host's command table, the names the document invokes and the page tests' stand-in
// host must agree: a misspelt or missing command would otherwise pass the page tests and
// fail only inside the real window.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { runInNewContext } from 'node:vm';
import { installFakeHost } from '../testing/stand-ins/fake-host.mjs';

const ui = join(dirname(fileURLToPath(import.meta.url)), '..');
const root = join(ui, '..');

// Host commands the document never sends. Each must be reached by the window or package
// tests (they drive the real host through the same invoke entry), unless listed here.
const HOST_ONLY = {
  // One of the attachment commands, but the shell offers the document no save dialog,
  // so LX_Files.exportTo refuses before reaching the host.
  export_attachment: 'no save dialog in the shell',
};

const sorted = (names) => [...new Set(names)].sort();
const missing = (names, from) => sorted(names).filter((name) => !from.includes(name));

function filesUnder(dir, wanted, skip = () => false) {
  return readdirSync(dir, { withFileTypes: true, recursive: true })
    .filter((entry) => entry.isFile() && wanted(entry.name))
    .map((entry) => join(entry.parentPath, entry.name))
    .filter((file) => !skip(relative(dir, file)));
}

// The names of command_table(), as the built host reads its own table (not its source's layout).
function hostCommandNames() {
  const program = process.env.LEXIVO_COMMAND_NAMES ?? join(root, 'build/host/commands/tests/lexivo_command_names');
  assert.ok(existsSync(program), `${program} is missing: build the host first (tools/build)`);
  return JSON.parse(execFileSync(program, { encoding: 'utf8' }));
}

// The document's sources: what esbuild bundles, without tests, page tests or packages.
const documentSources = () =>
  filesUnder(ui, (name) => name.endsWith('.js'), (path) => /^(node_modules|dist|e2e|testing)\//.test(path));

const INVOKE_CALL = /\binvoke\(\s*([^,)]*)/g;
// A call that only hands the caller's own `command` on to the host.
const PASS_THROUGH = 'command';

function invokedNames(files) {
  const names = [];
  const computed = [];
  for (const file of files) {
    for (const [, first] of readFileSync(file, 'utf8').matchAll(INVOKE_CALL)) {
      const literal = /^'([^']*)'$/.exec(first.trim());
      if (literal) names.push(literal[1]);
      else if (first.trim() !== PASS_THROUGH) computed.push(`${relative(root, file)}: invoke(${first.trim()}`);
    }
  }
  return { names: sorted(names), computed };
}

// Runs the stand-in's scripts as Playwright would, in a window of their own.
async function standIn(options) {
  const scripts = [];
  await installFakeHost({
    addInitScript: (fn, arg) => { scripts.push(typeof fn === 'function' ? `(${fn})(${JSON.stringify(arg)})` : fn.content); },
  }, options);
  const window = {};
  const context = { window, btoa, atob };
  for (const script of scripts) runInNewContext(script, context);
  return window;
}

test('the document invokes only commands of the host table, all answered by the stand-in host', async () => {
  const host = hostCommandNames();
  assert.ok(host.includes('save_database') && host.includes('records_commit'), `table not read: ${host}`);
  const document = invokedNames(documentSources());
  assert.deepEqual(document.computed, [], 'every command the document sends is named where it is sent');
  assert.ok(document.names.includes('records_open') && document.names.includes('print_to_pdf'), `document not read: ${document.names}`);
  const standing = [...(await standIn()).__hostCommandNames];

  assert.deepEqual(missing(document.names, host), [], 'invoked by the document, missing from the host table');
  assert.deepEqual(missing(document.names, standing), [], 'invoked by the document, refused by the stand-in host');
  assert.deepEqual(missing(standing, host), [], 'answered by the stand-in host, missing from the host table');
  assert.deepEqual(missing(standing, document.names), [], 'answered by the stand-in host, never invoked by the document');
});

test('every host command is sent by the document or by the window and package tests', () => {
  const tests = ['host/shell/tests', 'packaging/tests'].flatMap((dir) => filesUnder(join(root, dir), (name) => name.endsWith('.mjs')));
  const used = [...invokedNames(documentSources()).names, ...invokedNames(tests).names, ...Object.keys(HOST_ONLY)];
  const host = hostCommandNames();
  assert.deepEqual(missing(host, used), [], 'host commands nothing sends');
  assert.deepEqual(missing(Object.keys(HOST_ONLY), host), [], 'listed as host-only, missing from the host table');
});

test('the stand-in host refuses an unknown command as the host does, before any other answer', async () => {
  for (const failing of [false, true]) {
    const { __LX_HOST__: host, __hostCalls: calls } = await standIn({ failing });
    for (const command of ['save_databse', 'toString', '']) {
      await assert.rejects(host.invoke(command, { profileId: 'p1' }), (err) => err === `Unknown command '${command}'`);
    }
    assert.equal(calls.length, 3, 'each attempt is recorded');
  }
  const { __LX_HOST__: host } = await standIn();
  assert.equal(await host.invoke('save_database', { profileId: 'p1', dataJson: '{}' }), true);
  assert.equal(await host.invoke('load_database', { profileId: 'p1' }), '{}');
});

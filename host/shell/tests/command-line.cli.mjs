// The program's command line, answered before any window: no display is set, and the data
// folder stays untouched (a started window would take its lock there first).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const binary = process.env.LEXIVO_BINARY;
const version = process.env.LEXIVO_VERSION;
if (!binary || !version) throw new Error('set LEXIVO_BINARY and LEXIVO_VERSION');

const USAGE = 'Utilisation : lexivo [--help] [--version] [--automation] [--digest]\n';

function runWithoutDisplay(args, dataHome) {
  const env = { ...process.env, XDG_DATA_HOME: dataHome };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  return new Promise((resolve) => {
    execFile(binary, args, { env, timeout: 20000 }, (error, stdout, stderr) =>
      resolve({ status: error ? error.code : 0, stdout, stderr }));
  });
}

const cases = [
  { args: ['--version'], status: 0, stdout: `Lexivo ${version}\n`, stderr: '' },
  { args: ['--help'], status: 0, stdout: (out) => out.startsWith(USAGE) && /--version +affiche la version et quitte/.test(out), stderr: '' },
  { args: ['--inconnue'], status: 2, stdout: '', stderr: `lexivo : option inconnue « --inconnue »\n${USAGE}` },
  { args: ['--automation', 'contrat.pdf'], status: 2, stdout: '', stderr: `lexivo : argument inattendu « contrat.pdf »\n${USAGE}` },
];

test('--version, --help and a refused line answer in French without opening a window', async () => {
  const dataHome = await mkdtemp(join(tmpdir(), 'lexivo-cli-'));
  try {
    for (const { args, status, stdout, stderr } of cases) {
      const result = await runWithoutDisplay(args, dataHome);
      const shown = `lexivo ${args.join(' ')}`;
      assert.equal(result.status, status, `${shown}: ${result.stderr}`);
      if (typeof stdout === 'function') assert.ok(stdout(result.stdout), `${shown}: ${result.stdout}`);
      else assert.equal(result.stdout, stdout, shown);
      assert.equal(result.stderr, stderr, shown);
    }
    assert.deepEqual(await readdir(dataHome), [], 'nothing is written to the data folder');
  } finally {
    await rm(dataHome, { recursive: true, force: true });
  }
});

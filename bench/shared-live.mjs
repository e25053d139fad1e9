// From a contract saved in one lawyer's window to the change drawn in another lawyer's
// register, both real windows joined to one throw-away PostgreSQL cluster: median and
// worst over EDITS saves of one contract (renamed each time, so it stays in the rows the
// register draws first), with the load average. Prints figures only.
// Run after tools/build: bench/shared-live (it brings the cluster, keyring and display).
import { loadavg } from 'node:os';
import { fileURLToPath } from 'node:url';
import {
  addContract, noteDrawnTitles, noteSaveClicks, renameContract, showContracts, startPair, waitForTitles,
} from '../host/shell/tests/shared-pair.mjs';

const EDITS = Number(process.argv[2]) || 50;
process.env.LEXIVO_BINARY ||= fileURLToPath(new URL('../build/host/shell/lexivo', import.meta.url));
const load = () => loadavg().map((n) => n.toFixed(2)).join(' ');

const pair = await startPair();
try {
  const { a, b } = pair;
  await showContracts(a.page);
  await showContracts(b.page);
  await noteSaveClicks(a.page);
  await noteDrawnTitles(b.page);
  await addContract(a.page, 'Contrat mesuré 0');
  await waitForTitles(b.page, ['Contrat mesuré 0'], 'the measured contract in B');
  console.log(`load average before: ${load()}`);
  const delays = [];
  for (let i = 1; i <= EDITS; i += 1) {
    const titre = `Contrat mesuré ${i}`;
    await renameContract(a.page, `Contrat mesuré ${i - 1}`, titre);
    await waitForTitles(b.page, [titre], titre);
    const savedAt = (await a.page.run('return window.__savedAt;'))[titre];
    const drawnAt = (await b.page.run('return window.__drawnAt;'))[titre];
    delays.push(drawnAt - savedAt);
  }
  const sorted = [...delays].sort((x, y) => x - y);
  console.log(`save in A to drawn in B over ${EDITS} saves: median ${sorted[Math.floor(EDITS / 2)]} ms, worst ${sorted.at(-1)} ms`);
  console.log(`load average after: ${load()}`);
} finally {
  await pair.stop();
}

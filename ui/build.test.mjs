// The document's start: the start module and the files it imports hold none of the parts
// fetched on first use, and every part's dynamic import names a file of the build.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { appModules } from './build.mjs';

const { metafile } = await appModules();
const outputs = metafile.outputs;

/** The outputs the start reads before it runs: the start module and its static imports, transitively. */
function startFiles() {
  const files = ['dist/app.js'];
  for (let i = 0; i < files.length; i++) {
    for (const { kind, path } of outputs[files[i]].imports) {
      if (kind === 'import-statement' && !files.includes(path)) files.push(path);
    }
  }
  return files;
}

// Sources of each part loaded when first used, and one module of each that only it needs.
const LATER = [
  ['board/board-page.js', 'board/board-model.js'],
  ['deadlines/calendar-page.js', 'deadlines/calendar-model.js'],
  ['deadlines/forecast-page.js', 'deadlines/forecast.js'],
  ['limitation/page.js'],
  ['settings/settings-page.js', 'settings/reminders-section.js'],
  ['analysis/stats/stats-page.js', 'analysis/stats/donut.js'],
  ['analysis/graph/graph-page.js', 'analysis/graph/graph-layout.js'],
  ['analysis/report/report-overlay.js'],
  ['ai/chat-page.js', 'ai/wire.js'],
  ['exchange/data-page.js', 'exchange/prompts/prompt-tiles.js'],
];

test('the start holds none of the parts fetched when first used, nor what only they need', () => {
  const atStart = startFiles().flatMap((file) => Object.keys(outputs[file].inputs));
  assert.ok(atStart.includes('frame/router.js') && atStart.includes('dashboard/dashboard-page.js'));
  for (const sources of LATER) {
    for (const source of sources) assert.ok(!atStart.includes(source), `${source} is loaded at start`);
  }
});

test('each part fetched when first used is a file of the build, reached by a dynamic import', () => {
  const dynamic = Object.values(outputs).flatMap((output) => output.imports).filter((i) => i.kind === 'dynamic-import').map((i) => i.path);
  for (const [page] of LATER) {
    const file = Object.keys(outputs).find((path) => outputs[path].entryPoint === page);
    assert.ok(file?.startsWith('dist/parts/'), `${page} has no file of its own`);
    assert.ok(dynamic.includes(file), `${file} is not imported on first use`);
  }
});

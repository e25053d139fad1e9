// The document's layers: the records package under everything (no DOM, nothing of the
// frame or the pages), the frame under the features, and no import cycle anywhere. The
// import graph is esbuild's own reading of the sources, the one the bundle is made from.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build, transformSync } from 'esbuild';

const ui = dirname(fileURLToPath(import.meta.url));

const sources = readdirSync(ui, { withFileTypes: true, recursive: true })
  .filter((entry) => entry.isFile() && entry.name.endsWith('.js'))
  .map((entry) => relative(ui, join(entry.parentPath, entry.name)))
  .filter((path) => !/^(node_modules|dist|e2e|testing)\//.test(path));

/** Module → the document modules it imports (npm packages left out). */
async function importGraph() {
  const { metafile } = await build({
    absWorkingDir: ui, entryPoints: sources, bundle: true, packages: 'external', write: false,
    metafile: true, outdir: 'graph', format: 'esm', logLevel: 'silent', loader: { '.css': 'empty' },
  });
  return new Map(Object.entries(metafile.inputs)
    .map(([path, { imports }]) => [path, imports.filter((i) => !i.external).map((i) => i.path)]));
}

const graph = await importGraph();
const folderOf = (path) => path.split('/')[0];
const importsOutside = (folder, allowed) => [...graph]
  .filter(([path]) => folderOf(path) === folder)
  .flatMap(([path, imported]) => imported.filter((i) => !allowed.includes(folderOf(i))).map((i) => `${path} → ${i}`));

test('the records package imports nothing of the frame, the pages or the features', () => {
  assert.deepEqual(importsOutside('records', ['records']), []);
});

// The features reach the frame; the frame gets what it draws of theirs by registration.
test('the frame imports only the frame, the records package and the bridge', () => {
  assert.deepEqual(importsOutside('frame', ['frame', 'records', 'bridge']), []);
});

// The page's globals, and the DOM reached through globalThis. Each is replaced by a
// marker that only survives where the name is read as a variable: property names,
// strings and comments do not count.
const DOM_NAMES = ['document', 'window', 'navigator', 'location', 'HTMLElement', 'Element', 'Node', 'Event',
  'CustomEvent', 'customElements', 'getComputedStyle', 'requestAnimationFrame', 'matchMedia', 'MutationObserver'];
const DOM_MARK = 'LX_DOM_USE_';
const define = Object.fromEntries(DOM_NAMES.flatMap((name) =>
  [[name, DOM_MARK + name], [`globalThis.${name}`, DOM_MARK + name]]));

test('no module of the records package touches the DOM', () => {
  const touching = sources.filter((path) => folderOf(path) === 'records').flatMap((path) => {
    const { code } = transformSync(readFileSync(join(ui, path), 'utf8'), { define, format: 'esm', loader: 'js' });
    return [...new Set(code.match(new RegExp(`${DOM_MARK}\\w+`, 'g')))].map((use) => `${path}: ${use.slice(DOM_MARK.length)}`);
  });
  assert.deepEqual(touching, []);
});

/** Every group of modules that import one another round (Tarjan's strongly connected components). */
function importCycles() {
  const index = new Map();
  const low = new Map();
  const stack = [];
  const onStack = new Set();
  const cycles = [];
  const visit = (module) => {
    index.set(module, index.size);
    low.set(module, index.get(module));
    stack.push(module);
    onStack.add(module);
    for (const next of graph.get(module) ?? []) {
      if (!index.has(next)) {
        visit(next);
        low.set(module, Math.min(low.get(module), low.get(next)));
      } else if (onStack.has(next)) {
        low.set(module, Math.min(low.get(module), index.get(next)));
      }
    }
    if (low.get(module) !== index.get(module)) return;
    const group = [];
    let member;
    do {
      member = stack.pop();
      onStack.delete(member);
      group.push(member);
    } while (member !== module);
    if (group.length > 1 || graph.get(module)?.includes(module)) cycles.push(group.sort());
  };
  for (const module of graph.keys()) if (!index.has(module)) visit(module);
  return cycles;
}

test('no modules of the document import one another round', () => {
  assert.deepEqual(importCycles(), []);
});

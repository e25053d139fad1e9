// The document as the benchmarks load it: the app's own script and style sheet,
// bundled with `entry` (module text run from ui/) to hand the benchmark a few
// internals through `window.__bench`.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const ui = join(dirname(fileURLToPath(import.meta.url)), '..', 'ui');
const { build } = createRequire(join(ui, 'package.json'))('esbuild');

export async function benchDocument(entry) {
  const bundle = (options) => build({ bundle: true, write: false, ...options }).then((out) => out.outputFiles[0].text);
  const [script, css, template] = await Promise.all([
    bundle({ stdin: { contents: `import './app.js'; ${entry}`, resolveDir: ui }, format: 'iife' }),
    bundle({ entryPoints: [join(ui, 'style', 'main.css')], loader: { '.css': 'css' }, external: ['fonts/*'] }),
    readFile(join(ui, 'index.html'), 'utf8'),
  ]);
  return template.replace('<!--LX:STYLE-->', () => `<style>${css}</style>`).replace('<!--LX:SCRIPT-->', () => `<script>${script}</script>`);
}

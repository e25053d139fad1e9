// Bundles the document into dist/: index.html (style and scripts inline: the early ask
// for the records, then the document's start module), the modules of the parts fetched
// on first use and the code they share with the start (parts/), bridge.js (loaded last
// by the document), the font files it references, pdf-reader.js (pdf.js, fetched on
// first use) and single-file-app.js (the whole document as one script, for the
// standalone export).
import { build } from 'esbuild';
import { mkdir, readFile, writeFile, copyFile, rm } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const dist = join(here, 'dist');
const target = ['chrome110', 'safari16'];

// Latin and latin-ext subsets cover French; each face is only fetched when used.
const FONT_FACES = [
  { pkg: 'source-sans-3', family: 'Source Sans 3', weights: [400, 600, 700], italic: [400] },
  { pkg: 'libre-baskerville', family: 'Libre Baskerville', weights: [400, 700], italic: [] },
];
const SUBSETS = {
  latin: 'U+0000-00FF, U+0131, U+0152-0153, U+02BB-02BC, U+02C6, U+02DA, U+02DC, U+0304, U+0308, U+0329, U+2000-206F, U+20AC, U+2122, U+2191, U+2193, U+2212, U+2215, U+FEFF, U+FFFD',
  'latin-ext': 'U+0100-02BA, U+02BD-02C5, U+02C7-02CC, U+02CE-02D7, U+02DD-02FF, U+0304, U+0308, U+0329, U+1D00-1DBF, U+1E00-1E9F, U+1EF2-1EFF, U+2020, U+20A0-20AB, U+20AD-20C0, U+2113, U+2C60-2C7F, U+A720-A7FF',
};

async function copyFonts() {
  await mkdir(join(dist, 'fonts'), { recursive: true });
  const rules = [];
  for (const face of FONT_FACES) {
    const variants = [
      ...face.weights.map((w) => [w, 'normal']),
      ...face.italic.map((w) => [w, 'italic']),
    ];
    for (const [weight, style] of variants) {
      for (const [subset, range] of Object.entries(SUBSETS)) {
        const file = `${face.pkg}-${subset}-${weight}-${style}.woff2`;
        await copyFile(join(here, 'node_modules/@fontsource', face.pkg, 'files', file), join(dist, 'fonts', file));
        rules.push(`@font-face{font-family:'${face.family}';font-style:${style};font-display:swap;font-weight:${weight};` +
          `src:url(fonts/${file}) format('woff2');unicode-range:${range}}`);
      }
    }
  }
  return rules.join('\n');
}

async function bundle(entry, extra = {}) {
  const out = await build({
    entryPoints: [join(here, entry)],
    bundle: true,
    minify: true,
    write: false,
    target,
    legalComments: 'none',
    ...extra,
  });
  return out.outputFiles[0].text;
}

// The document as ES modules: the start module, inlined in index.html, and the parts its
// dynamic imports fetch. The start module's imports name files beside index.html.
// With the metafile, which source modules each output holds and what it imports.
export async function appModules() {
  const out = await build({
    entryPoints: { app: join(here, 'app.js') },
    bundle: true,
    minify: true,
    write: false,
    target,
    legalComments: 'none',
    format: 'esm',
    splitting: true,
    outdir: dist,
    chunkNames: 'parts/[name]-[hash]',
    metafile: true,
  });
  const start = out.outputFiles.find((file) => file.path === join(dist, 'app.js'));
  return { start: start.text, parts: out.outputFiles.filter((file) => file !== start), metafile: out.metafile };
}

// The whole document as one classic script (dynamic imports bundled in): what a page
// opened from disk runs, as it cannot fetch modules, and what the standalone export carries.
const singleFileApp = () => bundle('app.js', { format: 'iife' });

// pdf.js as texts only: the page that loads this file parses two string literals, and
// runs them when a PDF is first read or shown (the worker, then the drawing side).
async function pdfReaderAsset() {
  const [worker, display] = await Promise.all([
    bundle('search/pdf/pdf-text-worker.js', { format: 'iife', target: 'esnext' }),
    bundle('search/pdf/pdf-display.js', { format: 'iife', globalName: 'lxPdfDisplay' }),
  ]);
  return `globalThis.lxPdfReaderCode=${JSON.stringify({ worker, display })};\n`;
}

async function main() {
  await rm(dist, { recursive: true, force: true });
  await mkdir(dist, { recursive: true });
  const [fontCss, css, app, wholeApp, fromDisk, bridge, earlyRecords, pdfReader, template] = await Promise.all([
    copyFonts(),
    bundle('style/main.css', { loader: { '.css': 'css' } }),
    appModules(),
    singleFileApp(),
    bundle('app-from-disk.js', { format: 'iife' }),
    bundle('bridge/bridge.js', { format: 'iife' }),
    bundle('bridge/early-records.js', { format: 'iife' }),
    pdfReaderAsset(),
    readFile(join(here, 'index.html'), 'utf8'),
  ]);
  const fill = (text, marker, value) => {
    if (!text.includes(marker)) throw new Error(`index.html lacks ${marker}`);
    return text.replace(marker, () => value);
  };
  let html = fill(template, '<!--LX:STYLE-->', `<style>\n${fontCss}\n${css}</style>`);
  html = fill(html, '<!--LX:EARLY-RECORDS-->', `<script>${earlyRecords}</script>`);
  html = fill(html, '<!--LX:FROM-DISK-->', `<script>${fromDisk}</script>`);
  html = fill(html, '<!--LX:SCRIPT-->', `<script type="module" id="lx-app">${app.start}</script>`);
  await mkdir(join(dist, 'parts'), { recursive: true });
  await Promise.all([
    writeFile(join(dist, 'index.html'), html),
    writeFile(join(dist, 'bridge.js'), bridge),
    writeFile(join(dist, 'pdf-reader.js'), pdfReader),
    writeFile(join(dist, 'single-file-app.js'), wholeApp),
    ...app.parts.map((part) => writeFile(part.path, part.contents)),
  ]);
  const kib = (length, digits = 0) => `${(length / 1024).toFixed(digits)} KiB`;
  const partsSize = app.parts.reduce((sum, part) => sum + part.contents.length, 0);
  console.log(`ui/dist: index.html ${kib(html.length)}, parts/ ${app.parts.length} files ${kib(partsSize)}, ` +
    `bridge.js ${kib(bridge.length, 1)}, pdf-reader.js ${kib(pdfReader.length)}, single-file-app.js ${kib(wholeApp.length)}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  main().catch((err) => {
    console.error(err.message || err);
    process.exit(1);
  });
}

// The document's records layer as a script run inside the real window, so a test reads
// and writes through the same storage code the document uses (a second instance, on the
// same stores).
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const ui = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'ui');
const { build } = createRequire(join(ui, 'package.json'))('esbuild');

const records = (await build({
  entryPoints: [join(ui, 'records', 'index.js')], bundle: true, write: false, format: 'iife', globalName: 'LXR',
})).outputFiles[0].text;

// A script installing the layer once per page as window.LXR (its messages kept in
// window.__notes), then running the async `body` with LXR and the script's `args`.
export const withRecords = (body) => `if (!window.LXR) {
  ${records}
  window.LXR = LXR;
  window.__notes = [];
  LXR.configureRecords({ notify: (message, kind) => window.__notes.push({ message, kind }) });
}
return (async (LXR) => { ${body} })(window.LXR);`;

// Adds a company named args[1] to profile args[0] and saves; resolves with the save's answer.
export const ADD_COMPANY = withRecords(`
  await LXR.pfActivate(args[0]);
  LXR.DB.soc.push({ ref: LXR.nextRef('soc'), nom: args[1] });
  return LXR.persist();`);

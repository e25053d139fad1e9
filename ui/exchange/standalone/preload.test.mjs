import test from 'node:test';
import assert from 'node:assert/strict';
import { standaloneFileName, withPreloads } from './preload.js';

const DOC = '<script>\nvar _PRELOAD_DB  = {"soc":[],"ctr":[],"lit":[],"cons":[]};\nvar _PRELOAD_CNT = {"s":1,"c":1,"l":1,"k":1};\n</script>\n<script>app()</script>';

// Runs the preload statements of a document as a browser would and returns their values.
function preloads(html) {
  const script = html.split('<script>')[1].split('</script>')[0];
  return new Function(`${script}; return { db: _PRELOAD_DB, cnt: _PRELOAD_CNT };`)();
}

test('records go into both statements, and nothing a record holds can close the script', () => {
  const db = { soc: [], ctr: [], lit: [{ ref: 'LIT-0001', notes: 'fin </script><script>alert(1)</script> ; suite' }], cons: [] };
  const out = withPreloads(DOC, db, { s: 2, c: 3, l: 4, k: 5 });
  assert.equal(out.split('</script>').length, DOC.split('</script>').length);
  assert.deepEqual(preloads(out), { db, cnt: { s: 2, c: 3, l: 4, k: 5 } });
  assert.ok(out.includes('var _PRELOAD_DB  = {'), 'statement text kept');
  assert.ok(out.endsWith('<script>app()</script>'));
});

test('exporting from an exported copy replaces its snapshot whole, semicolons and brackets included', () => {
  const first = { soc: [{ ref: 'SOC-1', nom: 'A;B } ] "x";' }], ctr: [], lit: [], cons: [] };
  const once = withPreloads(DOC, first, { s: 2, c: 1, l: 1, k: 1 });
  const second = { soc: [], ctr: [{ ref: 'CTR-0001', titre: 'seul' }], lit: [], cons: [] };
  const twice = withPreloads(once, second, { s: 1, c: 2, l: 1, k: 1 });
  assert.deepEqual(preloads(twice), { db: second, cnt: { s: 1, c: 2, l: 1, k: 1 } });
  assert.ok(!twice.includes('A;B'));
});

test('a document without the statements is refused', () => {
  assert.throws(() => withPreloads('<script>app()</script>', {}, {}), /preload statement missing/);
});

test('file name uses the local date', () => {
  assert.equal(standaloneFileName(new Date(2025, 2, 7, 23, 59)), 'lx-2025-03-07-autonome.html');
});

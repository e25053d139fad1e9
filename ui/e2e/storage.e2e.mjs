import test from 'node:test';
import assert from 'node:assert/strict';
import { build } from 'esbuild';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openApp } from './harness.mjs';
import { installFakeHost } from './fake-host.mjs';

const records = join(dirname(fileURLToPath(import.meta.url)), '..', 'records', 'index.js');
const bundle = build({ entryPoints: [records], bundle: true, write: false, format: 'iife', globalName: 'LXR' })
  .then((out) => out.outputFiles[0].text);

// A page of the app's origin running the records layer and the bridge in the document's
// order, with the user messages collected, so storage can be driven directly.
async function recordsPage(app) {
  const url = new URL('records-under-test.html', app.url).href;
  const script = await bundle;
  await app.page.route(url, (route) => route.fulfill({
    contentType: 'text/html; charset=utf-8',
    body: `<!DOCTYPE html><meta charset="utf-8"><body><script>${script}
window.__notes = [];
LXR.configureRecords({ notify: (message, kind) => window.__notes.push({ message, kind }), pageOnDisplay: () => 'page-litiges' });
</script><script src="bridge.js"></script></body>`,
  }));
  return async () => {
    await app.page.goto(url);
    return app.page.evaluate(() => LXR.pfInit());
  };
}

// Ten disputes each carrying a 3 MB PDF as a data URL: a 30 MB database text.
const FILL_AND_SAVE = async () => {
  const chunk = 'JVBERi0xLjQKJcOkw7zDtsOfCjIgMCBvYmoKPDwvTGVuZ3RoIDMgMCBSL0ZpbHRlci9GbGF0ZURlY29kZT4+Cg==';
  for (let i = 0; i < 10; i += 1) {
    const data = `data:application/pdf;base64,${chunk.repeat(Math.ceil(3e6 / chunk.length))}${i}`;
    LXR.DB.lit.push({ ref: LXR.nextRef('lit'), obj: `Dossier n° ${i} – 3 M€`, attachments: [{ id: `pj-${i}`, name: `piece-${i}.pdf`, size: data.length, data }] });
  }
  const saved = await LXR.persist();
  return { saved, length: JSON.stringify(LXR.DB).length };
};

const DIGEST = async () => {
  const bytes = new TextEncoder().encode(JSON.stringify(LXR.DB));
  const hash = await crypto.subtle.digest('SHA-256', bytes);
  return { digest: [...new Uint8Array(hash)].map((b) => b.toString(16).padStart(2, '0')).join(''), lit: LXR.DB.lit.length, l: LXR.CNT.l };
};

for (const mode of ['browser', 'host']) {
  test(`${mode}: a 30 MB database saves, survives reloads and the app's own start, and comes back byte for byte`, async () => {
    const app = await openApp();
    try {
      if (mode === 'host') await installFakeHost(app.page);
      const start = await recordsPage(app);
      const pid = await start();
      const { saved, length } = await app.page.evaluate(FILL_AND_SAVE);
      assert.equal(saved, true);
      assert.ok(length > 30e6, String(length));
      const before = await app.page.evaluate(DIGEST);
      const state = await app.page.evaluate((pid) => ({
        data: localStorage.getItem(`lxp-${pid}-data`), marker: localStorage.getItem(`lxp-${pid}-store`),
        cnt: localStorage.getItem(`lxp-${pid}-cnt`), notes: window.__notes, host: window.__hostCalls ?? null,
      }), pid);
      assert.deepEqual({ ...state, host: state.host?.filter((c) => c.command === 'save_database') ?? null }, {
        data: null, marker: 'idb', cnt: '{"s":1,"c":1,"l":11,"k":1}', notes: [],
        host: mode === 'host' ? [{ command: 'save_database', profileId: pid, dataJson: `<${length} chars>` }] : null,
      });

      assert.equal(await start(), pid);
      assert.deepEqual(await app.page.evaluate(DIGEST), before);

      await app.page.goto(app.url);
      await app.page.waitForFunction((pid) => window._pfActive === pid, pid);
      assert.deepEqual(app.errors, []);
      assert.equal(await start(), pid);
      assert.deepEqual(await app.page.evaluate(DIGEST), before);
      assert.deepEqual(await app.page.evaluate(() => window.__notes), []);
    } finally {
      await app.close();
    }
  });
}

test('without a store large enough the save is reported failed in French and nothing is lost', async () => {
  const app = await openApp();
  try {
    await app.page.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    const start = await recordsPage(app);
    const pid = await start();
    const outcome = await app.page.evaluate(async (pid) => {
      LXR.DB.soc.push({ ref: LXR.nextRef('soc'), nom: 'Petite' });
      const first = await LXR.persist();
      const small = localStorage.getItem(`lxp-${pid}-data`);
      LXR.DB.soc.push({ ref: LXR.nextRef('soc'), nom: 'Grande', notes: 'é€'.repeat(4e6) });
      const second = await LXR.persist();
      return {
        first, second, kept: localStorage.getItem(`lxp-${pid}-data`) === small,
        inMemory: LXR.DB.soc.map((s) => s.nom), notes: window.__notes,
      };
    }, pid);
    assert.deepEqual(outcome, {
      first: true, second: false, kept: true, inMemory: ['Petite', 'Grande'],
      notes: [{ kind: 'err', message: "Échec de l'enregistrement : l'espace de stockage est plein. Vos données restent affichées mais ne sont pas sauvegardées." }],
    });
  } finally {
    await app.close();
  }
});

import test from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from '../testing/harness.mjs';
import { installFakeHost } from '../testing/stand-ins/fake-host.mjs';

/** The app opened as inside the host (fake invoke entry), started on a first profile. */
async function openInHost(options = {}) {
  const app = await openApp();
  const lines = [];
  app.page.on('console', (msg) => lines.push(msg.text()));
  await installFakeHost(app.page, options);
  await app.page.reload();
  const pid = await app.page.waitForFunction(() => window._pfActive).then((h) => h.jsonValue());
  await app.page.evaluate(() => { window.__hostCalls.length = 0; });
  return { ...app, lines, pid };
}

const calls = (page) => page.evaluate(() => window.__hostCalls);

test('in a browser the facades are inert', async () => {
  const app = await openApp();
  try {
    const result = await app.page.evaluate(async () => {
      const rejected = async (p) => p.then(() => 'resolved', (e) => e.message);
      return {
        files: LX_Files.available, db: LX_DB.available, records: LX_Records.available, pick: typeof LX_Files.pickFile,
        list: await LX_Files.list('LIT-0001'), stats: await LX_Files.stats(), load: await LX_DB.load(),
        save: await rejected(LX_Files.save({ file: new Blob(['x']) })), dbSave: await rejected(LX_DB.save('{}')),
        host: typeof window.__LX_HOST__,
      };
    });
    assert.deepEqual(result, {
      files: false, db: false, records: false, pick: 'undefined', list: [], stats: { total_files: 0, total_size_bytes: 0 }, load: null,
      save: 'Hôte Lexivo non disponible', dbSave: 'Hôte Lexivo non disponible', host: 'undefined',
    });
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('in the host the bridge publishes its facades and no local storage write reaches the host', async () => {
  const app = await openInHost();
  try {
    assert.ok(app.lines.includes('[LX-Bridge] Bridge initialisé — LX_Files, LX_DB et LX_Records disponibles'), app.lines.join('\n'));
    await app.page.evaluate((pid) => {
      localStorage.setItem(`lxp-${pid}-data`, '{"soc":[]}');
      localStorage.setItem('lx1', '{"lit":[]}');
    }, app.pid);
    assert.deepEqual(await calls(app.page), []);
    assert.equal(await app.page.evaluate(() => LX_Records.available), true);
  } finally {
    await app.close();
  }
});

test('LX_Files in the host: a missing file and the absent dialogs reject without a call; a file goes as base64', async () => {
  const app = await openInHost();
  try {
    const result = await app.page.evaluate(async () => {
      const outcome = (p) => p.then((v) => v, (e) => e.message);
      const missing = await outcome(LX_Files.save({ litigeRef: 'LIT-0001' }));
      const exported = await outcome(LX_Files.exportTo('a.pdf', 'b.pdf'));
      const picked = await outcome(LX_Files.pickFile({}));
      const before = window.__hostCalls.length;
      await LX_Files.save({ file: new File(['%PDF-1.4'], 'acte.pdf', { type: 'application/pdf' }), litigeRef: 'LIT-0003', eventId: 'ev-1' });
      return { missing, exported, picked, before, call: window.__hostCalls.at(-1) };
    });
    assert.deepEqual(result, {
      missing: 'Fichier manquant', exported: 'Dialog non disponible', picked: 'Dialog non disponible', before: 0,
      call: { command: 'save_attachment', profileId: app.pid, litigeRef: 'LIT-0003', eventId: 'ev-1', fileName: 'acte.pdf', fileDataBase64: 'JVBERi0xLjQ=', mimeType: 'application/pdf' },
    });
  } finally {
    await app.close();
  }
});

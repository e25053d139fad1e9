import test from 'node:test';
import assert from 'node:assert/strict';
import { openApp } from './harness.mjs';
import { installFakeHost } from './fake-host.mjs';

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

test('in a browser the facades are inert and nothing is mirrored', async () => {
  const app = await openApp();
  try {
    const result = await app.page.evaluate(async () => {
      const rejected = async (p) => p.then(() => 'resolved', (e) => e.message);
      localStorage.setItem('lxp-x-data', '{"soc":[]}');
      return {
        files: LX_Files.available, db: LX_DB.available, pick: typeof LX_Files.pickFile,
        list: await LX_Files.list('LIT-0001'), stats: await LX_Files.stats(), load: await LX_DB.load(),
        save: await rejected(LX_Files.save({ file: new Blob(['x']) })), dbSave: await rejected(LX_DB.save('{}')),
        host: typeof window.__LX_HOST__,
      };
    });
    assert.deepEqual(result, {
      files: false, db: false, pick: 'undefined', list: [], stats: { total_files: 0, total_size_bytes: 0 }, load: null,
      save: 'Hôte Lexivo non disponible', dbSave: 'Hôte Lexivo non disponible', host: 'undefined',
    });
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('in the host, database writes reach save_database for the active profile; other keys send nothing', async () => {
  const app = await openInHost();
  try {
    assert.ok(app.lines.includes('[LX-Bridge] Bridge initialisé — LX_Files et LX_DB disponibles'), app.lines.join('\n'));
    const text = '{"soc":[{"ref":"SOC-1","nom":"Société – Était €"}],"ctr":[],"lit":[],"cons":[]}';
    await app.page.evaluate(({ pid, text }) => {
      localStorage.setItem(`lxp-${pid}-data`, text);
      localStorage.setItem(`lxp-${pid}-cnt`, '{"s":2,"c":1,"l":1,"k":1}');
      localStorage.setItem(`lxp-${pid}-pins`, '[]');
      localStorage.setItem('lx-theme', 'light');
      sessionStorage.setItem('lxp-z-data', '{}');
      localStorage.setItem('lxp-other-data', '{"soc":[]}');
      localStorage.setItem('lx1', '{"lit":[]}');
    }, { pid: app.pid, text });
    assert.deepEqual(await calls(app.page), [
      { command: 'save_database', profileId: app.pid, dataJson: text },
      { command: 'save_database', profileId: app.pid, dataJson: '{"soc":[]}' },
      { command: 'save_database', profileId: app.pid, dataJson: '{"lit":[]}' },
    ]);
  } finally {
    await app.close();
  }
});

test('with no active profile the mirror goes to the last profile, else to "default"', async () => {
  const app = await openInHost();
  try {
    const folders = await app.page.evaluate(() => {
      window._pfActive = null;
      localStorage.setItem('lx-last-pf', 'pLast');
      localStorage.setItem('lxp-a-data', '1');
      localStorage.removeItem('lx-last-pf');
      localStorage.setItem('lxp-b-data', '2');
      return window.__hostCalls.map((c) => c.profileId);
    });
    assert.deepEqual(folders, ['pLast', 'default']);
  } finally {
    await app.close();
  }
});

test('a write the store refuses is still mirrored, and the caller gets the store\'s error', async () => {
  const app = await openInHost();
  try {
    const size = 6 * 1024 * 1024;
    const outcome = await app.page.evaluate(({ pid, size }) => {
      localStorage.setItem(`lxp-${pid}-data`, '{"small":1}');
      try {
        localStorage.setItem(`lxp-${pid}-data`, 'x'.repeat(size));
        return 'stored';
      } catch (err) {
        return `${err.name} / ${localStorage.getItem(`lxp-${pid}-data`)}`;
      }
    }, { pid: app.pid, size });
    assert.equal(outcome, 'QuotaExceededError / {"small":1}');
    assert.deepEqual((await calls(app.page)).map((c) => c.dataJson), ['{"small":1}', `<${size} chars>`]);
  } finally {
    await app.close();
  }
});

test('a failing host leaves the page\'s own save intact and says nothing', async () => {
  const app = await openInHost({ failing: true });
  try {
    const stored = await app.page.evaluate((pid) => {
      localStorage.setItem(`lxp-${pid}-data`, '{"soc":[]}');
      return localStorage.getItem(`lxp-${pid}-data`);
    }, app.pid);
    await app.page.evaluate(() => new Promise((r) => setTimeout(r, 0)));
    assert.equal(stored, '{"soc":[]}');
    assert.equal((await calls(app.page)).length, 1);
    assert.deepEqual(app.errors, []);
    assert.equal(await app.page.locator('#toast.show, .toast.show').count(), 0);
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

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PDF_DOWNLOADS, hostDownloadNotice } from './download.js';

test('a host download report becomes the toast the user sees, for the announcer\'s own files only', () => {
  const path = '/home/juriste/Téléchargements/Assignation (2).pdf';
  const backups = { matches: (name) => name.endsWith('.json'), saved: (p) => `Sauvé : ${p}`, failed: (name) => `Raté : ${name}` };
  const cases = [
    [PDF_DOWNLOADS, { ok: true, path, name: 'Assignation.pdf', error: '' }, { message: `PDF enregistré : ${path}`, kind: 'ok' }],
    [PDF_DOWNLOADS, { ok: true, path: '/tmp/RAPPORT.PDF', name: 'RAPPORT.PDF', error: '' }, { message: 'PDF enregistré : /tmp/RAPPORT.PDF', kind: 'ok' }],
    [PDF_DOWNLOADS, { ok: false, path: '', name: 'Assignation.pdf', error: 'Permission denied' }, { message: 'Erreur téléchargement : Assignation.pdf', kind: 'err' }],
    // said to have worked but with nowhere named: not announced as saved
    [PDF_DOWNLOADS, { ok: true, path: '', name: 'Assignation.pdf' }, { message: 'Erreur téléchargement : Assignation.pdf', kind: 'err' }],
    [PDF_DOWNLOADS, { ok: true, path: '/tmp/export.csv', name: 'export.csv', error: '' }, null],
    [PDF_DOWNLOADS, null, null],
    [PDF_DOWNLOADS, 'garbage', null],
    [backups, { ok: true, path: '/tmp/b (2).json', name: 'b.json' }, { message: 'Sauvé : /tmp/b (2).json', kind: 'ok' }],
    [backups, { ok: false, path: '', name: 'b.json', error: 'No space left on device' }, { message: 'Raté : b.json', kind: 'err' }],
    [backups, { ok: true, path: '/tmp/a.pdf', name: 'a.pdf' }, null],
  ];
  for (const [announcer, detail, expected] of cases) assert.deepEqual(hostDownloadNotice(detail, announcer), expected, JSON.stringify(detail));
});

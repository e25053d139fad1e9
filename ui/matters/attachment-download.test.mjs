import { test } from 'node:test';
import assert from 'node:assert/strict';
import { hostDownloadToast } from './attachment-download.js';

test('a host download report becomes the toast the user sees, for PDF files only', () => {
  const path = '/home/juriste/Téléchargements/Assignation (2).pdf';
  const cases = [
    [{ ok: true, path, name: 'Assignation.pdf', error: '' }, { message: `PDF enregistré : ${path}`, kind: 'ok' }],
    [{ ok: true, path: '/tmp/RAPPORT.PDF', name: 'RAPPORT.PDF', error: '' }, { message: 'PDF enregistré : /tmp/RAPPORT.PDF', kind: 'ok' }],
    [{ ok: false, path: '', name: 'Assignation.pdf', error: 'Permission denied' }, { message: 'Erreur téléchargement : Assignation.pdf', kind: 'err' }],
    // said to have worked but with nowhere named: not announced as saved
    [{ ok: true, path: '', name: 'Assignation.pdf' }, { message: 'Erreur téléchargement : Assignation.pdf', kind: 'err' }],
    [{ ok: true, path: '/tmp/export.csv', name: 'export.csv', error: '' }, null],
    [null, null],
    ['garbage', null],
  ];
  for (const [detail, expected] of cases) assert.deepEqual(hostDownloadToast(detail), expected, JSON.stringify(detail));
});

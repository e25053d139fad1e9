import { test } from 'node:test';
import assert from 'node:assert/strict';
import { docHref, eventDocs } from './doc-links.js';

test('only web and mail addresses open; a bare host gets https', () => {
  for (const [url, href] of [
    ['https://exemple.fr/acte.pdf', 'https://exemple.fr/acte.pdf'],
    [' HTTP://exemple.fr ', 'HTTP://exemple.fr'],
    ['mailto:greffe@tc-paris.fr', 'mailto:greffe@tc-paris.fr'],
    ['www.legifrance.gouv.fr/loda', 'https://www.legifrance.gouv.fr/loda'],
    ['javascript:alert(1)', ''],
    ['JavaScript:alert(1)', ''],
    ['data:text/html,<b>x</b>', ''],
    ['file:///etc/passwd', ''],
    ['/home/claire/acte.pdf', ''],
    ['C:\\dossiers\\acte.pdf', ''],
    ['acte signé', ''],
    ['', ''],
  ]) assert.equal(docHref(url), href, url);
});

test('eventDocs keeps named links in order, with text fields', () => {
  assert.deepEqual(eventDocs({ docs: [{ nom: 'A', url: 'u' }, { nom: '  ' }, null, { nom: 'B' }] }), [{ nom: 'A', url: 'u' }, { nom: 'B', url: '' }]);
  assert.deepEqual(eventDocs({}), []);
});
